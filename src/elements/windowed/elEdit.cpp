#include "elements/windowed/elEdit.h"

#include "elements/RealNumberFilter.h"
#include "values/Convert.h"

#include <algorithm>

namespace elvix {

void TELEdit::PutQuietly(const std::string& text) {
    ignoreNext_ = true;
    Control()->SetText(text);
    ignoreNext_ = false;
}

void TELEdit::Init() {
    TELWin::Init();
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
    if (IsRealNumber(text)) {
        lastGood_ = text;
        lastGoodCaret_ = caret;
        value = TextToReal(text);  // may throw for a number beyond the double range
        return true;
    }
    if (IsUnfinishedRealNumber(text)) return false;
    // Undo: back to the last good text and its caret.
    PutQuietly(lastGood_);
    edit->SetCaret(lastGoodCaret_);
    return false;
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
