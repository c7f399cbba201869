// The main window: its look and frame, the start, Tab navigation, the
// close order and the teardown.
#include "app/MainWindow.h"
#include "app/HelpWindows.h"
#include "elements/windowed/elPanel.h"
#include "platform/Application.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "values/Cp1251.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace elvix {
namespace {

namespace qt = platform::qt;

using test::Recorder;

// The main schema built with dispatch off, as the program builds it, and
// not yet started.
class MainWindow : public ::testing::Test, public test::Program {
protected:
    MainWindow() : test::Program(false) {}
};

TEST_F(MainWindow, HasItsTitlePlaceSizeAndFixedFrame) {
    schema->MainForm->StartProgram();
    QWidget* w = Window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Программа расчета на прочность стальных газопроводов"));
    EXPECT_EQ(Utf8FromCp1251(platform::TApplication::Instance()->TaskbarCaption()), w->windowTitle().toStdString());
    EXPECT_EQ(qt::Widget(platform::TApplication::Instance()->MainWindow()), w);
    // No frame on this platform: the outer size is the window's size.
    EXPECT_EQ(w->frameGeometry(), QRect(20, 105, 400, 784));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    QWidget* client = w->findChild<QWidget*>(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(255, 255, 255));

    auto* button = w->findChild<QPushButton*>(QStringLiteral("CalcButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8("Выполнить расчет"));
    EXPECT_EQ(button->geometry(), QRect(10, 495, 145, 25));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(button->isFlat());
    EXPECT_EQ(button->palette().color(QPalette::Button), QColor(255, 255, 255));
    EXPECT_TRUE(button->toolTip().isEmpty());
}

// Where the window does not fit the screen's available area it moves in,
// and where it is taller it takes the area's height and its client area
// scrolls; where it fits, nothing changes.
TEST(SmallScreen, TheWindowFitsAndScrolls) {
    const struct {
        const char* name;
        QRect available;
        QRect outer;  // frame included
        bool scrolls;
    } rows[] = {
        {"large_screen_unchanged", {0, 0, 1920, 1080}, {20, 105, 400, 784}, false},
        {"laptop_1366x768", {0, 0, 1366, 768}, {20, 0, 400, 768}, true},
        {"netbook_1024x600", {0, 0, 1024, 600}, {20, 0, 400, 600}, true},
        {"1920x1080_at_125_percent", {0, 0, 1536, 864}, {20, 80, 400, 784}, false},
        {"panel_at_the_top", {0, 30, 1366, 738}, {20, 30, 400, 738}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::Program program;
        auto& schema = program.schema;
        QWidget* window = program.Window();
        ASSERT_EQ(window->frameGeometry(), QRect(20, 105, 400, 784));
        const QSize natural = qt::Widget(schema->MainForm->ClientArea())->size();
        const QRect a = row.available;
        schema->MainForm->Window()->FitInto({a.x(), a.y(), a.width(), a.height()});
        QApplication::processEvents();  // the layout follows the new size
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
        ASSERT_NE(scroll, nullptr);
        const QScrollBar* bar = scroll->verticalScrollBar();
        const int extent = row.scrolls ? window->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        EXPECT_EQ(window->frameGeometry(), row.outer.adjusted(0, 0, extent, 0));
        EXPECT_EQ(bar->maximum() > 0, row.scrolls);
        EXPECT_EQ(qt::Widget(schema->MainForm->ClientArea())->size(), natural);  // all of it, scrolled or not
        if (row.scrolls) {
            // Every control stays reachable: the last result box scrolls into
            // view when it takes the focus, the first field when it takes it back.
            QApplication::setActiveWindow(window);
            auto* last = window->findChild<QLineEdit*>(QStringLiteral("BoxThickness"));
            auto* first = window->findChild<QLineEdit*>(QStringLiteral("BoxPressure"));
            last->setFocus();
            const QPoint lastAt = last->mapTo(scroll->viewport(), QPoint(0, 0));
            EXPECT_GE(lastAt.y(), 0);
            EXPECT_LE(lastAt.y() + last->height(), scroll->viewport()->height());
            first->setFocus();
            EXPECT_GE(first->mapTo(scroll->viewport(), QPoint(0, 0)).y(), 0);
            // The mouse wheel over a field scrolls too (as the desktop sends
            // it: a spontaneous event, which goes up to the scroll area).
            QWheelEvent wheel(QPointF(5, 5), first->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            const int before = bar->value();
            QApplication::instance()->notify(first, &wheel);  // sendEvent would clear the mark
            EXPECT_GT(bar->value(), before);
        }
    }
}

TEST_F(MainWindow, NothingFiresBeforeTheStart) {
    Recorder first, second;
    schema->CalcHub->Out(0) = first.Link();
    QTest::mouseClick(Window()->findChild<QPushButton*>(QStringLiteral("CalcButton")), Qt::LeftButton);
    EXPECT_TRUE(first.values.empty());
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(MainWindow, TheButtonRunsTheInputGroupThenTheResultsGroup) {
    Recorder input, results;
    schema->CalcHub->Out(0) = input.Link();
    schema->CalcHub->Out(1) = results.Link();
    schema->MainForm->StartProgram();
    QTest::mouseClick(Window()->findChild<QPushButton*>(QStringLiteral("CalcButton")), Qt::LeftButton);
    ASSERT_EQ(input.values.size(), 1u);
    ASSERT_EQ(results.values.size(), 1u);
    EXPECT_EQ(input.values[0].Kind, dkNULL);
    EXPECT_EQ(results.values[0].Kind, dkNULL);
}

TEST_F(MainWindow, CloseEndsDispatch) {
    Recorder late;
    schema->CalcHub->Out(0) = late.Link();
    schema->MainForm->StartProgram();
    EXPECT_TRUE(Window()->close());
    EXPECT_FALSE(DispatchEnabled());
    EXPECT_FALSE(Window()->isVisible());
    schema->CalcButton->Click();
    EXPECT_TRUE(late.values.empty());
}

// Notes, when the main window hides on its close, whether the help window
// was still visible.
class CloseWitness : public QObject {
public:
    QWidget* help = nullptr;
    bool helpVisibleAtClose = true;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) helpVisibleAtClose = help->isVisible();
        return false;
    }
};

TEST(MainWindowStart, HelpWindowsExistBeforeTheStartAndCloseFirst) {
    test::Program program(false);
    auto& schema = program.schema;
    auto* about = static_cast<THelpSchema*>(schema->AboutHost->ChildSchema());
    auto* licence = static_cast<THelpSchema*>(schema->LicenceHost->ChildSchema());
    ASSERT_NE(about, nullptr);  // built at once, before the start
    ASSERT_NE(licence, nullptr);
    EXPECT_EQ(qt::Widget(about->HelpForm->Window())->parentWidget(), qt::Widget(schema->MainForm->Window()));

    schema->MainForm->StartProgram();
    EXPECT_TRUE(qt::Widget(schema->MainForm->Window())->isVisible());
    EXPECT_FALSE(qt::Widget(about->HelpForm->Window())->isVisible());
    EXPECT_FALSE(qt::Widget(licence->HelpForm->Window())->isVisible());

    TData item = test::Int(0);
    FireEvent(MakeLink<&TELIndexToChanel::Route>(0, schema->MenuRouter), item);
    EXPECT_TRUE(qt::Widget(about->HelpForm->Window())->isVisible());

    CloseWitness witness;
    witness.help = qt::Widget(about->HelpForm->Window());
    qt::Widget(schema->MainForm->Window())->installEventFilter(&witness);
    qt::Widget(schema->MainForm->Window())->close();
    qt::Widget(schema->MainForm->Window())->removeEventFilter(&witness);
    EXPECT_FALSE(witness.helpVisibleAtClose);
    // The program's teardown follows: windows, then the schema, whose
    // containers destroy the help schemas without a control going twice.
}

// A form with three buttons, the middle one nested in a plain panel.
class TabSchema : public TSchema {
public:
    TabSchema() : TSchema("Tabs") {
        Form = Make<TELMainForm>("Form", nullptr);
        Form->Width = 300;
        Form->Height = 200;
        Form->Init();
        Panel = Make<TELPanel>("Panel", Form->ClientArea());
        Panel->Top = 40;
        Panel->Width = 300;
        Panel->Height = 40;
        Panel->Init();
        for (int i = 0; i < 3; ++i) {
            auto* b = Make<TELButton>("Button", i == 1 ? Panel->Control() : Form->ClientArea());
            b->Caption = "b" + std::to_string(i);
            b->Top = i == 1 ? 5 : 100 * i;
            b->Width = 80;
            b->Height = 25;
            b->Init();
            qt::Widget(b->Control())->setObjectName(QString::fromStdString(b->Caption));
            Buttons.push_back(b);
        }
    }
    TELMainForm* Form;
    TELPanel* Panel;
    std::vector<TELButton*> Buttons;
};

TEST(Keyboard, TabWrapsBothWaysAndArrowsDoNotMoveTheFocus) {
    test::WindowScope scope;
    auto schema = std::make_unique<TabSchema>();
    schema->Form->StartProgram();
    QWidget* window = qt::Widget(schema->Form->Window());
    QApplication::setActiveWindow(window);
    QWidget* b0 = qt::Widget(schema->Buttons[0]->Control());
    QWidget* b1 = qt::Widget(schema->Buttons[1]->Control());
    QWidget* b2 = qt::Widget(schema->Buttons[2]->Control());
    b0->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), b0);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QWidget* expected;
    } steps[] = {{Qt::Key_Tab, Qt::NoModifier, b1},        {Qt::Key_Tab, Qt::NoModifier, b2},
                 {Qt::Key_Tab, Qt::NoModifier, b0},        {Qt::Key_Backtab, Qt::ShiftModifier, b2},
                 {Qt::Key_Right, Qt::NoModifier, b2},      {Qt::Key_Down, Qt::NoModifier, b2},
                 {Qt::Key_Left, Qt::NoModifier, b2},       {Qt::Key_Backtab, Qt::ShiftModifier, b1},
                 {Qt::Key_Backtab, Qt::ShiftModifier, b0}, {Qt::Key_Backtab, Qt::ShiftModifier, b2}};
    int n = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(n++);
        QTest::keyClick(QApplication::focusWidget(), step.key, step.mods);
        EXPECT_EQ(QApplication::focusWidget(), step.expected)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    qt::Widget(schema->Form->Window())->close();
}

}  // namespace
}  // namespace elvix
