#include "elements/windowed/elGroupBox.h"

namespace elvix {

namespace {

constexpr int CaptionLeft = 8;  // where the caption's gap begins
constexpr int CaptionGap = 2;   // blank pixels either side of it

}  // namespace

TELGroupBox::TELGroupBox(platform::TWindow* parent) : TELWin(parent) {
    control_ = platform::MakeWindow(platform::TKind::Drawn, parent, this);
}

// A group box drawn as a desktop draws one: the whole box in its own
// colour, an etched frame whose top line runs through the middle of the
// caption, and the caption interrupting that line near its left end.
void TELGroupBox::Paint(platform::TPainter& p, const platform::TButtonState&) {
    const platform::TRect all = Control()->Geometry();
    const platform::TRect r{0, 0, all.width, all.height};
    const TColor face = DrawnFace(Color);
    p.FillRect(r, face);
    const platform::TSize text = p.TextSize(Caption);
    const int line = text.height / 2;
    const platform::TRect frame{0, line, r.width - 1, r.height - line - 1};
    const TColor dark = platform::DarkEdgeColor(), light = platform::LightEdgeColor();
    p.BevelRing(frame, dark, dark);
    p.BevelRing({frame.left + 1, frame.top + 1, frame.width, frame.height}, light, light);
    if (Caption.empty()) return;
    const platform::TRect gap{CaptionLeft, 0, text.width + 2 * CaptionGap, text.height};
    p.FillRect(gap, face);
    p.Text(gap, platform::AlignCenter, Caption, DrawnText(TextFont.TextColor));
}

}  // namespace elvix
