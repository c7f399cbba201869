// The windowed-element base: the settings every window and control of the
// program carries, and the initialisation that applies them in order. The
// control itself is the platform's (platform/Window.h).
#pragma once

#include "platform/Window.h"
#include "values/Share.h"

#include <memory>
#include <string>

namespace elvix {

// The colours a part the program draws itself paints with: its own, or in
// a high-contrast scheme the system's, as the desktop's own controls do
// (its own black text on the system's black face was a black strip).
inline TColor DrawnFace(TColor own) { return platform::HighContrast() ? clBtnFace : own; }
inline TColor DrawnText(TColor own) { return platform::HighContrast() ? clBtnText : own; }

class TELWin : public TElement, protected platform::TWindowEvents {
public:
    // Records the parent window; Color defaults to the colour the parent
    // gives its controls.
    explicit TELWin(platform::TWindow* parent);
    ~TELWin() override;
    TELWin(const TELWin&) = delete;
    TELWin& operator=(const TELWin&) = delete;

    // Settings, written by the owning schema before Init.
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool FillsClient = false;  // fills its parent's client area and follows its size
    TColor Color = clBtnFace;
    std::uint8_t EdgeStyle = 2;  // 0 sunken edge, 1 plain border, 2 as the kind makes it
    std::string Hint;            // CP1251
    TFontRec TextFont = FormFont();
    bool Visible = true;
    std::int32_t Cursor = 0;
    bool TabStop = true;         // Tab and Shift+Tab stop at it
    std::string AccessibleName;  // CP1251; what a screen reader calls it (none: the toolkit's own)

    // Creates the control (CreateControl) and applies the settings.
    virtual void Init();

    platform::TWindow* Control() const { return control_.get(); }
    platform::TWindow* ParentWindow() const { return parent_; }

protected:
    // Step 1 of Init: the kind of control the element makes.
    virtual platform::TKind ControlKind() const = 0;
    // Step 2: the colours, background and text.
    virtual void ApplyColor();

    // Runs Init steps 2 to 9 on the control that already exists.
    void InitBase();

    std::unique_ptr<platform::TWindow> control_;

private:
    platform::TWindow* parent_;
};

}  // namespace elvix
