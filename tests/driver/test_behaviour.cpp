// The window's behaviour, the same tests against either backend through the
// test driver: the press, the comma, the undo of a letter, the grade row and
// the copy of a calculation.
#include "driver/Behaviour.h"
#include "platform/Application.h"
#include "platform/Window.h"
#include "schemas/CalculationNote.h"
#include "support/Fixtures.h"
#include "values/Cp1251.h"
#include "values/Share.h"
#include "values/Trace.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace elvix {
namespace {

TEST_F(Behaviour, APressShowsTheFiveResults) {
    EXPECT_EQ(Results(), (std::array<std::string, 5>{"0", "0", "0", "0", "0"}));
    Press();
    ExpectResults({});
}

// A click on the button does what the press trace of the map shows (the
// developer tool presses through the button element, the driver through the
// backend's window): the same hops, nothing before, nothing after.
TEST_F(Behaviour, AClickTracesThePressTheMapShows) {
    std::vector<std::string> clicked, pressed;
    StartTrace([&](const std::string& line) { clicked.push_back(line); });
    Press();
    StopTrace();
    StartTrace([&](const std::string& line) { pressed.push_back(line); });
    schema->CalcButton->Click();
    StopTrace();
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(clicked, pressed);
    EXPECT_EQ(pressed.front(), "Main.CalcButton.OnClick \xE2\x86\x92 CalcHub.Distribute");
}

TEST_F(Behaviour, TypedInputsWithACommaAndAnExponent) {
    driver->Type("BoxPressure", "0,6");
    driver->Type("BoxDiameter", "5 e 2");
    driver->Type("BoxLoad", "1,2");
    EXPECT_EQ(driver->Text("BoxPressure"), "0.6");
    Press();
    test::Inputs in;
    in.p = 0.6;
    in.d = 500;
    in.load = 1.2;
    ExpectResults(in);
}

// A character that is no part of a number is undone, whatever it looks
// like: full-width digits are not taken for digits.
TEST_F(Behaviour, ALetterIsUndone) {
    driver->Type("BoxPressure", "12x");
    EXPECT_EQ(driver->Text("BoxPressure"), "12");
    driver->Type("BoxPressure", "\uFF11\uFF12");
    EXPECT_EQ(driver->Text("BoxPressure"), "12");
}

// A paste from a spreadsheet goes in as the number it shows, on either
// desktop, or is refused where the user sees it: the box keeps its text,
// a note says why, and the next key takes the note away. The calculation
// runs on what the box shows.
TEST_F(Behaviour, APasteIsTheNumberItShowsOrRefusedWithANote) {
    const bool commaDesktop = platform::DesktopDecimalMark() == ',';
    const struct {
        const char* name;
        std::string pasted, shown;  // shown: the diameter's text afterwards
        bool note;
    } rows[] = {
        {"a_copied_cell", "530\n", "530", false},
        {"a_copied_cell_with_cr_lf", "530\r\n", "530", false},
        {"blanks_around", " 530 ", "530", false},
        {"blank_groups", "1 020", "1020", false},
        {"no_break_groups_and_a_decimal_comma", "1\u00A0020,5", "1020.5", false},
        {"narrow_no_break_groups", "1\u202F020", "1020", false},
        {"minus_sign", "\u22120,6", "-0.6", false},
        {"decimal_comma", "0,55", "0.55", false},
        {"comma_before_three_digits", "1,020", commaDesktop ? "1.020" : "200", !commaDesktop},
        {"a_unit", "530 мм", "200", true},
        {"groups_that_are_none", "10 20", "200", true},
        {"a_word", "diameter", "200", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        driver->Type("BoxDiameter", "200");
        driver->Paste("BoxDiameter", row.pasted);
        EXPECT_EQ(driver->Text("BoxDiameter"), row.shown);
        EXPECT_EQ(driver->Note("BoxDiameter").empty(), !row.note) << driver->Note("BoxDiameter");
        if (row.note) {
            EXPECT_EQ(driver->Note("BoxDiameter").rfind("Вставлен", 0), 0u) << driver->Note("BoxDiameter");
        }
    }
    // A paste into the middle: its comma made a point, the caret after
    // what was pasted.
    driver->Type("BoxDiameter", "12");
    driver->Select("BoxDiameter", 1, 1);
    driver->Paste("BoxDiameter", ",5", false);
    EXPECT_EQ(driver->Text("BoxDiameter"), "1.52");
    EXPECT_EQ(driver->Selection("BoxDiameter"), (std::array<int, 2>{3, 3}));
    // The note goes at the next key.
    driver->Paste("BoxDiameter", "530 мм");
    ASSERT_FALSE(driver->Note("BoxDiameter").empty());
    driver->Type("BoxDiameter", "5");
    EXPECT_EQ(driver->Note("BoxDiameter"), "");
    // The calculation uses the pasted figure, not the one before.
    driver->Paste("BoxDiameter", "1\u00A0020\r\n");
    Press();
    test::Inputs in;
    in.d = 1020;
    ExpectResults(in);
}

// A blank typed between digits starts a digit group: «1 020» is 1020, and a
// box never shows a text that reads as another number than it shows.
TEST_F(Behaviour, TypedDigitGroupsAreOneNumber) {
    const struct {
        const char* typed;
        const char* shown;
    } rows[] = {
        {"1 020", "1 020"},    {"12 345.5", "12 345.5"}, {"1 0200", "1 020"},  // a fourth digit in a group is undone
        {"1234 567", "1234 "},  // a first group of four is no group: the digits after are undone
        {"5 e 2", "5 e 2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        driver->Type("BoxDiameter", row.typed);
        EXPECT_EQ(driver->Text("BoxDiameter"), row.shown);
    }
    driver->Type("BoxDiameter", "1 020");
    Press();
    test::Inputs in;
    in.d = 1020;
    ExpectResults(in);
}

// The result boxes show computed figures only: nothing typed or pasted
// goes in, and their text can still be selected and copied.
TEST_F(Behaviour, ResultBoxesTakeNoTypingOrPaste) {
    Press();
    const auto before = Results();
    driver->Type("BoxRu", "999");
    driver->Paste("BoxThickness", "0.1");
    EXPECT_EQ(Results(), before);
    EXPECT_EQ(driver->Note("BoxThickness"), "");
    // Each shows the start of its figure after the keyboard passed it, and
    // after a new calculation.
    driver->Focus("BoxRy");
    for (int i = 0; i < 5; ++i) driver->Tab(false);
    for (const char* box : {"BoxRu", "BoxRy", "BoxR", "BoxCriterion", "BoxThickness"})
        EXPECT_EQ(driver->FirstShownCharacter(box), 0) << box;
    Press();
    for (const char* box : {"BoxRu", "BoxRy", "BoxR", "BoxCriterion", "BoxThickness"})
        EXPECT_EQ(driver->FirstShownCharacter(box), 0) << box;
    driver->Focus("BoxRu");
    driver->CopyShortcut();
    std::string figure = before[0];
    std::replace(figure.begin(), figure.end(), '.', platform::DesktopDecimalMark());
    EXPECT_NE(driver->Clipboard().find("\t" + figure + "\t"), std::string::npos) << driver->Clipboard();
}

// The copied calculation names a grade only while both strengths are the
// grade's own; a strength typed afterwards makes them typed strengths.
TEST_F(Behaviour, TheCopyNamesAGradeOnlyWithItsOwnStrengths) {
    auto gradeLine = [&] {
        driver->CopyShortcut();
        std::istringstream lines(driver->Clipboard());
        for (std::string row; std::getline(lines, row);) {
            if (!row.empty() && row.back() == '\r') row.pop_back();
            if (row.rfind("Марка стали\t", 0) == 0) return row;
        }
        return std::string();
    };
    EXPECT_EQ(gradeLine(), "");                    // no grade picked
    driver->PickWithKeyboard("GradeSelector", 1);  // 20
    driver->Process();
    EXPECT_EQ(gradeLine(), "Марка стали\t20\t");
    driver->Type("BoxYield", "300");
    EXPECT_EQ(gradeLine(), "Марка стали\tпрочности введены\t");
    EXPECT_EQ(driver->Text("GradeSelector"), "20");  // the list itself is as it was
    driver->Type("BoxYield", "245.0");
    EXPECT_EQ(gradeLine(), "Марка стали\t20\t");
}

// Ctrl+S and the result boxes' «Сохранить расчет…» save the note of a fresh
// calculation of what the fields show (the window shows it too): the note
// the note's maker makes from those inputs, byte for byte, on either
// backend, under a Cyrillic name. A cancelled dialog writes nothing; a
// folder that cannot take the file is a message box naming it.
TEST_F(Behaviour, SavingWritesTheNoteOfWhatTheFieldsShow) {
    namespace fs = std::filesystem;
    auto path = [](const std::string& utf8) {
        return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    };
    auto utf8 = [](const fs::path& p) {
        const std::u8string text = p.u8string();
        return std::string(reinterpret_cast<const char*>(text.data()), text.size());
    };
    auto read = [&](const std::string& file) {
        std::ifstream in(path(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const fs::path folder = fs::temp_directory_path() / ("note-" + std::to_string(std::time(nullptr)));
    fs::create_directories(folder);
    const std::string file = utf8(folder / path("Расчет.rtf"));
    test::SaveDialogStandIn dialog(file);
    test::MessageBoxRecorder boxes;
    TNoteInputs note;
    for (std::size_t i = 0; i < InputCount; ++i) note.values[i] = TextToReal(Inputs[i].initial);
    const TNoteStyle style{NoteDate(std::time(nullptr)), platform::DesktopDecimalMark()};

    driver->Type("BoxPressure", "0.3");  // typed, not pressed
    driver->SaveShortcut();
    driver->Process();
    test::Inputs in;
    in.p = 0.3;
    ExpectResults(in);
    note.values[Pressure] = 0.3;
    EXPECT_EQ(read(file), CalculationNote(note, style));
    ASSERT_EQ(dialog.asked.size(), 1u);
    const std::string suggested = dialog.asked[0];
    EXPECT_EQ(suggested.rfind(platform::DocumentsFolder(), 0), 0u) << suggested;
    EXPECT_TRUE(suggested.ends_with("Расчет на прочность " + NoteFileDate(std::time(nullptr)) + ".rtf")) << suggested;

    // The context item, with a grade picked.
    fs::remove(path(file));
    driver->PickWithKeyboard("GradeSelector", 1);  // 20
    driver->Process();
    driver->ContextItem("BoxRu", "SaveCalculation");
    driver->Process();
    note.values[Yield] = 245;
    note.values[Tensile] = 412;
    note.grade = "20";
    note.gradeHolds = true;
    EXPECT_EQ(read(file), CalculationNote(note, style));

    // Cancelled: nothing.
    fs::remove(path(file));
    dialog.answer = "";
    driver->SaveShortcut();
    driver->Process();
    EXPECT_FALSE(fs::exists(path(file)));
    // A folder that is not there: a box naming the file, nothing left.
    dialog.answer = utf8(folder / "missing" / "note.rtf");
    driver->SaveShortcut();
    driver->Process();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("note.rtf"), std::string::npos) << Utf8FromCp1251(boxes.boxes[0].text);
    EXPECT_EQ(boxes.boxes[0].text.rfind(Cp("Расчет не сохранен: "), 0), 0u);
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove_all(folder);
}

TEST_F(Behaviour, AGradeFillsItsStrengths) {
    driver->PickWithKeyboard("GradeSelector", 2);  // 35
    driver->Process();
    EXPECT_EQ(driver->Text("BoxYield"), "294");
    EXPECT_EQ(driver->Text("BoxTensile"), "510");
    Press();
    test::Inputs in;
    in.y = 294;
    in.t = 510;
    ExpectResults(in);
}

TEST_F(Behaviour, TheCopyShortcutPutsTheWholeCalculation) {
    Press();
    driver->CopyShortcut();
    std::istringstream lines(driver->Clipboard());
    std::vector<std::string> rows;
    for (std::string row; std::getline(lines, row);) {
        // Line ends as the desktop's programs take them: CR LF on Windows.
#ifdef _WIN32
        EXPECT_TRUE(!row.empty() && row.back() == '\r') << row;
        if (!row.empty() && row.back() == '\r') row.pop_back();
#endif
        EXPECT_EQ(row.find('\r'), std::string::npos) << row;
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0].substr(0, rows[0].find('\t')), "Расчетное давление");
    const std::string ru = rows[12].substr(rows[12].find('\t') + 1);
    std::string figure = RealToText(test::Results({})[0]);
    // The desktop's decimal mark.
    const std::string withComma = [&] {
        std::string s = figure;
        for (char& c : s)
            if (c == '.') c = ',';
        return s;
    }();
    EXPECT_TRUE(ru.rfind(figure + '\t', 0) == 0 || ru.rfind(withComma + '\t', 0) == 0) << ru;
}

// The menu's first item opens the description, a window the main window
// owns (it stays above it and goes with it).
TEST_F(Behaviour, TheMenuOpensTheDescriptionOwnedByTheMainWindow) {
    EXPECT_FALSE(driver->Shown("AboutForm"));
    driver->ClickAt("MainMenu", 20, 5);
    EXPECT_TRUE(driver->Shown("AboutForm"));
    EXPECT_FALSE(driver->Shown("LicenceForm"));
    EXPECT_EQ(driver->Owner("AboutForm"), "MainForm");
    EXPECT_EQ(driver->Text("AboutForm"), "Помощь");
}

// Closing a help window hides it and leaves the program running; the menu
// brings it back.
TEST_F(Behaviour, AClosedHelpWindowIsHiddenAndComesBack) {
    driver->ClickAt("MainMenu", 20, 5);
    ASSERT_TRUE(driver->Shown("AboutForm"));
    driver->Close("AboutForm");
    EXPECT_FALSE(driver->Shown("AboutForm"));
    EXPECT_TRUE(driver->Shown("MainForm"));
    Press();
    ExpectResults({});
    driver->ClickAt("MainMenu", 20, 5);
    EXPECT_TRUE(driver->Shown("AboutForm"));
}

// A help window the user closed comes back as it was: its size, the part
// of the text it showed, the selection and the text, which stays read-only.
TEST_F(Behaviour, AHiddenHelpWindowComesBackAsItWas) {
    const int licenceItem = platform::MeasureText(FormFont(), Cp("О программе")).width + 20;
    driver->ClickAt("MainMenu", licenceItem, 5);
    ASSERT_TRUE(driver->Shown("LicenceForm"));
    driver->Resize("LicenceForm", 480, 300);
    ASSERT_EQ(driver->ClientSize("LicenceForm"), (std::array<int, 2>{480, 300}));
    driver->Select("LicenceText", 5, 12);
    driver->ScrollTo("LicenceText", 3);
    ASSERT_EQ(driver->FirstLine("LicenceText"), 3);
    const std::string before = driver->Text("LicenceText");
    ASSERT_EQ(before.rfind("ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ", 0), 0u);

    driver->Close("LicenceForm");
    EXPECT_FALSE(driver->Shown("LicenceForm"));
    driver->ClickAt("MainMenu", licenceItem, 5);
    EXPECT_TRUE(driver->Shown("LicenceForm"));
    EXPECT_EQ(driver->ClientSize("LicenceForm"), (std::array<int, 2>{480, 300}));
    EXPECT_EQ(driver->FirstLine("LicenceText"), 3);
    EXPECT_EQ(driver->Selection("LicenceText"), (std::array<int, 2>{5, 12}));
    EXPECT_EQ(driver->Text("LicenceText"), before);
    driver->Type("LicenceText", "x");
    EXPECT_EQ(driver->Text("LicenceText"), before);
}

// The same places and sizes on both desktops, in the layout's pixels.
TEST_F(Behaviour, ControlsHaveTheirPlacesAndSizes) {
    const struct {
        const char* name;
        std::array<int, 4> rect;
    } rows[] = {
        {"InputBox", {10, 5, 375, 482}},     {"ResultsBox", {5, 530, 375, 195}},   {"CalcButton", {10, 495, 145, 25}},
        {"SiteButton", {167, 496, 215, 25}}, {"BoxPressure", {255, 23, 50, 20}},   {"GradeSelector", {255, 90, 70, 21}},
        {"BoxLoad", {255, 445, 50, 20}},     {"BoxThickness", {255, 165, 50, 20}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(driver->Rect(row.name), row.rect);
    }
}

// Tab and Shift+Tab walk the controls in their creation order, and wrap
// round at both ends; the two lookup lists under the grade list, which hold
// nothing for the user to choose, are passed by.
TEST_F(Behaviour, TheTabChainIsTheCreationOrder) {
    const std::vector<std::string> chain = {"BoxPressure",   "BoxDiameter",
                                            "BoxYield",      "BoxTensile",
                                            "BoxMaterial",   "BoxPipeCorrection",
                                            "BoxImportance", "BoxFittingCorrection",
                                            "BoxWorking",    "BoxPipeFitting",
                                            "BoxCapacity",   "BoxLoad",
                                            "GradeSelector", "BoxRy",
                                            "BoxRu",         "BoxR",
                                            "BoxCriterion",  "BoxThickness",
                                            "CalcButton",    "SiteButton"};
    // A box Tab reaches has its whole text selected, so that typing
    // replaces it.
    auto expectAllSelected = [&](const std::string& box) {
        if (box.rfind("Box", 0) != 0) return;
        const int length = static_cast<int>(driver->Text(box).size());
        EXPECT_EQ(driver->Selection(box), (std::array<int, 2>{0, length})) << box;
    };
    // The first Tab after the start goes to the first field.
    driver->Tab(false);
    ASSERT_EQ(driver->Focused(), chain[0]);
    expectAllSelected(chain[0]);
    for (std::size_t i = 1; i <= chain.size(); ++i) {
        driver->Tab(false);
        EXPECT_EQ(driver->Focused(), chain[i % chain.size()]) << i;
        expectAllSelected(chain[i % chain.size()]);
    }
    for (std::size_t i = chain.size(); i-- > 0;) {
        driver->Tab(true);
        EXPECT_EQ(driver->Focused(), chain[i]) << i;
    }
}

// Ctrl+C in a field copies what is selected there, as in any edit box; the
// whole calculation is Ctrl+Shift+C.
TEST_F(Behaviour, CtrlCInAFieldCopiesItsSelection) {
    driver->Type("BoxDiameter", "1234");
    driver->Select("BoxDiameter", 1, 3);
    driver->Key("Ctrl+C");
    EXPECT_EQ(driver->Clipboard(), "23");
}

// The keyboard as desktop users expect it: Enter in a field calculates (the
// form's default button), Enter on a button presses it, F10 or Alt alone
// gives the menu bar the keyboard, the arrows move in it, Enter opens the
// item and Escape goes back to the field, and Escape closes a help window.
TEST_F(Behaviour, TheKeyboardReachesTheCalculationTheMenuAndBack) {
    driver->Type("BoxPressure", "0,6");
    driver->Key("Enter");
    EXPECT_EQ(driver->Text("BoxPressure"), "0.6");
    test::Inputs in;
    in.p = 0.6;
    ExpectResults(in);

    driver->Type("BoxPressure", "0,2");
    driver->Focus("CalcButton");
    driver->Key("Enter");
    ExpectResults({});

    for (const char* menuKey : {"F10", "Alt"}) {
        SCOPED_TRACE(menuKey);
        driver->Focus("BoxDiameter");
        driver->Key(menuKey);
        EXPECT_EQ(driver->Focused(), "MainMenu");
        driver->Key("Escape");
        EXPECT_EQ(driver->Focused(), "BoxDiameter");
        driver->Key(menuKey);
        driver->Key(menuKey);  // the key again goes back too
        EXPECT_EQ(driver->Focused(), "BoxDiameter");
    }
    // The second item, the licence, from the keyboard.
    driver->Key("F10");
    driver->Key("Right");
    driver->Key("Enter");
    EXPECT_TRUE(driver->Shown("LicenceForm"));
    EXPECT_FALSE(driver->Shown("AboutForm"));
    driver->Focus("LicenceText");
    driver->Key("Escape");
    EXPECT_FALSE(driver->Shown("LicenceForm"));
    EXPECT_TRUE(driver->Shown("MainForm"));
    EXPECT_EQ(driver->Focused(), "BoxDiameter");
    // Left from the first item wraps round to the last.
    driver->Key("Alt");
    driver->Key("Left");
    driver->Key("Down");
    EXPECT_TRUE(driver->Shown("LicenceForm"));
}

// In a high-contrast scheme the parts the program draws itself take the
// scheme's colours: the menu bar shows its items (it was one black strip:
// black text on the scheme's black face), and a change of scheme while the
// program runs is painted at once, both ways.
TEST_F(Behaviour, AHighContrastSchemeShowsTheMenuBar) {
    const int normal = driver->ColorCount("MainMenu");
    EXPECT_GT(normal, 1);
    driver->SetHighContrast(true);
    driver->SaveImage("MainForm", "behaviour-high-contrast");
    EXPECT_GT(driver->ColorCount("MainMenu"), 1);
    EXPECT_GT(driver->ColorCount("InputBox"), 1);
    EXPECT_GT(driver->ColorCount("SiteButton"), 1);
    driver->SetHighContrast(false);
    EXPECT_EQ(driver->ColorCount("MainMenu"), normal);
}

// The keyboard focus stays where the user left it when the window comes
// back: after a help window is closed, and after another program had the
// activation.
TEST_F(Behaviour, TheFocusIsKeptOnEveryReturn) {
    driver->Focus("BoxDiameter");
    driver->ClickAt("MainMenu", 20, 5);
    ASSERT_TRUE(driver->Shown("AboutForm"));
    driver->Close("AboutForm");
    EXPECT_EQ(driver->Focused(), "BoxDiameter");
    driver->Focus("BoxWorking");
    driver->ActivateElsewhere();
    EXPECT_EQ(driver->Focused(), "BoxWorking");
    // The next key goes to the field.
    driver->Tab(false);
    EXPECT_EQ(driver->Focused(), "BoxPipeFitting");
}

// Every part of the window can be reached on a screen shorter than it, on
// either desktop: a laptop's 1024 x 600, and 1366 x 768 and 1920 x 1080 at
// 150 % (in the layout's pixels, less a task bar). The system may already
// have shrunk the window to the screen before it is fitted in; the client
// area still holds the whole layout. The focus scrolls a control into view,
// and the wheel reaches the last result.
struct TScreen {
    const char* name;
    int width, height;
};

class SmallScreen : public Behaviour, public ::testing::WithParamInterface<TScreen> {};

TEST_P(SmallScreen, EveryControlIsReachable) {
    const TScreen screen = GetParam();
    platform::TForm* form = platform::TApplication::Instance()->MainWindow();
    // As the system does with a window taller than the screen.
    driver->Resize("MainForm", driver->ClientSize("MainForm")[0], screen.height - 20);
    form->FitInto({0, 0, screen.width, screen.height});
    driver->Process();
    EXPECT_LE(form->Geometry().height, screen.height);
    for (const char* name : {"BoxThickness", "BoxPressure", "BoxCriterion", "CalcButton", "BoxLoad", "BoxRu"}) {
        SCOPED_TRACE(name);
        driver->Focus(name);
        driver->Process();
        EXPECT_TRUE(driver->ShownWhole(name));
    }
    driver->Focus("BoxPressure");
    driver->Wheel("MainForm", 100);
    EXPECT_TRUE(driver->ShownWhole("BoxThickness"));
    EXPECT_FALSE(driver->ShownWhole("BoxPressure"));
    driver->Wheel("MainForm", -100);
    EXPECT_TRUE(driver->ShownWhole("BoxPressure"));
    // Shift+Tab from the first field wraps round to the last control and
    // brings it into view.
    driver->Tab(true);
    EXPECT_TRUE(driver->ShownWhole(driver->Focused()));
    // A calculation still reads every field and shows every result.
    Press();
    ExpectResults({});
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen,
                         ::testing::Values(TScreen{"laptop_1024x600", 1024, 560},
                                           TScreen{"laptop_1366x768_at_150", 910, 472},
                                           TScreen{"fullhd_at_150", 1280, 680}),
                         [](const ::testing::TestParamInfo<TScreen>& p) { return std::string(p.param.name); });

// A screen reader finds every field, list and result box by the caption
// beside it, and the drawn menu bar and web-link button by their texts.
TEST_F(Behaviour, ReadersFindEveryControlByItsCaption) {
    const struct {
        const char* control;
        const char* name;
    } rows[] = {
        {"BoxPressure", "Расчетное давление, МПа"},
        {"BoxDiameter", "Внутренний диаметр трубопровода, мм"},
        {"BoxYield", "Предел текучести материала труб, Н/мм2"},
        {"BoxCapacity", "Коэффициент несущей способности для труб, заглушек и переходов"},
        {"BoxLoad", "Коэффициент надежности по нагрузке"},
        {"GradeSelector", "Марка стали"},
        {"YieldList", "Предел текучести материала труб по марке стали, Н/мм2"},
        {"BoxRy", "Предел текучести Ry, Н/мм2"},
        {"BoxCriterion", "Критерий"},
        {"BoxThickness", "Расчетная минимальная толщина стенки трубы, мм"},
        {"CalcButton", "Выполнить расчет"},
        {"SiteButton", "Квелтар"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_EQ(driver->AccessibleName(row.control), row.name);
    }
    EXPECT_EQ(driver->AccessibleItems("MainMenu"),
              (std::vector<std::string>{"О программе", "Лицензионное соглашение"}));
}

}  // namespace
}  // namespace elvix
