// The menu bar, the help windows and the web-link button.
#include "app/MainWindow.h"
#include "app/HelpWindows.h"
#include "platform/Application.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/Resources.h"
#include "values/Cp1251.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "values/Desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace elvix {
namespace {

namespace qt = platform::qt;

// The started program and its two help windows.
class Shell : public ::testing::Test, public test::Program {
protected:
    // SetUp keeps the schemas that About() and Licence() return, so each test reads the same help
    // windows that the menu items open.
    void SetUp() override {
        about = About();
        licence = Licence();
    }
    // The menu bar as a Qt widget, so clicks and grabs can be sent to it directly.
    QWidget* Bar() const { return qt::Widget(schema->MainMenu->Bar()); }
    // A real click on menu item i, at the middle of the item.
    void ClickItem(int i) {
        // The first caption's width is measured in the bar's own font, because that width decides
        // where each click lands.
        const QFontMetrics metrics(Bar()->font());
        const int first = metrics.size(Qt::TextSingleLine, QString::fromUtf8("О программе")).width();
        // Item 0 is clicked at half that width, and any other index at twenty pixels past it. For
        // example, a caption 70 pixels wide gives x = 35 for item 0 and x = 90 for item 1.
        const int x = i == 0 ? first / 2 : first + 20;
        // The click is at the bar's vertical middle, so it hits the item whatever height the bar
        // has.
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, QPoint(x, Bar()->height() / 2));
    }

    // Both stay null until SetUp runs.
    THelpSchema* about = nullptr;
    THelpSchema* licence = nullptr;
};

TEST_F(Shell, MenuItemsOpenTheirWindowsOnce) {
    ClickItem(0);
    QWidget* aboutWindow = qt::Widget(about->HelpForm->Window());
    EXPECT_TRUE(aboutWindow->isVisible());
    // Showing one help window leaves the other hidden.
    EXPECT_FALSE(qt::Widget(licence->HelpForm->Window())->isVisible());
    ClickItem(1);
    QWidget* licenceWindow = qt::Widget(licence->HelpForm->Window());
    EXPECT_TRUE(licenceWindow->isVisible());
    ClickItem(0);  // again: the same window, no second one
    // The window is fetched again and compared by pointer, so a second click is proved to reuse
    // the widget.
    EXPECT_EQ(qt::Widget(about->HelpForm->Window()), aboutWindow);
    EXPECT_TRUE(aboutWindow->isVisible());
    for (QWidget* w : {aboutWindow, licenceWindow}) {
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Помощь"));
        EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(35, 105));
        EXPECT_EQ(w->parentWidget(), qt::Widget(schema->MainForm->Window()));  // owned by the main window
    }
    EXPECT_EQ(aboutWindow->frameGeometry().size(), QSize(436, 343));
    EXPECT_EQ(licenceWindow->frameGeometry().size(), QSize(502, 382));
    // A minimum below the maximum means the user can resize it; the sizes above are only the first
    // frame.
    EXPECT_LT(aboutWindow->minimumWidth(), aboutWindow->maximumWidth());  // sizeable
}

