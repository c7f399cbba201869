#include "elements/windowed/elBitBtn.h"

namespace elvix {

void TELBitBtn::Paint(platform::TPainter& p, const platform::TButtonState& state) {
    const platform::TRect all = Control()->Geometry();
    const platform::TRect r{0, 0, all.width, all.height};
    // Flat: its colour, with a sunken edge while pressed, a raised one
    // under the mouse and a thin frame at rest.
    p.FillRect(r, DrawnFace(Color));
    const TColor light = platform::LightEdgeColor(), shadow = platform::DarkEdgeColor();
    if (state.pressed) {
        p.BevelRing(r, shadow, light);
    } else if (state.hot) {
        p.BevelRing(r, light, shadow);
    } else {
        p.BevelRing(r, DrawnText(FrameColor), DrawnText(FrameColor));
    }
    if (Caption.empty()) return;
    const int shift = state.pressed ? 1 : 0;
    const int textLeft = 3;
    p.Text({textLeft + shift, shift, r.width - 3 - textLeft, r.height}, platform::AlignCenter, Caption,
           DrawnText(TextFont.TextColor));
    // The keyboard focus: a dotted rectangle inside the edge.
    if (state.focused) p.FocusRect({2, 2, r.width - 4, r.height - 4});
}

void TELBitBtn::Click() { FireCopy(OnClick, ClickData); }

void TELBitBtn::Init() {
    if (AccessibleName.empty()) AccessibleName = Caption;
    TELWin::Init();
}

}  // namespace elvix
