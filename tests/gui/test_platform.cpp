// The layer over Qt: text, colours, fonts, pointers and the message box.
#include "platform/Application.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Cursors.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "values/Cp1251.h"
#include "values/MessageBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace elvix {
namespace {

using namespace platform;

TEST(QtText, CrossesTheWidgetBoundary) {
    const std::string cp = Cp("Выполнить расчет №1");
    EXPECT_EQ(ToQString(cp), QString::fromUtf8("Выполнить расчет №1"));
    EXPECT_EQ(FromQString(ToQString(cp)), cp);
    EXPECT_EQ(FromQString(QString::fromUtf8("a\u4e2d\U0001F600z")), "a??z");
}

TEST(Colors, RgbAndSystemColours) {
    // The low byte is red: 0x0000FF gives red 255. 0xF0CAA6 splits into red 0xA6 = 166, green 0xCA
    // = 202 and blue 0xF0 = 240.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0x800000), QColor(0, 0, 128));
    EXPECT_EQ(ToQColor(0xF0CAA6), QColor(166, 202, 240));
    const QPalette p = QApplication::palette();
    // System colour constants are looked up in the application palette's active group rather than
    // split into bytes.
    EXPECT_EQ(ToQColor(clWindow), p.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(ToQColor(clBtnFace), p.color(QPalette::Active, QPalette::Button));
    // Title-bar colours have no palette entry: the classic desktop's.
    EXPECT_EQ(ToQColor(clInactiveCaptionText), QColor(212, 208, 200));
    // ToRGB packs the fixed colour in the same byte order: red 212 = 0xD4 in the low byte, then
    // 0xD0, then 0xC8 on top, giving 0xC8D0D4.
    EXPECT_EQ(ToRGB(clInactiveCaptionText), 0xC8D0D4u);
    // Indexes counted from SystemColorBase pick entries of a fixed table of colours.
    EXPECT_EQ(ToQColor(SystemColorBase + 0x02), QColor(10, 36, 106));
    EXPECT_EQ(ToQColor(SystemColorBase + 0x1B), QColor(166, 202, 240));
    // Beyond the table: the window colour.
    EXPECT_EQ(ToQColor(SystemColorBase + 0x40), p.color(QPalette::Active, QPalette::Window));
}

// ResolveFace must name a family the font database really has, whether or not the requested face
// is installed. The sans face must also cover Cyrillic.
TEST(Fonts, MissingFacesAreSubstitutedAndSizedFromTheScreen) {
    const QString sans = ResolveFace(QStringLiteral("MS Sans Serif"));
    const QString serif = ResolveFace(QStringLiteral("Palatino Linotype"));
    EXPECT_TRUE(QFontDatabase::hasFamily(sans)) << sans.toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(serif)) << serif.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(sans).contains(QFontDatabase::Cyrillic));
    EXPECT_NE(sans, serif);
    const QFont f = ToQFont(MakeFont("MS Sans Serif", 8, fsBold | fsUnderline, 0, 1));
    // The expected size is the negated FontPixelHeight of the point size at the screen's dpi, so
    // fonts scale with the screen.
    EXPECT_EQ(f.pixelSize(), -FontPixelHeight(8, ScreenDpi()));
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.italic());
    EXPECT_EQ(ToQFont(MakeFont("Palatino Linotype", 10, 0, 0x800000, 204)).pixelSize(),
              -FontPixelHeight(10, ScreenDpi()));
}

// Numbers with a mapping pick their pointer; 0 and 7, which have none here, fall back to the
// arrow.
TEST(Cursors, NumbersSelectPointers) {
    EXPECT_EQ(CursorShape(19), Qt::IBeamCursor);
    EXPECT_EQ(CursorShape(45), Qt::PointingHandCursor);
    EXPECT_EQ(CursorShape(0), Qt::ArrowCursor);
    EXPECT_EQ(CursorShape(7), Qt::ArrowCursor);
}

// Shows a real box and, once its own loop runs, dismisses it with `key`,
// noting its icon, buttons, title and text.
void DismissBox(int key, QMessageBox::Icon* icon, QStringList* texts) {
    // ShowMessageBox blocks in the box's own modal loop, so this zero-delay timer only fires once
    // the box is the active modal widget. The captured pointers refer to the caller's locals,
    // which outlive the blocking call.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *icon = box->icon();
        for (QAbstractButton* b : box->buttons()) texts->append(b->text());
        *texts << box->windowTitle() << box->text();
        // The key press closes the box, which is what lets ShowMessageBox return.
        QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    ShowMessageBox(Cp("Текст"), "Caption", false);
}

TEST(MessageBox, OneOkButtonNoIconDismissedEitherWay) {
    InstallMessageBox();
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        // Starting from Critical means that reading NoIcon proves the timer lambda ran and saw the
        // box.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QStringList texts;
        DismissBox(key, &icon, &texts);  // returns: the box is gone
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(icon, QMessageBox::NoIcon);
        // The lambda appends the button texts first, then the title and the text, so a single OK
        // button makes the list exactly three long.
        EXPECT_EQ(texts, (QStringList{QStringLiteral("OK"), QStringLiteral("Caption"), QString::fromUtf8("Текст")}));
    }
    SetMessageBoxFunction(nullptr);
}

// The toolkit's own texts are drawn in the face the window is measured
// with, whatever the desktop's default: a minimal install once drew them
// in a monospace face.
TEST(Fonts, TheToolkitsOwnTextsTakeTheProgramsFace) {
    // The face the program asks for goes through the same substitution, so the expected family is
    // an installed one.
    const QString face = platform::ResolveFace(QString::fromStdString(FormFont().FaceName));
    EXPECT_EQ(QApplication::font().family(), face);
    // These are the per-class fonts Qt keeps for its own widgets; QTipLabel is the class behind
    // tooltips.
    for (const char* kind : {"QMenu", "QTipLabel", "QMessageBox", "QPushButton", "QLabel"})
        EXPECT_EQ(QApplication::font(kind).family(), face) << kind;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("t"), QMessageBox::Ok);
    EXPECT_EQ(box.font().family(), face);
    QLineEdit edit;
    // createStandardContextMenu hands ownership of the menu to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_EQ(menu->font().family(), face);
    EXPECT_EQ(QToolTip::font().family(), face);
}

// The toolkit's own texts are Russian: the edit boxes' context menu and
// the standard buttons of its dialogs.
TEST(Translations, TheToolkitSpeaksRussian) {
    QLineEdit edit;
    edit.setText(QStringLiteral("0.2"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    for (const char* expected : {"Отменить действие", "Вырезать", "Копировать", "Вставить", "Выделить всё"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << texts.join(QLatin1Char('|')).toStdString();
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Yes | QMessageBox::No);
    // Standard button texts may also carry a mnemonic '&', so it is removed before comparing.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QString::fromUtf8("Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QString::fromUtf8("Нет"));
}

}  // namespace
}  // namespace elvix
