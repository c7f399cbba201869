// The whole program in-process: the button, the formulas and the boxes.
#include "app/CopyCalculation.h"
#include "app/MainWindow.h"
#include "batch/Batch.h"
#include "platform/Application.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "schemas/windowed/InputGroup.h"
#include "schemas/windowed/ResultsGroup.h"
#include "schemas/Calculation.h"
#include "support/Fixtures.h"
#include "support/Oracle.h"
#include "support/Program.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace elvix {
namespace {

namespace qt = platform::qt;

using test::MessageBoxRecorder;

// The oracle's results for the window's initial values, as the boxes show
// them.
const std::vector<QString> Defaults = [] {
    std::vector<QString> texts;
    for (double v : test::Results({})) texts.push_back(QString::fromStdString(RealToText(v)));
    return texts;
}();

// The started program; boxes are recorded, not shown.
class Program : public ::testing::Test, public test::Program {
protected:
    MessageBoxRecorder boxes;
};

TEST_F(Program, StartsWithTheDefaultTextsAndZeros) {
    const std::vector<std::pair<QString, QString>> fields = {
        {"BoxPressure", "0.2"},          {"BoxDiameter", "200"},  {"BoxYield", "206"},
        {"BoxTensile", "343"},           {"BoxMaterial", "1.15"}, {"BoxPipeCorrection", "1"},
        {"BoxFittingCorrection", "1.4"}, {"BoxImportance", "1"},  {"BoxWorking", "0.55"},
        {"BoxPipeFitting", "1.3"},       {"BoxCapacity", "1"},    {"BoxLoad", "1.1"}};
    for (const auto& [name, text] : fields) EXPECT_EQ(Box(name)->text(), text) << name.toStdString();
    for (const QString& text : Results()) EXPECT_EQ(text, QStringLiteral("0"));
    auto* input = qt::Widget(schema->MainForm->Window())->findChild<QWidget*>(QStringLiteral("InputBox"));
    auto* results = qt::Widget(schema->MainForm->Window())->findChild<QWidget*>(QStringLiteral("ResultsBox"));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(InputGroup()->InputBox->Caption, Cp("Исходные данные"));
    EXPECT_EQ(input->geometry(), QRect(10, 5, 375, 482));
    EXPECT_EQ(static_cast<TClassChildGroupBox_19747D8*>(schema->ResultsHost->ChildSchema())->ResultsBox->Caption,
              Cp("Результат расчета"));
    EXPECT_EQ(results->geometry(), QRect(5, 530, 375, 195));
    EXPECT_EQ(Box("BoxPressure")->geometry(), QRect(255, 23, 50, 20));
    EXPECT_EQ(Box("BoxPressure")->palette().color(QPalette::Base), QColor(192, 220, 192));
    EXPECT_EQ(Box("BoxRu")->palette().color(QPalette::Base), QColor(166, 202, 240));
    EXPECT_EQ(Box("BoxRu")->cursor().shape(), Qt::IBeamCursor);
    // The caption of the capacity row keeps its trailing blank.
    bool found = false;
    for (auto* label : input->findChildren<QLabel*>())
        found |= label->text() == QString::fromUtf8("Коэффициент несущей способности для труб, заглушек и переходов ");
    EXPECT_TRUE(found);
}

// Both group boxes are white inside, as their colour says, and their
// captions sit on the frame's top line, interrupting it.
TEST_F(Program, GroupBoxesAreTheirColourWithTheCaptionOnTheFrame) {
    for (const char* name : {"InputBox", "ResultsBox"}) {
        SCOPED_TRACE(name);
        auto* box = qt::Widget(schema->MainForm->Window())->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        const QImage image = box->grab().toImage();
        const QRgb white = qRgb(255, 255, 255);
        const QRgb frame = box->palette().color(QPalette::Dark).rgb();
        const int w = image.width(), h = image.height();
        // Inside: white where no control stands (the right edge's margin).
        EXPECT_EQ(image.pixel(w - 5, h - 5), white);
        EXPECT_EQ(image.pixel(w - 5, h / 2), white);
        // The frame's top line: find it at the right end, where no caption is.
        int line = -1;
        for (int y = 0; y < 20 && line < 0; ++y)
            if (image.pixel(w - 10, y) == frame) line = y;
        ASSERT_GT(line, 0);
        EXPECT_EQ(image.pixel(3, line), frame);  // left of the caption
        // The caption's letters stand above and below that line.
        bool above = false, below = false, onLine = false;
        for (int x = 10; x < 60; ++x) {
            for (int y = 0; y < line; ++y) above |= image.pixel(x, y) != white;
            for (int y = line + 1; y < line + 8; ++y) below |= image.pixel(x, y) != white;
            onLine |= image.pixel(x, line) == frame;
        }
        EXPECT_TRUE(above);
        EXPECT_TRUE(below);
        EXPECT_FALSE(onLine);  // interrupted under the caption
    }
}

TEST_F(Program, OnePressShowsTheFiveResultsAndASecondTheSame) {
    Press();
    EXPECT_EQ(Results(), Defaults);
    Press();
    EXPECT_EQ(Results(), Defaults);
    EXPECT_TRUE(boxes.boxes.empty());
}

// A press that gives the figures the boxes already show leaves them alone:
// they are not set again, so not repainted, and a selection in one ends as
// a new figure would end it. New figures are painted.
TEST_F(Program, AnUnchangedResultBoxIsNotPaintedAgain) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    Press();
    QApplication::processEvents();
    QLineEdit* thickness = Box(QStringLiteral("BoxThickness"));
    thickness->installEventFilter(&counter);
    counter.paints = 0;
    Press();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(Results(), Defaults);
    thickness->setSelection(2, 4);
    const int caret = thickness->cursorPosition();
    Press();
    EXPECT_FALSE(thickness->hasSelectedText());
    EXPECT_EQ(thickness->cursorPosition(), caret);
    Type("BoxPressure", "0.6");
    Press();
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    thickness->removeEventFilter(&counter);
}

