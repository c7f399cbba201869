// Text for RTF documents: what every reader of RTF (Word, LibreOffice
// Writer, WordPad) shows as written. The document's own text is ASCII; a
// character beyond it goes through RTF's Unicode escape, so no code page
// of the reader's can change a Cyrillic letter, «²», «σ» or «≥».
#pragma once

#include <string>
#include <string_view>

namespace elvix {

// Appends UTF-8 text to an RTF document: "\", "{" and "}" escaped, a line
// break as a line break inside the paragraph, every character beyond ASCII
// as "\uN?" (a UTF-16 unit, signed, with "?" for readers without Unicode;
// the document says \uc1). A byte that is no UTF-8 shows as "?".
void AppendRtfText(std::string& rtf, std::string_view utf8);

}  // namespace elvix
