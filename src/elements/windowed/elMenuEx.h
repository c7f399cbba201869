// Menu bar that draws its top-level items itself, with a gradient highlight.
#pragma once

#include "values/Share.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace elvix {

class TELMainForm;

class TelMenuEx : public TElement {
public:
    // Made on a form's window; becomes that form's menu bar at Init.
    explicit TelMenuEx(TELMainForm* form);
    ~TelMenuEx() override;

    std::string Items;  // CP1251; one top-level item per CR-LF separated line
    TFontRec MenuFont = FormFont();

    // The highlight: a gradient between two colours under a shadowed text.
    static constexpr TColor HighlightColor1 = 0xF0CAA6;
    static constexpr TColor HighlightColor2 = clInactiveCaptionText;
    static constexpr TColor HighlightText = 0;

    TEventLink OnItem;  // Integer: the index of the clicked item

    void Init();

    QWidget* Bar() const { return bar_; }
    // The colours the highlight's frame and the text's shadow are drawn with.
    static TColor Darker150(TColor c);
    static TColor Lighter90(TColor c);

private:
    QPointer<QWidget> bar_;
};

}  // namespace elvix
