// The push button.
#pragma once

#include "elements/windowed/Win.h"

#include <string>

namespace elvix {

class TELButton : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;  // CP1251
    TData ClickData;      // a fresh copy is sent with each click

    TEventLink OnClick;

    void Click();  // what a press of the button does

protected:
    QWidget* CreateControl(QWidget* parent) override;
};

}  // namespace elvix
