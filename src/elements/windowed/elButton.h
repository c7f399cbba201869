// The push button.
#pragma once

#include "elements/windowed/Win.h"
#include "values/Trace.h"

#include <string>

namespace elvix {

class TELButton : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;  // CP1251
    TData ClickData;      // a fresh copy is sent with each click

    TEventLink OnClick;
    void NamePoints(TPointList& points) const override { points.Add(OnClick, "OnClick"); }

    void Init() override;
    void Click();  // what a press of the button does

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Button; }
    void Clicked() override { Click(); }
};

}  // namespace elvix
