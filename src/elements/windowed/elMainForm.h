// The form element: a top-level window (the main window or a window it
// owns), its start, showing, hiding and closing.
#pragma once

#include "elements/windowed/Win.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace elvix {

class TELMainForm;

namespace detail {
class FormWindow;
}

class TELMainForm : public TELWin {
public:
    // `owner` is the form window that owns this one, or none. The first form
    // made becomes the program's main form.
    explicit TELMainForm(QWidget* owner = nullptr);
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
    QWidget* ClientArea() const;
    QWidget* Window() const;
    // Puts a menu bar above the client area.
    void SetMenuBar(QWidget* bar);
    // Keeps the window inside an area of the screen (frames included); done
    // with the screen's available area once the desktop has framed the
    // window on its first showing.
    void FitInto(const QRect& available);

    // A close requested by the program.
    void ForceClose();

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;
    void ApplyTextColor() override {}

private:
    friend class detail::FormWindow;
    static void Start(TElement* self);
    void Show();
    void Hide();
    // The close steps: true when the window closes (the main form ends the
    // program); any other form is only hidden and kept.
    bool HandleClose();
    void ApplyBorderStyle();
    void ApplyGeometry();

    detail::FormWindow* window_ = nullptr;
    QPointer<QWidget> remembered_;
    bool closing_ = false;
};

}  // namespace elvix
