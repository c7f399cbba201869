// The push button.
#pragma once

#include "elements/Win.h"

#include <string>

namespace elvix {

class TELButton : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;         // CP1251
    bool DefaultButton = false;  // pressed by Enter anywhere in its form
    TData ClickData;             // a fresh copy is sent with each click

    TEventLink OnClick;

    void Click();  // what a press of the button does

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyFlat() override;
};

}  // namespace elvix
