#include "elements/windowed/elEdit.h"

#include "values/NumberGrammar.h"
#include "platform/Application.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <algorithm>

namespace elvix {

namespace {

// The notes at a box whose paste was refused.
const char* const PasteNotANumber = "Вставленный текст — не число";
const char* const PasteAmbiguous = "Вставлено «%1»: 1,02 или 1020? Введите число";

}  // namespace

void TELEdit::PutQuietly(const std::string& text) {
    ignoreNext_ = true;
    Control()->SetText(text);
    ignoreNext_ = false;
}

void TELEdit::Init() {
    TELWin::Init();
    if (ReadOnly) Control()->SetReadOnly(true);
    // The notification that putting Text in causes is ignored; Text counts
    // as the first good text, so a first bad change goes back to it.
    PutQuietly(Text);
    lastGood_ = Text;
    lastGoodCaret_ = Control()->Caret();
}

bool TELEdit::Check(double& value) {
    platform::TWindow* edit = Control();
    std::string text = edit->Text();
    const int caret = edit->Caret();
    // A "," that came in some other way than a key (pasted, dropped, put in)
    // is the decimal point too; the text then goes through the usual check,
    // so a second separator is still undone.
    if (text.find(',') != std::string::npos) {
        std::replace(text.begin(), text.end(), ',', '.');
        PutQuietly(text);
        edit->SetCaret(caret);
    }
    // The check takes A-Z as a-z itself, and the conversion reads "E" as "e".
    undone_ = false;
    if (IsRealNumber(text)) {
        lastGood_ = text;
        lastGoodCaret_ = caret;
        value = TextToReal(WithoutDigitGroups(text));  // may throw for a number beyond the double range
        return true;
    }
    if (IsUnfinishedRealNumber(text)) return false;
    // Undo: back to the last good text and its caret.
    PutQuietly(lastGood_);
    edit->SetCaret(lastGoodCaret_);
    undone_ = true;
    return false;
}

bool TELEdit::Pasting(const std::string& utf8) {
    if (ReadOnly) return true;
    const TPastedNumber pasted = PastedNumber(utf8, platform::DesktopDecimalMark());
    if (pasted.kind == TPastedNumber::Number) {
        // In place of the selection, as typed; the check then sees the
        // whole text, and undoes it when the number does not fit there.
        Control()->ReplaceSelection(pasted.text);
        if (!undone_) return true;
    }
    std::string note = Cp(PasteNotANumber);
    if (pasted.kind == TPastedNumber::Ambiguous) {
        std::string shown = utf8;
        const std::size_t first = shown.find_first_not_of(" \t\r\n");
        shown = first == std::string::npos ? "" : shown.substr(first, shown.find_last_not_of(" \t\r\n") - first + 1);
        note = Cp(PasteAmbiguous);
        note.replace(note.find("%1"), 2, Cp(shown));
    }
    Control()->ShowNote(note);
    return true;
}

void TELEdit::TextChanged() {
    if (ignoreNext_) {
        ignoreNext_ = false;
        return;
    }
    double value = 0;
    try {
        Check(value);
    } catch (const EConvertOverflow&) {
        // A number beyond the double range is a good text: it stays.
    }
}

void TELEdit::PutText(TData& value, std::uint16_t) {
    const std::string text = ReadText(value, TextSource, "");
    const int caret = Control()->Caret();
    // The same text again is not put in: the box is not repainted. Setting
    // the caret still ends a selection, as putting the text in would.
    if (Control()->Text() != text) Control()->SetText(text);
    Control()->SetCaret(caret);
}

void TELEdit::Value(TData& value, std::uint16_t) {
    double v = 0;
    if (Check(v)) SetReal(value, v);
    else SetNull(value);
}

}  // namespace elvix
