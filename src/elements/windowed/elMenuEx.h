// Menu bar that draws its top-level items itself, with a gradient highlight.
#pragma once

#include "platform/Window.h"
#include "values/Share.h"
#include "values/Trace.h"

#include <memory>
#include <string>
#include <vector>

namespace elvix {

class TELMainForm;

class TelMenuEx : public TElement, private platform::TWindowEvents {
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
    // Pixels on either side of a caption.
    static constexpr int ItemPadding = 4;

    TEventLink OnItem;  // Integer: the index of the clicked item
    void NamePoints(TPointList& points) const override { points.Add(OnItem, "OnItem"); }

    void Init();

    platform::TWindow* Bar() const { return bar_.get(); }
    // The colours the highlight's frame and the text's shadow are drawn with.
    static TColor Darker150(TColor c);
    static TColor Lighter90(TColor c);

private:
    void Paint(platform::TPainter& painter, const platform::TButtonState& state) override;
    void MouseMove(int x, int y) override;
    void MouseLeave() override;
    void MousePress(int x, int y) override;
    void MouseRelease(int x, int y) override;
    // The keyboard: the menu key (F10, Alt) moves it to the bar with the
    // first item lit and back; Left and Right light the next item, Enter
    // and Down open the lit one, Escape goes back.
    bool KeyPressed(platform::TKey key) override;
    void FocusLost() override;
    void LeaveKeyboard();
    int ItemAt(int x, int y) const;
    void SetHot(int item);
    void PaintItem(platform::TPainter& p, int i);

    TELMainForm* form_;
    std::unique_ptr<platform::TWindow> bar_;
    std::vector<std::string> captions_;
    std::vector<platform::TRect> rects_;
    int hot_ = -1;
    int pressed_ = -1;
    bool keyboard_ = false;  // the bar has the keyboard
};

}  // namespace elvix
