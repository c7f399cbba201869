// The native Windows backend's painter: GDI drawing for the windows the
// elements paint themselves, in the layout's units.
#pragma once

#include "platform/win32/Win32.h"

#include <algorithm>

namespace elvix::platform::win32 {

// GDI drawing in the layout's units, scaled to the window's resolution.
class GdiPainter : public TPainter {
public:
    // Selects the font and keeps the object it replaces, so the destructor can put the device
    // context back as it was. The transparent mode lets text draw over whatever was filled beneath
    // it without a box of background colour.
    GdiPainter(HDC dc, HFONT font, int dpi) : dc_(dc), dpi_(dpi) {
        old_ = SelectObject(dc_, font);
        SetBkMode(dc_, TRANSPARENT);
    }
    // Restores the object selected before construction, which also drops any font that SetFont
    // selected since. The painter must therefore end before the device context is released.
    ~GdiPainter() override { SelectObject(dc_, old_); }

    // A brush is made and deleted on every call, so nothing outlives the painter.
    void FillRect(const TRect& r, TColor color) override {
        RECT rc = ToRect(r);
        HBRUSH brush = CreateSolidBrush(ToColorRef(color));
        ::FillRect(dc_, &rc, brush);
        DeleteObject(brush);
    }
    void Line(int x1, int y1, int x2, int y2, TColor color) override {
        // A line of one logical pixel: a filled rectangle covers both ends
        // at any scale.
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        // The +1 makes both end points part of the line: from (2,5) to (8,5) gives a rectangle at
        // 2,5 that is 7 wide and 1 high.
        FillRect({left, top, right - left + 1, bottom - top + 1}, color);
    }
    void SetFont(const TFontRec& font) override { SelectObject(dc_, FontFor(font, dpi_)); }
    void Text(const TRect& r, unsigned flags, const std::string& cp1251, TColor color) override {
        RECT rc = ToRect(r);
        // DT_NOPREFIX shows "&" as itself rather than as an underline marker. Vertical centring is
        // set only on the single-line path, because DrawText honours DT_VCENTER only with
        // DT_SINGLELINE.
        UINT f = DT_NOPREFIX;
        f |= (flags & AlignHCenter) != 0 ? DT_CENTER : DT_LEFT;
        if ((flags & WordWrap) != 0) {
            f |= DT_WORDBREAK;
        } else {
            f |= DT_SINGLELINE | DT_END_ELLIPSIS;
            f |= (flags & AlignVCenter) != 0 ? DT_VCENTER : DT_TOP;
        }
        SetTextColor(dc_, ToColorRef(color));
        const std::wstring text = Wide(cp1251);
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rc, f);
    }
    TSize TextSize(const std::string& cp1251) override {
        const std::wstring text = Wide(cp1251);
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        // Device pixels go back to layout units at 96 per inch: 150 pixels at 144 dpi give 100.
        // The height is the font's line height, whatever the text is.
        return {MulDiv(size.cx, 96, dpi_), MulDiv(metrics.tmHeight, 96, dpi_)};
    }
    void FocusRect(const TRect& r) override {
        RECT rc = ToRect(r);
        DrawFocusRect(dc_, &rc);
    }

private:
    // The right and bottom edges are scaled from left+width and top+height, not from the width
    // itself, so neighbouring rectangles share an edge after rounding. At 144 dpi, left 1 and
    // width 1 give 2..3, because MulDiv rounds 1.5 up to 2.
    RECT ToRect(const TRect& r) const {
        return RECT{MulDiv(r.left, dpi_, 96), MulDiv(r.top, dpi_, 96), MulDiv(r.left + r.width, dpi_, 96),
                    MulDiv(r.top + r.height, dpi_, 96)};
    }
    HDC dc_;
    int dpi_;
    HGDIOBJ old_;
};

}  // namespace elvix::platform::win32