TEST_F(Shell, HelpTextsComeFromTheResources) {
    QPlainTextEdit* aboutText = static_cast<QPlainTextEdit*>(qt::Widget(about->HelpMemo->Control()));
    QPlainTextEdit* licenceText = static_cast<QPlainTextEdit*>(qt::Widget(licence->HelpMemo->Control()));
    // The texts are the windows' from the start; a hidden window lays its
    // text out when it is first shown.
    const QString aboutStart = QString::fromUtf8(
        "Программа расчета на прочность стальных газопроводов согласно СНиП 2.04.12-86 РАСЧЕТ НА "
        "ПРОЧНОСТЬ СТАЛЬНЫХ ТРУБОПРОВОДОВ.\n");
    // The schema's text is read through ToQString rather than the widget, because the widget stays
    // empty until first shown.
    EXPECT_TRUE(platform::ToQString(about->HelpMemo->Control()->Text()).startsWith(aboutStart));
    EXPECT_TRUE(
        platform::ToQString(licence->HelpMemo->Control()->Text()).startsWith(QString::fromUtf8("ЛИЦЕНЗИОННОЕ")));
    // Neither window has been shown yet, so the about editor holds no text.
    EXPECT_TRUE(aboutText->toPlainText().isEmpty());
    ClickItem(0);
    ClickItem(1);
    EXPECT_TRUE(aboutText->toPlainText().startsWith(aboutStart));
    EXPECT_TRUE(aboutText->toPlainText().contains(QString::fromUtf8("1400 мм")));
    EXPECT_TRUE(licenceText->toPlainText().startsWith(QString::fromUtf8("ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ")));
    EXPECT_TRUE(aboutText->isReadOnly());
    // The about text never shows a vertical scroll bar, while the licence text always does.
    EXPECT_EQ(aboutText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(licenceText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(aboutText->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(aboutText->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(aboutText->palette().color(QPalette::Text), QColor(0, 0, 128));
    // An unknown resource name yields an empty text instead of failing.
    EXPECT_TRUE(platform::LoadText("no such text").empty());
}

// Each call grabs the whole widget again, so it reads what is painted after the latest state
// change.
QRgb Pixel(QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y); }

TEST(Menu, ItemsDrawTheirHighlight) {
    // A standalone 300 by 100 form, apart from the program's schema.
    test::SmallForm small(300, 100);
    TELMainForm& form = *small.form;
    // Blank captions, so that no glyph covers the pixels read back.
    TelMenuEx menu(&form);
    // Two items of six blanks each, split at the CR LF.
    menu.Items = "      \r\n      ";
    menu.MenuFont = MakeFont("MS Sans Serif", 4, fsBold, 0, 1);
    menu.Init();
    form.StartProgram();
    QWidget* bar = qt::Widget(menu.Bar());
    const int h = bar->height();
    // The resting colour is clBtnFace turned into a Qt colour.
    const QRgb face = platform::ToQColor(clBtnFace).rgb();
    const QRgb frame = qRgb(16, 52, 90);
    const QRgb c1 = qRgb(166, 202, 240);
    const QRgb c2 = qRgb(212, 208, 200);  // "text of inactive title bars": light, never black
    auto pixel = [bar](int x, int y) { return bar->grab().toImage().pixel(x, y); };
    EXPECT_EQ(pixel(3, h / 2), face);         // at rest
    QTest::mouseMove(bar, QPoint(3, h / 2));  // hovered
    // A hovered item has a one-pixel frame on its left column, top row and bottom row, with a
    // gradient inside it.
    EXPECT_EQ(pixel(0, h / 2), frame);
    EXPECT_EQ(pixel(3, 0), frame);
    EXPECT_EQ(pixel(3, 1), c2);      // colour 2 at the top
    EXPECT_EQ(pixel(3, h - 2), c1);  // colour 1 at the bottom
    EXPECT_EQ(pixel(3, h - 1), frame);
    // Pressing swaps the gradient's ends.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(3, h / 2));  // pressed: turned round
    EXPECT_EQ(pixel(3, 1), c1);
    EXPECT_EQ(pixel(3, h - 2), c2);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(3, h / 2));
    // The frame colour checked above equals Darker150 of this value.
    EXPECT_EQ(TelMenuEx::Darker150(0xF0CAA6), MakeRGB(16, 52, 90));
    // Lighter90 of the same value gives the shadow colour that AHighlightedCaptionHasItsShadowCopy
    // searches for.
    EXPECT_EQ(TelMenuEx::Lighter90(0xF0CAA6), MakeRGB(246, 249, 253));
}

// The two captions read as two items: blank columns stand between their
// letters, and a hovered item's highlight covers that margin.
TEST_F(Shell, MenuCaptionsStandApart) {
    QWidget* bar = Bar();
    const QImage at = bar->grab().toImage();
    const QRgb face = platform::ToQColor(clBtnFace).rgb();
    // ink marks each column that holds at least one pixel differing from the button face.
    std::vector<bool> ink(static_cast<std::size_t>(at.width()));
    for (int x = 0; x < at.width(); ++x)
        for (int y = 0; y < at.height(); ++y)
            ink[static_cast<std::size_t>(x)] = ink[static_cast<std::size_t>(x)] || at.pixel(x, y) != face;
    const QFontMetrics metrics(bar->font());
    const int first = metrics.size(Qt::TextSingleLine, QString::fromUtf8("О программе")).width();
    // The widest run of blank columns between the first and the last ink.
    int firstInk = 0, lastInk = at.width() - 1;
    while (!ink[static_cast<std::size_t>(firstInk)]) ++firstInk;
    while (!ink[static_cast<std::size_t>(lastInk)]) --lastInk;
    // run counts the blank columns ending at x, while gap keeps the longest such run and gapAt the
    // column where it ends. For the pattern X..X...X, the runs are 1, 2 and then 1, 2, 3, so gap
    // is 3.
    int gap = 0, run = 0, gapAt = 0;
    for (int x = firstInk; x <= lastInk; ++x) {
        run = ink[static_cast<std::size_t>(x)] ? 0 : run + 1;
        if (run > gap) gap = run, gapAt = x;
    }
    EXPECT_GE(gap, 6);
    // gapAt is the gap's last column, so it must lie past the first caption's width, less a small
    // slack.
    EXPECT_GT(gapAt, first - 4);                          // the gap lies between the two captions
    EXPECT_GE(firstInk, 3);                               // the first caption does not touch the bar's edge
    // x = 1 lies in the blank margin before the first ink, yet hovering there still highlights the
    // item out to x = 0.
    QTest::mouseMove(bar, QPoint(1, bar->height() / 2));  // the margin belongs to the item
    EXPECT_EQ(bar->grab().toImage().pixel(0, bar->height() / 2), qRgb(16, 52, 90));
}

TEST_F(Shell, AHighlightedCaptionHasItsShadowCopy) {
    QWidget* bar = Bar();
    // x = 5 lies over the first item.
    QTest::mouseMove(bar, QPoint(5, bar->height() / 2));
    const QImage image = bar->grab().toImage();
    bool shadow = false;
    // Only the first 80 columns are scanned, and both loops stop at the first pixel of the
    // Lighter90 colour.
    for (int y = 0; y < image.height() && !shadow; ++y)
        for (int x = 0; x < 80 && !shadow; ++x) shadow = image.pixel(x, y) == qRgb(246, 249, 253);
    EXPECT_TRUE(shadow);
    // Each item is as wide as its caption in the font actually drawn (8 points).
    EXPECT_EQ(bar->font().pixelSize(), -FontPixelHeight(8, platform::ScreenDpi()));
    EXPECT_TRUE(bar->font().bold());
}

TEST_F(Shell, TheWebLinkButtonDrawsItsStatesAndOpensTheSite) {
    auto* button = static_cast<QAbstractButton*>(qt::Widget(schema->SiteButton->Control()));
    const int w = button->width(), h = button->height();
    const QRgb fill = qRgb(255, 251, 240);
    const QRgb light = button->palette().color(QPalette::Light).rgb();
    const QRgb dark = button->palette().color(QPalette::Dark).rgb();
    // At rest, both corners show the frame colour and the inside shows the fill.
    EXPECT_EQ(Pixel(button, 0, 0), qRgb(166, 202, 240));  // at rest: the frame colour
    EXPECT_EQ(Pixel(button, w - 1, h - 1), qRgb(166, 202, 240));
    EXPECT_EQ(Pixel(button, 3, 3), fill);
    // Setting WA_UnderMouse directly makes the button paint its hot state without a real mouse
    // move.
    button->setAttribute(Qt::WA_UnderMouse, true);  // hot
    EXPECT_EQ(Pixel(button, 0, 0), light);
    EXPECT_EQ(Pixel(button, w - 1, h - 1), dark);
    // When pressed, the light and dark corners swap.
    button->setDown(true);  // pressed
    EXPECT_EQ(Pixel(button, 0, 0), dark);
    EXPECT_EQ(Pixel(button, w - 1, h - 1), light);
    // Both flags are reset so that the click below starts from the resting state.
    button->setDown(false);
    button->setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Нажав на кнопку вы попадете на наш сайт"));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);

    test::OpenRecorder desktop;
    QTest::mouseClick(button, Qt::LeftButton);
    // A single click must open exactly one link, MakerSite.
    EXPECT_EQ(desktop.opened, std::vector<std::string>{MakerSite});
}

// On the web-link button only Tab and Shift+Tab move the focus, and the
// focus shows as a dotted rectangle inside the edge.
TEST_F(Shell, TheWebLinkButtonKeepsTheFocusOnArrowsAndShowsIt) {
    QWidget* window = qt::Widget(schema->MainForm->Window());
    // The window is made active, since QApplication::focusWidget reports a focus only within the
    // active window.
    QApplication::setActiveWindow(window);
    auto* button = static_cast<QAbstractButton*>(qt::Widget(schema->SiteButton->Control()));
    const int h = button->height();
    const QRgb navy = qRgb(0, 0, 128);
    // marked looks in column 2, over rows 3 to h-4, for navy, the dotted focus rectangle drawn
    // inside the edge.
    auto marked = [&] {
        const QImage image = button->grab().toImage();
        for (int y = 3; y < h - 3; ++y)
            if (image.pixel(2, y) == navy) return true;
        return false;
    };
    EXPECT_FALSE(marked());
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(marked());
    auto* pressure = window->findChild<QLineEdit*>(QStringLiteral("BoxPressure"));
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), button) << key;
    }
    // Typing 7 leaves the pressure field at 0.2, so the key neither moves the focus there nor
    // types into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(pressure->text(), QStringLiteral("0.2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), button);
    // Once the focus has moved away with Tab, the dotted mark is gone.
    EXPECT_FALSE(marked());
}

