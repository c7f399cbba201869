// Self-drawn button: flat with a frame at rest, a raised edge when the
// mouse is over it, sunken while pressed.
#pragma once

#include "elements/windowed/Win.h"
#include "values/Trace.h"

#include <string>

namespace elvix {

class TELBitBtn : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;  // CP1251
    TData ClickData;      // a fresh copy is sent with each click

    // The thin frame of the button at rest.
    static constexpr TColor FrameColor = 0xF0CAA6;

    TEventLink OnClick;
    void NamePoints(TPointList& points) const override { points.Add(OnClick, "OnClick"); }

    void Click();
    // A screen reader calls it by its caption unless named otherwise.
    void Init() override;

protected:
    platform::TKind ControlKind() const override { return platform::TKind::DrawnButton; }
    void Clicked() override { Click(); }
    void Paint(platform::TPainter& painter, const platform::TButtonState& state) override;
};

}  // namespace elvix
