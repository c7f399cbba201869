// The Qt backend's forms.
#pragma once

#include "platform/qt/QtWindow.h"

namespace elvix::platform::qt {

// Declared by name only, since the form holds it through a pointer.
class FormWindow;

// Made of two QtWindows: self_ wraps the top-level widget and answers every TWindow call, while
// client_ is what Client() hands out, and MakeWindow swaps a form parent for Client(), so a form's
// controls are created inside client_.
class QtForm : public TForm {
public:
    QtForm(TForm* owner, TWindowEvents* events);
    ~QtForm() override;

    // TWindow, by the form's top-level widget.
    void SetName(const std::string& name) override { self_.SetName(name); }
    void SetGeometry(const TRect& r) override { self_.SetGeometry(r); }
    TRect Geometry() const override { return self_.Geometry(); }
    void SetFont(const TFontRec& font) override { self_.SetFont(font); }
    void SetColors(TColor background, TColor text) override;
    void SetCursor(int number) override { self_.SetCursor(number); }
    void SetToolTip(const std::string& cp1251) override { self_.SetToolTip(cp1251); }
    void SetVisible(bool visible) override { self_.SetVisible(visible); }
    bool IsVisible() const override { return self_.IsVisible(); }
    void Raise() override { self_.Raise(); }
    void SetFocus() override { self_.SetFocus(); }
    bool HasFocus() const override { return self_.HasFocus(); }
    void Repaint() override { self_.Repaint(); }
    void SetText(const std::string& cp1251) override;
    std::string Text() const override { return self_.Text(); }

    // TForm.
    TWindow* Client() override { return &client_; }
    void SetMenuBar(TWindow* bar, int height) override;
    void SetIcon(const std::string& resourceName) override;
    void SetWantedGeometry(const TRect& outer, bool fixed) override;
    void FitInto(const TRect& available) override;
    void SetDefaultButton(TWindow* button) override;
    void EnterMenuBar() override;
    void LeaveMenuBar() override;
    void Show() override;
    void Hide() override;

    // The top-level widget; Widget() in QtWindow.cpp falls back to this for forms, which are not
    // QtWindows.
    QWidget* widget() const { return self_.widget(); }

private:
    FormWindow* window_;
    QtWindow self_;
    QtWindow client_;
    // A QPointer, so it reads null if that window is destroyed while the form is shown.
    QPointer<QWidget> remembered_;  // the window that was active before Show
};

}  // namespace elvix::platform::qt
