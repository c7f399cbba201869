// Menu bar that draws its top-level items itself, with a gradient highlight.
#pragma once

#include "values/Share.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace elvix {

class TELMainForm;

class TelMenuEx : public TElement {
public:
    // Made on a form's window; becomes that form's menu bar at Init.
    explicit TelMenuEx(TELMainForm* form);
    ~TelMenuEx() override;

    std::string Items;  // CP1251; one top-level item per CR-LF separated line
    TFontRec MenuFont = FormFont();
    TColor HighlightColor1 = 0xF0CAA6;
    TColor HighlightColor2 = clInactiveCaptionText;
    TColor HighlightText = 0;
    bool TextShadow = true;
    int PictureSize = 16;
    bool StretchPictures = true;
    int FirstPicture = 0;
    std::vector<QImage> Pictures;

    // Settings that act only on drop-down lists; kept as values.
    bool StripVisible = true;
    TColor StripColor1 = 0xF0CAA6, StripColor2 = 0xF0CAA6;
    bool StripGradientHorizontal = true;
    TColor ItemBackground = 0xC0DCC0;
    TColor CheckColor = 0x8000, CheckBackground = 0xF0CAA6;
    bool SolidHighlight = true;
    int MinItemWidth = 20, MinItemHeight = 20;

    TEventLink OnItemText;   // String: the caption of the clicked item, first
    TEventLink OnItem;       // Integer: its index, right after
    TEventLink OnHighlight;  // Integer: an item became highlighted
    TEventLink OnMenuChar;   // String: a character no drop-down item matches

    void Init();

    QWidget* Bar() const { return bar_; }
    // The picture that item i takes (blank beyond the list), as drop-down
    // items would show it.
    QImage ItemPicture(int i) const;
    // The colours the highlight is drawn with.
    static TColor Darker150(TColor c);
    static TColor Lighter90(TColor c);

private:
    QPointer<QWidget> bar_;
};

}  // namespace elvix
