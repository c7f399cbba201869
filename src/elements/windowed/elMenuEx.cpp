#include "elements/windowed/elMenuEx.h"

#include "elements/Items.h"
#include "elements/windowed/Win.h"
#include "elements/windowed/elMainForm.h"

#include <algorithm>

namespace elvix {

TColor TelMenuEx::Darker150(TColor c) {
    auto d = [](TColor v) { return v > 150 ? v - 150 : 0u; };
    return d(c & 0xFF) | (d((c >> 8) & 0xFF) << 8) | (d((c >> 16) & 0xFF) << 16);
}

TColor TelMenuEx::Lighter90(TColor c) {
    auto l = [](TColor v) { return v + 90 * (255 - v) / 100; };
    return l(c & 0xFF) | (l((c >> 8) & 0xFF) << 8) | (l((c >> 16) & 0xFF) << 16);
}

TelMenuEx::TelMenuEx(TELMainForm* form) : form_(form) {
    bar_ = platform::MakeWindow(platform::TKind::Drawn, form->Window(), this);
    bar_->SetName("MainMenu");
}

TelMenuEx::~TelMenuEx() = default;

void TelMenuEx::Init() {
    captions_ = CutItems(Items);
    // The old bitmap face has no size below 8 points: smaller sizes are
    // drawn at 8 so the items stay legible.
    TFontRec font = MenuFont;
    if (font.PointSize < 8) font.PointSize = 8;
    bar_->SetFont(font);
    rects_.clear();
    int x = 0, height = 0;
    for (const std::string& caption : captions_) {
        // Each item asks for its caption's size; like a desktop's menu bar,
        // the bar gives it a few pixels more on either side, so that two
        // captions never touch, and the highlight covers the whole cell.
        const platform::TSize size = platform::MeasureText(font, caption);
        const int width = size.width + 2 * ItemPadding;
        rects_.push_back({x, 0, width, size.height});
        x += width;
        height = std::max(height, size.height);
    }
    for (platform::TRect& r : rects_) r.height = height;
    bar_->SetAccessibleItems(captions_);
    form_->Window()->SetMenuBar(bar_.get(), height);
    bar_->Repaint();
}

int TelMenuEx::ItemAt(int x, int y) const {
    for (std::size_t i = 0; i < rects_.size(); ++i)
        if (rects_[i].Contains(x, y)) return static_cast<int>(i);
    return -1;
}

void TelMenuEx::SetHot(int item) {
    if (item == hot_) return;
    hot_ = item;
    bar_->Repaint();
}

void TelMenuEx::MouseMove(int x, int y) { SetHot(ItemAt(x, y)); }

void TelMenuEx::MouseLeave() {
    if (pressed_ < 0 && !keyboard_) SetHot(-1);
}

void TelMenuEx::MousePress(int x, int y) {
    pressed_ = ItemAt(x, y);
    bar_->Repaint();
}

void TelMenuEx::MouseRelease(int x, int y) {
    const int item = ItemAt(x, y);
    const int was = pressed_;
    pressed_ = -1;
    SetHot(item);
    bar_->Repaint();
    if (item >= 0 && item == was) FireInteger(OnItem, item);
}

bool TelMenuEx::KeyPressed(platform::TKey key) {
    using platform::TKey;
    const int count = static_cast<int>(rects_.size());
    if (count == 0) return false;
    if (!keyboard_) {
        if (key != TKey::Menu) return false;
        keyboard_ = true;
        form_->Window()->EnterMenuBar();
        hot_ = -1;
        SetHot(0);
        return true;
    }
    switch (key) {
    case TKey::Left: SetHot((hot_ + count - 1) % count); return true;
    case TKey::Right: SetHot((hot_ + 1) % count); return true;
    case TKey::Enter:
    case TKey::Down: {
        // The keyboard goes back first, so that the window the item opens
        // is the one left active.
        const int item = hot_;
        LeaveKeyboard();
        if (item >= 0) FireInteger(OnItem, item);
        return true;
    }
    case TKey::Escape:
    case TKey::Menu: LeaveKeyboard(); return true;
    case TKey::Up: return true;
    }
    return false;
}

void TelMenuEx::LeaveKeyboard() {
    if (!keyboard_) return;
    keyboard_ = false;
    SetHot(-1);
    form_->Window()->LeaveMenuBar();
}

void TelMenuEx::FocusLost() {
    // A click elsewhere, or the window left: the bar lets the keyboard go.
    if (!keyboard_) return;
    keyboard_ = false;
    SetHot(-1);
}

void TelMenuEx::Paint(platform::TPainter& p, const platform::TButtonState&) {
    const platform::TRect all = bar_->Geometry();
    p.FillRect({0, 0, all.width, all.height}, clBtnFace);
    for (std::size_t i = 0; i < rects_.size(); ++i) PaintItem(p, static_cast<int>(i));
}

void TelMenuEx::PaintItem(platform::TPainter& p, int i) {
    const platform::TRect r = rects_[static_cast<std::size_t>(i)];
    const std::string& caption = captions_[static_cast<std::size_t>(i)];
    const unsigned flags = platform::AlignCenter;
    const bool pressed = pressed_ == i;
    const bool highlighted = pressed || hot_ == i;
    if (!highlighted) {
        p.FillRect(r, clBtnFace);
        p.Text(r, flags, caption, DrawnText(MenuFont.TextColor));
        return;
    }
    if (platform::HighContrast()) {
        // The scheme's own selection, not the gradient.
        p.FillRect(r, clHighlight);
        p.Text(r, flags, caption, clHighlightText);
        return;
    }
    const TColor c1 = platform::ToRGB(HighlightColor1);
    const TColor c2 = platform::ToRGB(HighlightColor2);
    p.FillRect(r, Darker150(c1));
    // Rows between the top and the bottom row, from one pixel inside the
    // left edge to one inside the right: hover runs from colour 2 at the
    // top to colour 1, pressed the other way round.
    const TColor top = pressed ? c1 : c2;
    const TColor bottom = pressed ? c2 : c1;
    const int rows = r.height - 2;
    for (int j = 0; j < rows; ++j) {
        auto mix = [&](int shift) {
            const int a = static_cast<int>((top >> shift) & 0xFF);
            const int b = static_cast<int>((bottom >> shift) & 0xFF);
            return static_cast<TColor>(rows > 1 ? a + (b - a) * j / (rows - 1) : a);
        };
        p.Line(r.left + 1, r.top + 1 + j, r.Right() - 2, r.top + 1 + j, mix(0) | (mix(8) << 8) | (mix(16) << 16));
    }
    if (c1 != c2) p.Text({r.left + 1, r.top + 1, r.width, r.height}, flags, caption, Lighter90(c1));
    p.Text(r, flags, caption, HighlightText);
}

}  // namespace elvix
