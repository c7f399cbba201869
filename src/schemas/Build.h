// Small helpers for the schema classes: the settings that every label,
// edit box and group box of the two groups share.
#pragma once

#include "elements/elEdit.h"
#include "elements/elGroupBox.h"
#include "elements/elLabel.h"

#include <string>

namespace elvix::build {

struct Rect {
    int left, top, width, height;
};

inline TFontRec GroupFont() { return FormFont(); }

inline void Place(TELWin& w, Rect r) {
    w.Left = r.left;
    w.Top = r.top;
    w.Width = r.width;
    w.Height = r.height;
    w.Align = 0;
    w.TextFont = GroupFont();
    w.ParentFont = false;
    w.Visible = true;
}

// A white label; the caption is UTF-8 source text.
inline void SetUpLabel(TELLabel& l, const std::string& caption, Rect r, bool autoSize) {
    Place(l, r);
    l.Color = 0xFFFFFF;
    l.Transparent = false;
    l.Alignment = TAlignment::Left;
    l.HoverColor = 0;
    l.HoverUnderline = false;
    l.AutoSize = autoSize;
    l.Caption = caption;
    l.Init();
}

inline void SetUpEdit(TELEdit& e, const std::string& text, Rect r, TColor color) {
    Place(e, r);
    e.Color = color;
    e.EdgeStyle = 0;
    e.TabOrder = 0;
    e.Enabled = true;
    e.Cursor = crText;
    e.Password = false;
    e.ReadOnly = false;
    e.Alignment = TAlignment::Left;
    e.Filter = TELEdit::TFilter::RealNumber;
    e.Text = text;
    e.Init();
}

inline void SetUpGroupBox(TELGroupBox& g, const std::string& caption, Rect r) {
    Place(g, r);
    g.Color = 0xFFFFFF;
    g.Enabled = true;
    g.Cursor = crDefault;
    g.Flat = false;
    g.Caption = caption;
    g.Init();
}

}  // namespace elvix::build
