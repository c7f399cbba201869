/*
 * Implements TPainter on a borrowed QPainter: each call turns TRect, TColor and the alignment
 * flags into their Qt forms and draws at once. The painter keeps its own copy of the current font,
 * set on the QPainter when built and on each SetFont, so that elision and TextSize measure in the
 * font the text is drawn in.
 */
#include "platform/qt/QtPainter.h"

#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace elvix::platform::qt {

namespace {

QRect ToQRect(const TRect& r) { return QRect(r.left, r.top, r.width, r.height); }

// Each flag picks one of two Qt choices, so with no flags the text goes left, top and on one line.
int ToQtFlags(unsigned flags) {
    int f = 0;
    f |= (flags & AlignHCenter) != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    f |= (flags & AlignVCenter) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
    f |= (flags & WordWrap) != 0 ? Qt::TextWordWrap : Qt::TextSingleLine;
    return f;
}

}  // namespace

QtPainter::QtPainter(QPainter& painter, const QFont& font) : p_(painter), font_(font) { p_.setFont(font_); }

void QtPainter::FillRect(const TRect& r, TColor color) { p_.fillRect(ToQRect(r), ToQColor(color)); }

void QtPainter::Line(int x1, int y1, int x2, int y2, TColor color) {
    p_.setPen(ToQColor(color));
    p_.drawLine(x1, y1, x2, y2);
}

void QtPainter::SetFont(const TFontRec& font) {
    font_ = ToQFont(font);
    p_.setFont(font_);
}

void QtPainter::Text(const TRect& r, unsigned flags, const std::string& cp1251, TColor color) {
    const QRect box = ToQRect(r);
    QString text = ToQString(cp1251);
    // One-line text too wide for the box is cut at the right with an ellipsis; wrapped text is
    // left to drawText to break.
    if ((flags & WordWrap) == 0) text = QFontMetrics(font_).elidedText(text, Qt::ElideRight, box.width());
    p_.setPen(ToQColor(color));
    p_.drawText(box, ToQtFlags(flags), text);
}

TSize QtPainter::TextSize(const std::string& cp1251) {
    const QFontMetrics metrics(font_);
    const QString text = ToQString(cp1251);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void QtPainter::FocusRect(const TRect& r) {
    QPen dots(p_.pen().color(), 1, Qt::DotLine);
    p_.setPen(dots);
    p_.setBrush(Qt::NoBrush);
    // Shrunk by a pixel at right and bottom so the one-pixel outline stays inside r; it keeps the
    // colour of the last pen set.
    p_.drawRect(ToQRect(r).adjusted(0, 0, -1, -1));
}

}  // namespace elvix::platform::qt
