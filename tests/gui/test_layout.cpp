// The input and results groups' captions stay on their own rectangles,
// whatever font the desktop has: run once with the fonts the layout is
// measured with, and once (ctest test_layout_fallback) with only a
// fallback font, which is wider.
#include "platform/qt/QtText.h"
#include "support/Program.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace elvix {
namespace {

class Layout : public ::testing::Test, public test::Program {};

// Where a label's text is drawn: its lines as the label wraps them, cut at
// the label's own rectangle.
QRect DrawnText(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
    return QRect(label->pos(), needed.size()).intersected(label->geometry());
}

TEST_F(Layout, NoCaptionDrawsOverAFieldOrPastItsBox) {
    for (const char* group : {"InputBox", "ResultsBox"}) {
        SCOPED_TRACE(group);
        auto* box = Find<QWidget>(QString::fromLatin1(group));
        ASSERT_NE(box, nullptr);
        std::vector<QWidget*> fields;
        for (QWidget* w : box->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr)
                if (w->isVisible()) fields.push_back(w);
        ASSERT_FALSE(fields.empty());
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_TRUE(box->rect().contains(label->geometry())) << label->x() << "," << label->width();
            // What is cut shows whole as the tooltip.
            const QRect needed = QFontMetrics(label->font())
                                     .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
            if (needed.height() > label->height()) {
                EXPECT_EQ(label->toolTip(), label->text());
            }
            for (const QWidget* field : fields)
                EXPECT_FALSE(label->geometry().intersects(field->geometry()))
                    << field->objectName().toStdString() << " at " << field->x() << ", the label up to "
                    << label->geometry().right();
        }
    }
}

// With the font the layout is measured with, every caption shows whole: no
// word is wrapped away or cut.
TEST_F(Layout, WithTheMeasuredFontEveryCaptionShowsWhole) {
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "the fallback run: no Liberation Sans";
    auto* box = Find<QWidget>(QStringLiteral("InputBox"));
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
        EXPECT_LE(needed.height(), label->height()) << needed.width() << " wide in " << label->width();
        EXPECT_EQ(DrawnText(label).size(), needed.size());
    }
}

}  // namespace
}  // namespace elvix
