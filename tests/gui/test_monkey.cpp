// A monkey test of the whole window: tens of thousands of random keys and
// clicks on the real main schema. After every event each input field holds
// a number or an unfinished number, the only box shown is the calculation
// error box, and after every press each result box is empty or a number as
// the results are written.
#include "app/MainWindow.h"
#include "app/HelpWindows.h"
#include "values/NumberGrammar.h"
#include "platform/Application.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "values/Convert.h"
#include "values/Cp1251.h"
#include "values/Desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace elvix {
namespace {

namespace qt = platform::qt;

constexpr int Events = 20000;

TEST(Monkey, RandomEventsKeepEveryFieldAndBoxValid) {
    // The hooks come back however the test ends: declared before the program.
    test::MessageBoxRecorder boxes;
    test::OpenRecorder desktop;
    test::Program program;
    auto& schema = program.schema;
    QWidget* window = program.Window();
    QApplication::setActiveWindow(window);
    THelpSchema* about = program.About();
    THelpSchema* licence = program.Licence();

    std::vector<QLineEdit*> inputs, results;
    for (const TInputRow& row : Inputs) inputs.push_back(program.Box(QString::fromLatin1(row.field)));
    for (const TFormulaRow& row : Formulas) results.push_back(program.Box(QString::fromLatin1(row.box)));
    auto* button = window->findChild<QPushButton*>(QStringLiteral("CalcButton"));
    auto* grades = window->findChild<QComboBox*>(QStringLiteral("GradeSelector"));
    QWidget* site = qt::Widget(schema->SiteButton->Control());
    QWidget* bar = qt::Widget(schema->MainMenu->Bar());

    const QString typed = QString::fromUtf8("0123456789..--++eeEE  ,abzАяё!@#%^&*()_=;:'\"<>?/\\|`~\t");
    test::Random next(0x9E3779B97F4A7C15ULL);
    auto focus = [&]() -> QWidget* {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w : window;
    };
    int presses = 0;
    for (int i = 0; i < Events; ++i) {
        const auto r = next() % 100;
        if (r < 50) {
            const QChar ch = typed[static_cast<qsizetype>(next() % typed.size())];
            if (ch.unicode() < 0x80) {
                QTest::keyClicks(focus(), QString(ch));
            } else {  // a letter that has no key code of its own here
                QTest::sendKeyEvent(QTest::Press, focus(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        } else if (r < 57) {
            QTest::keyClick(focus(), Qt::Key_Tab);
        } else if (r < 61) {
            QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (r < 64) {
            QTest::keyClick(focus(), Qt::Key_Return);
        } else if (r < 72) {
            QTest::keyClick(focus(), Qt::Key_Backspace);
        } else if (r < 78) {
            QTest::mouseClick(button, Qt::LeftButton);
            ++presses;
            for (QLineEdit* box : results) {
                const std::string text = platform::FromQString(box->text());
                ASSERT_TRUE(text.empty() || RealToText(TextToReal(text)) == text) << text;
            }
        } else if (r < 80) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint((next() % 2) == 0 ? 10 : 120, bar->height() / 2));
        } else if (r < 82) {
            about->HelpForm->ForceClose();
            licence->HelpForm->ForceClose();
            QApplication::setActiveWindow(window);
        } else if (r < 83) {
            QTest::mouseClick(site, Qt::LeftButton);
        } else if (r < 90) {
            grades->setFocus();
            QTest::keyClick(grades, (next() % 3) == 0 ? Qt::Key_Up : Qt::Key_Down);
        } else {
            QLineEdit* box = inputs[next() % inputs.size()];
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(static_cast<int>(next() % 50), 10));
        }
        if (i % 16 == 0) QApplication::processEvents();  // posted grade notifications
        for (QLineEdit* box : inputs) {
            const std::string text = platform::FromQString(box->text());
            ASSERT_TRUE(IsRealNumber(text) || IsUnfinishedRealNumber(text)) << "event " << i << ": «" << text << "»";
        }
        for (const auto& shown : boxes.boxes) ASSERT_EQ(shown.caption, Cp("ОШИБКА!!!"));
    }
    std::cout << "monkey: " << Events << " events, " << presses << " presses, " << boxes.boxes.size()
              << " error boxes, " << desktop.opened.size() << " site opens\n";
    EXPECT_GT(presses, 0);
}

}  // namespace
}  // namespace elvix
