#include "elements/windowed/elPanel.h"

namespace elvix {

TColor MixColors(TColor a, TColor b) { return ((a >> 1) & 0x7F7F7Fu) + ((b >> 1) & 0x7F7F7Fu); }

void TELPanel::Paint(platform::TPainter& p, const platform::TButtonState&) {
    const platform::TRect all = Control()->Geometry();
    platform::TRect r{0, 0, all.width, all.height};
    const TColor face = platform::ToRGB(Color);
    // One ring, then the rectangle shrinks by a pixel on every side.
    auto ring = [&](TColor first, TColor second) {
        if (r.width <= 0 || r.height <= 0) return;
        p.BevelRing(r, first, second);
        r = {r.left + 1, r.top + 1, r.width - 2, r.height - 2};
    };
    for (int i = 0; i < BorderWidth; ++i) ring(face, face);
    // The raised bevel: light above and left, dark below and right.
    ring(MixColors(0xFFFFFF, face), MixColors(0x000000, face));
    if (r.width > 0 && r.height > 0) p.FillRect(r, face);
}

}  // namespace elvix
