// Edit box: one line of text, checked by its filter as the user types.
#pragma once

#include "elements/Win.h"
#include "elements/elLabel.h"

#include <string>

class QLineEdit;

namespace elvix {

class TELEdit : public TELWin {
public:
    using TELWin::TELWin;

    enum class TFilter { None, RealNumber };

    std::string Text;  // CP1251; put into the box by Init
    bool Password = false;
    bool ReadOnly = false;
    TAlignment Alignment = TAlignment::Left;
    TFilter Filter = TFilter::RealNumber;

    // Input: the text becomes ReadText of the value and TextSource; the
    // caret keeps its position.
    void PutText(TData& value, std::uint16_t index);
    TEventLink TextSource;  // data link read by PutText
    // Data point: the filter check with undo; a Real when the text passes,
    // NULL when it does not. Throws EConvertOverflow for a number beyond
    // the double range (a calculation error for the evaluator reading it).
    void Value(TData& value, std::uint16_t index);

    TEventLink OnChange;    // a passing change, with its Real value
    TEventLink OnEnterKey;  // see EnterKey

    void Init() override;

    // The filter check with undo; true and the value when the text passes.
    bool Check(double& value);
    // What the Enter key does when OnEnterKey is linked; false when it is
    // not, and the key goes on as any other.
    bool EnterKey();
    void TextChanged();

    QLineEdit* LineEdit() const;

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;

private:
    std::string lastGood_;
    int lastGoodCaret_ = 0;
    bool ignoreNext_ = true;
    bool putDuringEnter_ = false;
    bool inEnter_ = false;
};

}  // namespace elvix
