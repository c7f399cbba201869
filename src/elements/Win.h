// The windowed-element base: the settings every window and control of the
// program carries, and the initialisation that applies them in order.
#pragma once

#include "values/Share.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QColor;
class QPainter;
class QRect;

namespace elvix {

// The widget property that holds an element's colour, for the parts of a
// form that paint a child's background in its parent's colour.
inline constexpr const char* ColorProperty = "elvixColor";

class TELWin;

// The horizontal placing of a control's text, and its toolkit flag.
enum class TAlignment { Left, Right, Center };
Qt::Alignment ToQtAlignment(TAlignment alignment);

// One ring of a bevel on the edge of `r`: the left and top edges in one
// colour, the right and bottom edges in another.
void DrawBevelRing(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

namespace detail {
class WinEventHook;
}

class TELWin : public TElement {
public:
    // Records the parent window; Color defaults to the parent's colour.
    explicit TELWin(QWidget* parent);
    ~TELWin() override;
    TELWin(const TELWin&) = delete;
    TELWin& operator=(const TELWin&) = delete;

    // Settings, written by the owning schema before Init.
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    std::uint8_t Align = 0;  // 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 client
    std::int32_t TabOrder = 0;
    TColor Color = clBtnFace;
    std::uint8_t EdgeStyle = 2;  // 0 sunken edge, 1 plain border, 2 as the kind makes it
    std::string Hint;            // CP1251
    TFontRec TextFont = FormFont();
    bool ParentFont = false;
    bool Transparent = false;
    bool Visible = true;
    bool Enabled = true;
    std::int32_t Cursor = 0;
    bool MouseCapture = false;
    bool Flat = false;
    bool KeysToParent = true;

    // Outputs for keys, characters, mouse, wheel, focus and size.
    TEventLink OnKeyDown, OnKeyUp, OnChar, OnMouseDown, OnMouseUp, OnWheel, OnFocus, OnBlur, OnSize;

    // Creates the control (CreateControl) and applies the settings.
    virtual void Init();

    QWidget* Control() const { return control_; }
    QWidget* ParentWindow() const { return parent_; }

    // The element whose control is `widget`, if any.
    static TELWin* FromWidget(const QWidget* widget);

protected:
    // Step 1 of Init: the control kind makes its control on the parent.
    virtual QWidget* CreateControl(QWidget* parent) = 0;
    // Step 5: the flat look, for kinds that have one.
    virtual void ApplyFlat() {}
    // Step 3: EdgeStyle 0 or 1.
    virtual void ApplyEdge(std::uint8_t style);
    // Step 2: the background colour.
    virtual void ApplyColor();
    // Step 6: the text colour, for the roles the kind paints text with.
    virtual void ApplyTextColor();
    // The key handler of a window that contains controls (forms): true
    // when the key was swallowed.
    virtual bool ParentKey(int key) {
        (void)key;
        return false;
    }

    // Runs Init steps 2 to 12 on the control that already exists.
    void InitBase();
    void SetControl(QWidget* control);

    QPointer<QWidget> control_;

private:
    friend class detail::WinEventHook;
    QWidget* parent_;
    std::unique_ptr<detail::WinEventHook> hook_;
};

// The arrow keys: on a button of this program they do nothing, since only
// Tab and Shift+Tab move the focus.
inline bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Lays out the aligned controls of `parent` in creation order: left, top,
// right and bottom stick to their side of what is left, client fills it.
void RealignChildren(QWidget* parent);

}  // namespace elvix
