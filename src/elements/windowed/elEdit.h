// Edit box: one line of text that can only hold a real number or the
// beginning of one, checked as the user types.
#pragma once

#include "elements/windowed/Win.h"
#include "values/Trace.h"

#include <string>

namespace elvix {

class TELEdit : public TELWin {
public:
    using TELWin::TELWin;

    std::string Text;       // CP1251; put into the box by Init
    bool ReadOnly = false;  // the user can select and copy the text, not change it

    // Input: the text becomes ReadText of the value and TextSource; the
    // caret keeps its position.
    void PutText(TData& value, std::uint16_t index);
    TEventLink TextSource;  // data link read by PutText
    void NamePoints(TPointList& points) const override { points.Add(TextSource, "TextSource"); }
    // Data point: the filter check with undo; a Real when the text passes,
    // NULL when it does not. Throws EConvertOverflow for a number beyond
    // the double range (a calculation error for the evaluator reading it).
    void Value(TData& value, std::uint16_t index);

    void Init() override;

    // The filter check with undo; true and the value when the text passes.
    bool Check(double& value);

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Edit; }
    // Every change of the text goes through the check, so a text that can
    // never become a number is undone at once.
    void TextChanged() override;
    // A paste goes in as the number it shows (PastedNumber), or is refused
    // with a note at the box; the box's text then stays as it was.
    bool Pasting(const std::string& utf8) override;

private:
    // Puts a text in without the check seeing it as a change.
    void PutQuietly(const std::string& text);

    std::string lastGood_;
    int lastGoodCaret_ = 0;
    bool ignoreNext_ = true;
    bool undone_ = false;  // the last check undid a change
};

}  // namespace elvix