TEST_F(Program, TypedInputsAndATypedResultBox) {
    Type("BoxPressure", "0.6");
    Type("BoxDiameter", "500");
    Type("BoxTensile", "441");
    Type("BoxRu", "123");
    Press();
    const auto expected = test::Results({.p = 0.6, .d = 500, .t = 441});
    const auto shown = Results();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shown[i].toDouble(), expected[i], std::abs(expected[i]) * 1e-14) << i;
        EXPECT_LE(shown[i].size(), 17) << shown[i].toStdString();
    }
    EXPECT_EQ(shown[0], QStringLiteral("383.478260869565"));
}

TEST_F(Program, FailuresShowOneBoxAndNoStaleNumber) {
    Press();
    Type("BoxCapacity", "0");
    Press();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Cp("Проверьте правильность исходных данных!"));
    EXPECT_EQ(boxes.boxes[0].caption, Cp("ОШИБКА!!!"));
    EXPECT_EQ(Results(), (std::vector<QString>{Defaults[0], Defaults[1], Defaults[2], Defaults[3], ""}));

    Type("BoxCapacity", "1");
    Type("BoxPipeCorrection", "0");
    Press();
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(Results(), (std::vector<QString>{"", "", "", "", ""}));

    Type("BoxPipeCorrection", "1");
    Press();
    EXPECT_EQ(Results(), Defaults);
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST_F(Program, AnUnfinishedFieldCountsAsZero) {
    Type("BoxPressure", "-");
    EXPECT_EQ(Box("BoxPressure")->text(), QStringLiteral("-"));
    Press();
    EXPECT_EQ(Results()[4], QStringLiteral("0"));
    Type("BoxPressure", "1e400");  // passes the check, but no double holds it
    Press();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(Results()[4], QString());
}

// The whole calculation goes to the clipboard as lines of caption, value
// and unit: by Ctrl+Shift+C anywhere in the window, and by the result
// boxes' context menu.
TEST_F(Program, CopiesTheWholeCalculation) {
    const char* const inputs =
        "Расчетное давление\t0.6\tМПа\n"
        "Внутренний диаметр трубопровода\t200\tмм\n"
        "%s"
        "Предел текучести материала труб\t%s\tН/мм2\n"
        "Временное сопротивление материала труб\t%s\tН/мм2\n"
        "Коэффициент надежности по материалу\t1.15\t\n"
        "Поправочный коэффициент надежности по материалу труб\t1\t\n"
        "Поправочный коэффициент надежности по материалу соединительных деталей\t1.4\t\n"
        "Коэффициент надежности по значению\t1\t\n"
        "Коэффициент условий работы трубопровода\t0.55\t\n"
        "Коэффициент надежности для труб и соединительных деталей\t1.3\t\n"
        "Коэффициент несущей способности для труб, заглушек и переходов\t%s\t\n"
        "Коэффициент надежности по нагрузке\t1.1\t\n";
    auto expected = [&](const char* grade, const char* yield, const char* tensile, const char* capacity,
                        const std::vector<QString>& results) {
        QString text = QString::asprintf(inputs, grade, yield, tensile, capacity);
        const char* const captions[] = {"Временное сопротивление Ru", "Предел текучести Ry",
                                        "Временное сопротивление R с поправочными коэффициентами", "Критерий",
                                        "Расчетная минимальная толщина стенки трубы"};
        const char* const units[] = {"Н/мм2", "Н/мм2", "Н/мм2", "", "мм"};
        for (std::size_t i = 0; i < 5; ++i)
            text += QString::fromUtf8(captions[i]) + '\t' + results[i] + '\t' + QString::fromUtf8(units[i]) + '\n';
        return text;
    };
    QWidget* window = qt::Widget(schema->MainForm->Window());
    QApplication::setActiveWindow(window);
    Type("BoxPressure", "0.6");
    // Before any calculation the boxes show 0, but nothing was calculated:
    // the copy has no figures to give.
    EXPECT_EQ(Utf8FromCp1251(CalculationText(*schema, '.')),
              expected("", "206", "343", "1", std::vector<QString>(5)).toStdString());
    Press();
    QApplication::clipboard()->clear();
    QTest::keyClick(Box("BoxDiameter"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), expected("", "206", "343", "1", Results()));
    // The full figures, not what the box shows.
    const auto full = test::Results({.p = 0.6});
    for (std::size_t i = 0; i < full.size(); ++i) EXPECT_EQ(Results()[i].toStdString(), RealToText(full[i]));

    // A picked grade has its line; a failed result is an empty value; the
    // desktop's decimal comma is used where it has one.
    auto* grade = window->findChild<QComboBox*>(QStringLiteral("GradeSelector"));
    grade->showPopup();  // 35, picked with the mouse
    QAbstractItemView* list = grade->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QApplication::processEvents();
    Type("BoxCapacity", "0");
    Press();
    std::vector<QString> results = Results();
    EXPECT_EQ(results[4], QString());
    QString text = expected("Марка стали\t35\t\n", Grades[2].yield, Grades[2].tensile, "0", results);
    EXPECT_EQ(Utf8FromCp1251(CalculationText(*schema, '.')), text.toStdString());
    EXPECT_EQ(Utf8FromCp1251(CalculationText(*schema, ',')), text.replace('.', ',').toStdString());

    // The result boxes' context menu has the item.
    QApplication::clipboard()->clear();
    QLineEdit* ru = Box("BoxRu");
    emit ru->customContextMenuRequested(QPoint(5, 5));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("CopyCalculation"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QString::fromUtf8("Копировать расчет"));
    // After the standard items and a separator, and before the item that
    // saves the calculation.
    std::unique_ptr<QMenu> standard(ru->createStandardContextMenu());
    ASSERT_EQ(menu->actions().size(), standard->actions().size() + 3);
    EXPECT_EQ(menu->actions()[menu->actions().size() - 2], copy);
    EXPECT_EQ(menu->actions().back()->objectName(), QStringLiteral("SaveCalculation"));
    EXPECT_EQ(menu->actions().back()->text(), QString::fromUtf8("Сохранить расчет…"));
    copy->trigger();
    menu->close();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QString::fromUtf8("Расчетное давление\t0.6\tМПа\n")));
}

