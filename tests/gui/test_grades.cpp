// The steel grade list: picking a grade refills the two strength fields.
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "schemas/windowed/InputGroup.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "values/Cp1251.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace elvix {
namespace {

// The grades, their strengths and their order come from the calculation table.

// The started program, its window active.
class GradeRow : public ::testing::Test, public test::Program {
protected:
    void SetUp() override {
        group = InputGroup();
        QApplication::setActiveWindow(Window());
    }
    QString Yield() const { return Find<QLineEdit>("BoxYield")->text(); }
    QString Tensile() const { return Find<QLineEdit>("BoxTensile")->text(); }

    // Picks item i from the open list with the mouse.
    void PickWithMouse(int i) {
        auto* combo = Find<QComboBox>("GradeSelector");
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        view->scrollTo(view->model()->index(i, 0));  // the last two need scrolling
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(i, 0)).center());
        QApplication::processEvents();
    }

    test::MessageBoxRecorder boxes;
    TClassChildGroupBox_195B4D0* group = nullptr;
};

TEST_F(GradeRow, StartsWithNoGradeAndTheFirstGradesValues) {
    auto* selector = Find<QComboBox>("GradeSelector");
    EXPECT_EQ(selector->currentIndex(), -1);
    EXPECT_EQ(selector->currentText(), QString());
    EXPECT_EQ(selector->count(), 10);
    EXPECT_EQ(Find<QComboBox>("YieldList")->currentIndex(), -1);
    EXPECT_EQ(Yield(), QStringLiteral("206"));
    EXPECT_EQ(Tensile(), QStringLiteral("343"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(selector->itemText(i), QString::fromUtf8(Grades[i].name));
    // The grade list lies on top of the two lookup lists, all on one rectangle.
    for (const char* name : {"GradeSelector", "YieldList", "TensileList"})
        EXPECT_EQ(Find(name)->geometry(), QRect(255, 90, 70, 21)) << name;
    const auto siblings = selector->parentWidget()->children();
    EXPECT_GT(siblings.indexOf(selector), siblings.indexOf(Find("YieldList")));
    EXPECT_GT(siblings.indexOf(selector), siblings.indexOf(Find("TensileList")));
    EXPECT_EQ(selector->maxVisibleItems(), 8);
    // The open list shows eight grades and scrolls to the last two.
    selector->showPopup();
    QAbstractItemView* view = selector->view();
    const int row = view->visualRect(view->model()->index(0, 0)).height();
    EXPECT_EQ(view->viewport()->height() / row, 8);
    selector->hidePopup();
}

TEST_F(GradeRow, EachGradePickedWithTheMouseFillsBothFields) {
    for (int i = 9; i >= 0; --i) {
        SCOPED_TRACE(Grades[i].name);
        PickWithMouse(i);
        EXPECT_EQ(Find<QComboBox>("GradeSelector")->currentIndex(), i);
        EXPECT_EQ(Yield(), QString::fromUtf8(Grades[i].yield));
        EXPECT_EQ(Tensile(), QString::fromUtf8(Grades[i].tensile));
    }
}

TEST_F(GradeRow, EachGradePickedWithTheKeyboardFillsBothFields) {
    auto* selector = Find<QComboBox>("GradeSelector");
    selector->setFocus();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(Grades[i].name);
        QTest::keyClick(selector, Qt::Key_Down);
        // The notification is posted: nothing is filled before the loop runs.
        if (i == 1) {
            EXPECT_EQ(Yield(), QString::fromUtf8(Grades[0].yield));
        }
        QApplication::processEvents();
        EXPECT_EQ(selector->currentIndex(), i);
        EXPECT_EQ(Yield(), QString::fromUtf8(Grades[i].yield));
        EXPECT_EQ(Tensile(), QString::fromUtf8(Grades[i].tensile));
    }
}

TEST_F(GradeRow, AnAlloyedGradeCalculatesWithAZeroYield) {
    PickWithMouse(7);  // 40Х
    ASSERT_EQ(Yield(), QStringLiteral("0"));
    QTest::mouseClick(Find<QPushButton>("CalcButton"), Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes.empty());
    // Ru = 618 / 1.15; Ry = 0; the criterion is 0 and the thickness
    // 1.1 * 0.2 * 200 / (0 + 1.1 * 0.2), the diameter itself.
    EXPECT_EQ(Find<QLineEdit>("BoxRu")->text(), QStringLiteral("537.391304347826"));
    EXPECT_EQ(Find<QLineEdit>("BoxRy")->text(), QStringLiteral("0"));
    EXPECT_EQ(Find<QLineEdit>("BoxCriterion")->text(), QStringLiteral("0"));
    EXPECT_EQ(Find<QLineEdit>("BoxThickness")->text(), QStringLiteral("200"));
}

TEST_F(GradeRow, ATypedValueStaysUntilTheNextPick) {
    PickWithMouse(2);  // 35
    auto* yield = Find<QLineEdit>("BoxYield");
    yield->selectAll();
    QTest::keyClicks(yield, "300");
    QApplication::processEvents();
    EXPECT_EQ(Yield(), QStringLiteral("300"));
    PickWithMouse(3);  // 45
    EXPECT_EQ(Yield(), QStringLiteral("323"));
}

TEST_F(GradeRow, SelectIndexOutOfRangeLeavesNoSelectionAndAnEmptyField) {
    TData index = test::Int(12);
    FireEvent(MakeLink<&TELWinList::SelectIndex>(6, group->YieldList), index);
    EXPECT_EQ(Find<QComboBox>("YieldList")->currentIndex(), -1);
    TData text = test::Int(1);
    group->YieldList->CurrentText(text, 2);
    EXPECT_EQ(text.Kind, dkNULL);
    TData fill;
    FireEvent(MakeLink<&TELEdit::PutText>(0, group->BoxYield), fill);
    EXPECT_EQ(Yield(), QString());
    // A selection made this way fires nothing.
    test::Recorder changes;
    group->TensileList->OnChange = changes.Link();
    FireEvent(MakeLink<&TELWinList::SelectIndex>(6, group->TensileList), index = test::Int(3));
    QApplication::processEvents();
    EXPECT_TRUE(changes.values.empty());
    EXPECT_EQ(Find<QComboBox>("TensileList")->currentIndex(), 3);
}

// The lookup lists under the grade list hold no choice of the user's: Tab
// passes them by, from the capacity to the load field.
TEST_F(GradeRow, TabPassesTheHiddenListsBy) {
    Find<QLineEdit>("BoxCapacity")->setFocus();
    EXPECT_EQ(Find<QComboBox>("YieldList")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Find<QComboBox>("TensileList")->focusPolicy(), Qt::NoFocus);
    const char* order[] = {"BoxLoad", "GradeSelector"};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Find(name)) << name;
    }
}

TEST(Items, CutAtCarriageReturns) {
    EXPECT_EQ(CutItems(""), std::vector<std::string>{});
    EXPECT_EQ(CutItems("a\r\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CutItems("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(CutItems("a\rb\r\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(CutItems("a\nb"), (std::vector<std::string>{"a\nb"}));
}

}  // namespace
}  // namespace elvix
