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

// One ring of a bevel on the edge of `r`: the left and top edges in one
// colour, the right and bottom edges in another.
void DrawBevelRing(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

class TELWin : public TElement {
public:
    // Records the parent window; Color defaults to the parent's colour.
    explicit TELWin(QWidget* parent);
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

    // Creates the control (CreateControl) and applies the settings.
    virtual void Init();

    QWidget* Control() const { return control_; }
    QWidget* ParentWindow() const { return parent_; }

    // The element whose control is `widget`, if any.
    static TELWin* FromWidget(const QWidget* widget);

protected:
    // Step 1 of Init: the control kind makes its control on the parent.
    virtual QWidget* CreateControl(QWidget* parent) = 0;
    // Step 3: EdgeStyle 0 or 1.
    virtual void ApplyEdge(std::uint8_t style);
    // Step 2: the background colour.
    virtual void ApplyColor();
    // Step 5: the text colour, for the roles the kind paints text with.
    virtual void ApplyTextColor();
    // Runs Init steps 2 to 9 on the control that already exists.
    void InitBase();
    void SetControl(QWidget* control);

    QPointer<QWidget> control_;

private:
    QWidget* parent_;
};

// The arrow keys: on a button of this program they do nothing, since only
// Tab and Shift+Tab move the focus.
inline bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Gives the controls of `parent` that fill its client area that area.
void RealignChildren(QWidget* parent);

}  // namespace elvix
