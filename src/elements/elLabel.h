// Label: one static text, word-wrapped, optionally sized to its caption.
#pragma once

#include "elements/Win.h"

#include <string>

namespace elvix {

class TELLabel : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;  // CP1251; "&" is an ordinary character
    bool AutoSize = false;
    TAlignment Alignment = TAlignment::Left;
    TColor HoverColor = 0;          // not 0: the text colour under the mouse
    std::int32_t HoverCursor = -1;  // set (>= 0): the pointer under the mouse
    bool HoverUnderline = false;

    TEventLink OnClick;

    void Init() override;
    // Puts a caption into the window (and sizes the label when AutoSize).
    void SetCaption(const std::string& caption);

protected:
    QWidget* CreateControl(QWidget* parent) override;
};

}  // namespace elvix
