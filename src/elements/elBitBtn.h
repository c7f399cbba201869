// Self-drawn button: flat with a frame at rest, a raised edge when the
// mouse is over it, sunken while pressed.
#pragma once

#include "elements/Win.h"

#include <QImage>

#include <string>

namespace elvix {

class TELBitBtn : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;  // CP1251
    QImage Picture;       // none when null
    TColor FrameColor = 0xF0CAA6;
    bool NoFrame = false;
    TData ClickData;

    TEventLink OnClick;

    void Click();

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;
};

}  // namespace elvix