TEST(BitBtn, PressedCaptionMovesOneRightAndDown) {
    test::SmallForm small;
    TELBitBtn b(small.Client());
    b.Width = 40;
    b.Height = 20;
    b.Caption = "I";
    b.Color = 0xFFFFFF;
    b.TextFont = MakeFont("MS Sans Serif", 8, fsBold, 0, 1);
    b.Init();
    auto* button = static_cast<QAbstractButton*>(qt::Widget(b.Control()));
    // darkest returns the pixel with the smallest sum of red, green and blue, skipping a two-pixel
    // border so the frame is not counted. best starts at 768, which is above the largest possible
    // sum of 765. The strict comparison keeps the first such pixel in row order.
    auto darkest = [](const QImage& img) {
        QPoint at;
        int best = 256 * 3;
        for (int y = 2; y < img.height() - 2; ++y)
            for (int x = 2; x < img.width() - 2; ++x) {
                const QColor c = img.pixelColor(x, y);
                const int sum = c.red() + c.green() + c.blue();
                if (sum < best) best = sum, at = QPoint(x, y);
            }
        return at;
    };
    const QPoint rest = darkest(button->grab().toImage());
    button->setDown(true);
    const QPoint pressed = darkest(button->grab().toImage());
    // Pressing must shift the darkest pixel of the bold caption by exactly one pixel right and one
    // pixel down.
    EXPECT_EQ(pressed - rest, QPoint(1, 1));
}

}  // namespace
}  // namespace elvix
