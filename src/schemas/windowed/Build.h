// Small helpers for the schema classes: the settings that every label,
// edit box and group box of the two groups share.
#pragma once

#include "elements/windowed/elEdit.h"
#include "elements/windowed/elGroupBox.h"
#include "elements/windowed/elLabel.h"
#include "values/Cp1251.h"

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
    w.TextFont = GroupFont();
    w.Visible = true;
}

// A white label; the caption is UTF-8 source text.
inline void SetUpLabel(TELLabel& l, const std::string& caption, Rect r, bool autoSize) {
    Place(l, r);
    l.Color = 0xFFFFFF;
    l.AutoSize = autoSize;
    l.Caption = caption;
    l.Init();
}

// What a screen reader calls a box: its caption and unit, as the window
// shows them beside it (CP1251 from UTF-8 source text).
inline std::string SpokenName(std::string caption, const std::string& unit) {
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    return Cp(unit.empty() ? caption : caption + ", " + unit);
}

inline void SetUpEdit(TELEdit& e, const std::string& text, Rect r, TColor color, bool readOnly = false) {
    Place(e, r);
    e.Color = color;
    e.EdgeStyle = 0;
    e.Cursor = crText;
    e.Text = text;
    e.ReadOnly = readOnly;
    e.Init();
}

inline void SetUpGroupBox(TELGroupBox& g, const std::string& caption, Rect r) {
    Place(g, r);
    g.Color = 0xFFFFFF;
    g.Cursor = crDefault;
    g.Caption = caption;
    g.Init();
}

}  // namespace elvix::build
