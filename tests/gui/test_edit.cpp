// The edit box's filter with undo, PutText, the label's size and the
// panel's painting, driven by real key events and read back from pixels.
#include "elements/windowed/elEdit.h"
#include "elements/windowed/elLabel.h"
#include "elements/windowed/elMainForm.h"
#include "elements/windowed/elPanel.h"
#include "platform/Application.h"
#include "platform/qt/QtWindow.h"
#include "support/Fixtures.h"
#include "support/Program.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace elvix {
namespace {

namespace qt = platform::qt;

// A form with one edit box, as the input group makes them.
class EditBox : public ::testing::Test {
protected:
    void SetUp() override {
        edit = std::make_unique<TELEdit>(small.Client());
        edit->Left = 10;
        edit->Top = 10;
        edit->Width = 50;
        edit->Height = 20;
        edit->Color = 0xC0DCC0;
        edit->EdgeStyle = 0;
        edit->Cursor = 19;
        edit->Text = "200";
        edit->Init();
        small.form->StartProgram();
        box = static_cast<QLineEdit*>(qt::Widget(edit->Control()));
        box->setFocus();
    }
    TData Value() {
        TData v;
        edit->Value(v, 0);
        return v;
    }

    test::SmallForm small{200, 100};
    std::unique_ptr<TELEdit> edit;
    QLineEdit* box = nullptr;
};

TEST_F(EditBox, InitPutsTheText) { EXPECT_EQ(box->text(), QStringLiteral("200")); }

TEST_F(EditBox, TypingKeepsNumbersAndUnfinishedNumbersAndUndoesTheRest) {
    const struct {
        const char* name;
        QString start;  // put in with select-all and typing
        QString typed;  // typed at the end afterwards
        QString shown;  // the text afterwards
        int caret;
        bool hasValue;
        double value;
    } rows[] = {
        {"comma_is_the_point", "0", ",6", "0.6", 3, true, 0.6},
        {"keypad_style_comma_then_digits", "", "1,25", "1.25", 4, true, 1.25},
        {"second_separator_undone", "1.25", ",", "1.25", 4, true, 1.25},
        {"comma_in_the_exponent_undone", "1e", ",", "1", 1, true, 1},  // back to the last good «1»
        {"blanks_in_the_exponent", "2", " e 3", "2 e 3", 5, true, 2000},
        {"blank_after_the_exponent_sign", "1e-", " 3", "1e- 3", 5, true, 0.001},
        {"exponent_unfinished", "200", "E", "200E", 4, false, 0},
        {"exponent_complete", "200", "E3", "200E3", 5, true, 200000},
        {"trailing_blank_passes", "5", " ", "5 ", 2, true, 5},
        {"blank_after_exponent_undone", "1e5", " ", "1e5", 3, true, 100000},
        {"second_point_undone", "5.", ".", "5.", 2, true, 5},
        {"minus_point_unfinished", "-", ".", "-.", 2, false, 0},
        {"minus_point_five", "-.", "5", "-.5", 3, true, -0.5},
        {"letter_undone", "12", "x", "12", 2, true, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, row.start);
        box->end(false);
        QTest::keyClicks(box, row.typed);
        EXPECT_EQ(box->text(), row.shown);
        EXPECT_EQ(box->cursorPosition(), row.caret);
        const TData v = Value();
        EXPECT_EQ(v.Kind, row.hasValue ? dkReal : dkNULL);
        if (row.hasValue) {
            EXPECT_EQ(v.RealValue, row.value);
        }
    }
}

TEST_F(EditBox, UndoPutsTheCaretBackWhereTheLastGoodTextHadIt) {
    box->selectAll();
    QTest::keyClicks(box, "1234");
    box->setCursorPosition(2);
    QTest::keyClicks(box, "5");  // «12534», caret 3
    ASSERT_EQ(box->text(), QStringLiteral("12534"));
    QTest::keyClicks(box, "x");  // undone
    EXPECT_EQ(box->text(), QStringLiteral("12534"));
    EXPECT_EQ(box->cursorPosition(), 3);
}

// The comma of a Russian keyboard's number pad is the point; so is one that
// arrives by pasting, and the box's own undo still works on a typed one.
TEST_F(EditBox, ACommaFromTheKeypadOrThePasteIsThePoint) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_0, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(box->text(), QStringLiteral("0.6"));
    EXPECT_EQ(Value().RealValue, 0.6);
    // Typed as a key, the point is part of the box's own undo history.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("200"));

    const struct {
        const char* name;
        QString pasted, shown;
        bool hasValue;
        double value;
    } rows[] = {
        {"comma", "1,25", "1.25", true, 1.25},
        {"comma_and_exponent", "2,5e-2", "2.5e-2", true, 0.025},
        {"two_separators", "1,2,3", "0.6", true, 0.6},  // undone to the last good text
        {"thousands_and_point", "1,500.5", "0.6", true, 0.6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        box->setText(QStringLiteral("0.6"));
        box->selectAll();
        QApplication::clipboard()->setText(row.pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), row.shown);
        const TData v = Value();
        ASSERT_EQ(v.Kind, row.hasValue ? dkReal : dkNULL);
        EXPECT_EQ(v.RealValue, row.value);
    }
}

