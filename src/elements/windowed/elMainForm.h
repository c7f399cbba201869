// The form element: a top-level window (the main window or a window it
// owns), its start, showing, hiding and closing.
#pragma once

#include "elements/windowed/Win.h"

#include <string>

namespace elvix {

class TELMainForm : public TELWin {
public:
    // `owner` is the form that owns this one, or none. The first form made
    // becomes the program's main form.
    explicit TELMainForm(platform::TWindow* owner = nullptr);
    ~TELMainForm() override;

    // Settings besides the TELWin ones.
    std::string Caption;  // CP1251
    // Single: a fixed frame with minimise and close buttons; sizeable: a
    // frame the user can resize, with all three buttons.
    enum class TBorderStyle : std::uint8_t { Single = 1, Sizeable = 2 };
    TBorderStyle BorderStyle = TBorderStyle::Sizeable;
    std::string WindowIcon;  // a resource name

    // Input: shows (non-zero) or hides (zero) the window.
    void SetVisible(TData& value, std::uint16_t index);

    void Init() override;
    // Called once by the program entry on the main form.
    void StartProgram();

    bool IsMainForm() const;
    // The window that controls are placed in (below any menu bar).
    platform::TWindow* ClientArea() const { return form_->Client(); }
    platform::TForm* Window() const { return form_; }

    // A close requested by the program.
    void ForceClose();

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Form; }
    void ApplyColor() override;
    bool CloseRequested() override { return HandleClose(); }

private:
    static void Start(TElement* self);
    // The close steps: true when the window closes (the main form ends the
    // program); any other form is only hidden and kept.
    bool HandleClose();

    platform::TForm* form_;
    platform::TForm* owner_;
    bool closing_ = false;
};

}  // namespace elvix
