// The form element: a top-level window (the main window or a window it
// owns), its start, showing, hiding and closing.
#pragma once

#include "elements/Win.h"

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
    std::string Caption;           // CP1251
    std::uint8_t BorderStyle = 2;  // 0 … 7; above 7 leaves the frame as made
    std::uint8_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
    std::string WindowIcon;        // a resource name
    std::uint8_t Opacity = 255;
    bool NoTaskbarButton = false;
    bool DragByClient = false;
    bool ClientSized = false;
    std::string PlacementKey;  // kept as a value: no window remembers anything

    // Points.
    void SetVisible(TData& value, std::uint16_t index);
    TEventLink OnStart, OnShow, OnActivate, OnDeactivate, OnMove, OnPaint, OnClose;
    TEventLink CanClose;  // data point, read as integer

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

    // A close requested by the program, skipping CanClose.
    void ForceClose();

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;
    void ApplyTextColor() override {}
    // With KeysToParent, a control's key comes here first: OnKeyDown gets
    // the key code, and a handler that sets it to 0 swallows the key.
    bool ParentKey(int key) override;

private:
    friend class detail::FormWindow;
    static void Start(TElement* self);
    void Show();
    void Hide();
    // The close steps; false when the close is refused.
    bool HandleClose(bool byUser);
    void ApplyBorderStyle();
    void ApplyGeometry();

    detail::FormWindow* window_ = nullptr;
    QPointer<QWidget> remembered_;
    bool shownOnce_ = false;
    bool closing_ = false;
};

}  // namespace elvix
