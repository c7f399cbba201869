// The Qt backend's windows: a TWindow is a guarded pointer to its widget.
// Tests of the Qt backend reach the widget through Widget().
#pragma once

#include "platform/Window.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace elvix::platform::qt {

class QtWindow : public TWindow {
public:
    QtWindow(TKind kind, QWidget* widget, TWindowEvents* owner);
    // Destroys the widget unless it is gone already (with its parent, or at
    // the end of the program).
    ~QtWindow() override;

    TKind Kind() const override { return kind_; }
    void SetName(const std::string& name) override;
    void SetGeometry(const TRect& r) override;
    TRect Geometry() const override;
    void SetFont(const TFontRec& font) override;
    void SetColors(TColor background, TColor text) override;
    void SetEdge(int style) override;
    void SetCursor(int number) override;
    void SetToolTip(const std::string& cp1251) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void Raise() override;
    void SetFocus() override;
    bool HasFocus() const override;
    void Repaint() override;
    void SetText(const std::string& cp1251) override;
    std::string Text() const override;
    int Caret() const override;
    void SetCaret(int position) override;
    void ReplaceSelection(const std::string& cp1251) override;
    void SetReadOnly(bool on) override;
    void ShowNote(const std::string& cp1251) override;
    void SetTabStop(bool on) override;
    void SetAccessibleName(const std::string& cp1251) override;
    void SetAccessibleItems(const std::vector<std::string>& cp1251) override;
    TSize WrappedTextSize() const override;
    void SetItems(const std::vector<std::string>& items) override;
    int Selected() const override;
    void SetSelected(int index) override;
    void SetVerticalScrollBar(bool on) override;
    void SetFillsParent(bool on) override;

    QWidget* widget() const { return widget_; }
    // Takes the colours it was given anew, after the desktop's palette
    // changed (a system colour follows it).
    void ReapplyColors();

protected:
    TKind kind_;
    QPointer<QWidget> widget_;
    TWindowEvents* owner_;
    bool colored_ = false;
    TColor background_ = 0, text_ = 0;
};

// The note an edit box shows now (ShowNote), empty when none; for tests.
QString NoteOf(const QWidget* edit);
// The edit box's paste: the text handed to the box's owner first.
void PasteInto(QWidget* edit, const QString& text);
// The edit box's context menu: the toolkit's standard items, the paste
// going through the box's owner.
QMenu* StandardMenu(QLineEdit* box);

// Hands a key to the owner of a drawn window; true when it took it.
bool SendKey(QWidget* drawn, TKey key);
// The property of a form's top-level widget that names the button Enter
// presses in its edit boxes.
inline constexpr const char* DefaultButtonProperty = "elvixDefaultButton";

// The widget of a window of this backend (nullptr for none).
QWidget* Widget(const TWindow* window);
// The window whose widget this is, if any.
TWindow* FromWidget(const QWidget* widget);

}  // namespace elvix::platform::qt
