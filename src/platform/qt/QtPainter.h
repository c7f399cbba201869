// TPainter over a QPainter.
#pragma once

#include "platform/Window.h"

#include <QFont>

class QPainter;

namespace elvix::platform::qt {

// p_ is a reference, so the QPainter must outlive this object.
class QtPainter : public TPainter {
public:
    // Paints with `painter`, in `font` until SetFont.
    QtPainter(QPainter& painter, const QFont& font);

    void FillRect(const TRect& r, TColor color) override;
    void Line(int x1, int y1, int x2, int y2, TColor color) override;
    void SetFont(const TFontRec& font) override;
    void Text(const TRect& r, unsigned flags, const std::string& cp1251, TColor color) override;
    TSize TextSize(const std::string& cp1251) override;
    void FocusRect(const TRect& r) override;

private:
    QPainter& p_;
    // The font text is measured with, kept in step with the QPainter's.
    QFont font_;
};

}  // namespace elvix::platform::qt