// Every way of pasting goes through the box's owner: the context menu's
// item and the middle button's selection as the paste key; each takes
// a copied cell's figure and refuses a text that is no number with a note.
TEST_F(EditBox, EveryWayOfPastingGoesThroughTheCheck) {
    auto viaMenu = [&] {
        std::unique_ptr<QMenu> menu(qt::StandardMenu(box));
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        paste->trigger();
    };
    auto viaMiddleButton = [&] {
        if (!QApplication::clipboard()->supportsSelection()) {
            qt::PasteInto(box, QApplication::clipboard()->text());  // the path the button takes
            return;
        }
        QApplication::clipboard()->setText(QApplication::clipboard()->text(), QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton);
    };
    // (A drop goes the same way; the toolkit delivers one only during a
    // real drag, which the offscreen platform cannot make.)
    const std::pair<const char*, std::function<void()>> ways[] = {{"menu", viaMenu},
                                                                  {"middle_button", viaMiddleButton}};
    for (const auto& [name, paste] : ways) {
        SCOPED_TRACE(name);
        box->setText(QStringLiteral("200"));
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8("1\u00A0020\n"));
        paste();
        EXPECT_EQ(box->text(), QStringLiteral("1020"));
        EXPECT_EQ(qt::NoteOf(box), QString());
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8("530 мм"));
        paste();
        EXPECT_EQ(box->text(), QStringLiteral("1020"));
        EXPECT_EQ(qt::NoteOf(box), QString::fromUtf8("Вставленный текст — не число"));
        QTest::keyClick(box, Qt::Key_End);
        EXPECT_EQ(qt::NoteOf(box), QString());
    }
}

// A comma that comes in no key's way (an input method's text, a drop) is
// the decimal point too, and the caret stays after what came in.
TEST_F(EditBox, ACommaPutInIsAPointAndTheCaretStays) {
    box->setText(QStringLiteral("12"));
    box->setCursorPosition(1);
    box->insert(QStringLiteral(",5"));
    EXPECT_EQ(box->text(), QStringLiteral("1.52"));
    EXPECT_EQ(box->cursorPosition(), 3);
}

// An exponent beyond any double is the calculation error of «1e400», not a
// wrapped-around small number.
TEST_F(EditBox, AHugeExponentOverflowsInsteadOfWrapping) {
    box->selectAll();
    QTest::keyClicks(box, "1e4294967297");
    EXPECT_EQ(box->text(), QStringLiteral("1e4294967297"));
    EXPECT_THROW(Value(), EConvertOverflow);
    box->selectAll();
    QTest::keyClicks(box, "1e-4294967297");
    EXPECT_EQ(Value().RealValue, 0);
}

TEST_F(EditBox, AFirstBadChangeGoesBackToTheInitialText) {
    box->setCursorPosition(0);
    QTest::keyClicks(box, " ");  // « 200» fails and cannot be finished
    EXPECT_EQ(box->text(), QStringLiteral("200"));
}

TEST_F(EditBox, AnEmptyBoxIsNull) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(Value().Kind, dkNULL);
    QTest::keyClicks(box, "42");
    EXPECT_EQ(Value().RealValue, 42);
}

TEST_F(EditBox, PutTextKeepsTheCaret) {
    box->setCursorPosition(1);
    TData v = test::Real(298.2608695652174);
    edit->PutText(v, 0);
    EXPECT_EQ(box->text(), QStringLiteral("298.260869565217"));
    EXPECT_EQ(box->cursorPosition(), 1);
    test::Source source(TData{});
    edit->TextSource = source.Link();
    TData ignored = test::Int(5);
    edit->PutText(ignored, 0);  // the source's NULL: the empty text
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST_F(EditBox, EnterChangesNothing) {
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("200"));
}

TEST(Label, AutoSizeTakesTheCaptionSizePlusOne) {
    test::SmallForm small;
    TELLabel label(small.Client());
    label.Left = 15;
    label.Top = 25;
    label.Width = 5;
    label.Height = 5;
    label.AutoSize = true;
    label.Caption = Cp("Расчетное давление & Co");
    label.Init();
    auto* control = static_cast<QLabel*>(qt::Widget(label.Control()));
    const QSize text = QFontMetrics(control->font()).size(Qt::TextSingleLine, control->text());
    EXPECT_EQ(control->geometry(), QRect(15, 25, text.width() + 1, text.height() + 1));
    EXPECT_EQ(control->text(), QString::fromUtf8("Расчетное давление & Co"));
    EXPECT_TRUE(control->wordWrap());
}

TEST(Panel, PaintsItsRingsFromTheColourMix) {
    test::SmallForm small;
    EXPECT_EQ(MixColors(0xFFFFFF, 0xF0F0F0), 0xF7F7F7u);
    EXPECT_EQ(MixColors(0x000000, 0xF0F0F0), 0x787878u);
    // The separator's border of one pixel, and none.
    for (const int border : {1, 0}) {
        SCOPED_TRACE(border);
        TELPanel panel(small.Client());
        panel.Width = 40;
        panel.Height = 10;
        panel.Color = 0x102030;
        panel.BorderWidth = static_cast<std::uint16_t>(border);
        panel.Init();
        const QImage img = qt::Widget(panel.Control())->grab().toImage();
        const QColor face(0x30, 0x20, 0x10);
        const QColor light(0x97, 0x8f, 0x87);  // (0xFFFFFF >> 1 & 0x7F7F7F) + (0x102030 >> 1 & 0x7F7F7F)
        const QColor dark(0x18, 0x10, 0x08);
        const int b = border;  // the bevel ring lies inside the border rings
        if (b > 0) {
            EXPECT_EQ(img.pixelColor(0, 5), face);  // border ring
        }
        EXPECT_EQ(img.pixelColor(b, 5), light);      // left edge of the raised ring
        EXPECT_EQ(img.pixelColor(20, b), light);     // top edge
        EXPECT_EQ(img.pixelColor(39 - b, 5), dark);  // right edge
        EXPECT_EQ(img.pixelColor(20, 9 - b), dark);  // bottom edge
        EXPECT_EQ(img.pixelColor(20, 5), face);      // the fill
    }
}

}  // namespace
}  // namespace elvix
