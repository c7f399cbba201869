/*
 * Keeps Caption and the label window in step, sizing the window to its text under AutoSize.
 */
#include "elements/windowed/elLabel.h"

namespace elvix {

void TELLabel::Init() {
    TELWin::Init();
    SetCaption(Caption);
}

void TELLabel::SetCaption(const std::string& caption) {
    Caption = caption;
    // Without a window yet only Caption is kept; Init puts it in later.
    if (Control() == nullptr) return;
    Control()->SetText(caption);
    if (AutoSize && !FillsClient) {
        const platform::TSize size = platform::MeasureText(TextFont, caption);
        const platform::TRect now = Control()->Geometry();
        Control()->SetGeometry({now.left, now.top, size.width + 1, size.height + 1});
    }
}

}  // namespace elvix
