#include "elements/windowed/Win.h"

namespace elvix {

TELWin::TELWin(platform::TWindow* parent) : parent_(parent) {
    if (parent != nullptr) Color = parent->childColor;
}

// The control goes with the element, unless the platform destroyed it
// already with its parent.
TELWin::~TELWin() = default;

void TELWin::Init() {
    if (control_ == nullptr) control_ = platform::MakeWindow(ControlKind(), parent_, this);
    InitBase();
}

void TELWin::ApplyColor() { control_->SetColors(Color, TextFont.TextColor); }

void TELWin::InitBase() {
    platform::TWindow* c = control_.get();
    if (c == nullptr) return;
    // 2. colour (controls made in this one take it), position, size
    c->childColor = Color;
    c->SetFont(TextFont);
    ApplyColor();
    const platform::TRect now = c->Geometry();
    c->SetGeometry({Left, Top, Width != 0 ? Width : now.width, Height != 0 ? Height : now.height});
    // 3. edge
    if (EdgeStyle == 0 || EdgeStyle == 1) c->SetEdge(EdgeStyle);
    // 4. pointer
    if (Cursor != 0) c->SetCursor(Cursor);
    // 5. tooltip
    if (!Hint.empty()) c->SetToolTip(Hint);
    // 5a. left out of the Tab chain; named for screen readers
    if (!TabStop) c->SetTabStop(false);
    if (!AccessibleName.empty()) c->SetAccessibleName(AccessibleName);
    // 6. filling the client area
    if (FillsClient && parent_ != nullptr) c->SetFillsParent(true);
    // 7. on top of its siblings, hidden; 8. visible as set (the focus order
    // is the creation order: nothing reorders it)
    c->Raise();
    c->SetVisible(false);
    c->SetVisible(Visible);
}

}  // namespace elvix