// The same inputs typed into the window and given as a table row to the
// batch companion (in the ";" dialect with decimal commas, as a Russian
// spreadsheet writes it) give the same five texts.
TEST_F(Program, TheWindowAndTheBatchProgramShowTheSameTexts) {
    const std::vector<std::vector<const char*>> sets = {
        {"0.2", "200", "206", "343", "1.15", "1", "1.4", "1", "0.55", "1.3", "1", "1.1"},
        {"1.2", "720", "245", "412", "1.1", "1.05", "1.3", "1.1", "0.75", "1.2", "1.15", "1.2"},
        {"1e300", "1e3", "245", "618", "1.15", "1", "1.4", "1", "0.55", "1.3", "1", "1e300"},  // formula 5 fails
        {"0.35", "2 e 2", "206", "343", "1.15", "1", "1.4", "1", "0.55", "1.3", "1", "1.1"},
    };
    std::string header;
    for (const TInputRow& row : Inputs) header += std::string(header.empty() ? "" : ";") + row.column;
    for (const auto& set : sets) {
        SCOPED_TRACE(set[0] + std::string(" ") + set[1]);
        std::string line;
        for (std::size_t i = 0; i < InputCount; ++i) {
            Type(Inputs[i].field, QString::fromLatin1(set[i]));
            std::string cell = set[i];
            std::replace(cell.begin(), cell.end(), '.', ',');
            line += (i == 0 ? "" : ";") + cell;
        }
        Press();
        const auto window = Results();

        batch::TMemorySource in(header + "\n" + line + "\n");
        batch::TMemorySink out;
        std::ostringstream err;
        batch::RunBatch(in, out, err);
        std::vector<std::string> fields;
        std::stringstream row(out.bytes.substr(out.bytes.find("\r\n") + 2));
        for (std::string f; std::getline(row, f, ';');) fields.push_back(f);
        ASSERT_EQ(fields.size(), InputCount + 6) << out.bytes;
        for (std::size_t i = 0; i < 5; ++i) {
            std::string text = window[i].toStdString();
            std::replace(text.begin(), text.end(), '.', ',');
            EXPECT_EQ(fields[InputCount + i], text) << i;
        }
    }
}

// Where they differ on purpose: a value that is not greater than zero. The
// window computes what the formulas give (as it always has); a table row
// gets no results and a status, since a table is not looked at row by row.
TEST_F(Program, AZeroYieldIsComputedInTheWindowAndRefusedInATable) {
    Type(Inputs[Yield].field, QStringLiteral("0"));
    Press();
    EXPECT_FALSE(Results()[ResultThickness].isEmpty());
    batch::TMemorySource in("pressure,diameter,yield,tensile\n0.2,200,0,343\n");
    batch::TMemorySink out;
    std::ostringstream err;
    EXPECT_EQ(batch::RunBatch(in, out, err), batch::ExitSomeStatus);
    EXPECT_TRUE(out.bytes.ends_with(",,,,,,yield: «0» — должно быть больше нуля\r\n")) << out.bytes;
}

}  // namespace
}  // namespace elvix
