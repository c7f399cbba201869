// The window's behaviour, the same tests against either backend through the
// test driver: the press, the comma, the undo of a letter, the grade row and
// the copy of a calculation.
#include "driver/Behaviour.h"
#include "platform/Window.h"
#include "values/Cp1251.h"
#include "values/Share.h"

#include <sstream>
#include <vector>

namespace elvix {
namespace {

TEST_F(Behaviour, APressShowsTheFiveResults) {
    EXPECT_EQ(Results(), (std::array<std::string, 5>{"0", "0", "0", "0", "0"}));
    Press();
    ExpectResults({});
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

TEST_F(Behaviour, ALetterIsUndone) {
    driver->Type("BoxPressure", "12x");
    EXPECT_EQ(driver->Text("BoxPressure"), "12");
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
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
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

// Tab and Shift+Tab walk the controls in their creation order, the covered
// lookup lists too, and wrap round at both ends.
TEST_F(Behaviour, TheTabChainIsTheCreationOrder) {
    const std::vector<std::string> chain = {"BoxPressure",   "BoxDiameter",
                                            "BoxYield",      "BoxTensile",
                                            "BoxMaterial",   "BoxPipeCorrection",
                                            "BoxImportance", "BoxFittingCorrection",
                                            "BoxWorking",    "BoxPipeFitting",
                                            "BoxCapacity",   "YieldList",
                                            "TensileList",   "BoxLoad",
                                            "GradeSelector", "BoxRy",
                                            "BoxRu",         "BoxR",
                                            "BoxCriterion",  "BoxThickness",
                                            "CalcButton",    "SiteButton"};
    driver->Focus(chain[0]);
    ASSERT_EQ(driver->Focused(), chain[0]);
    for (std::size_t i = 1; i <= chain.size(); ++i) {
        driver->Tab(false);
        EXPECT_EQ(driver->Focused(), chain[i % chain.size()]) << i;
    }
    for (std::size_t i = chain.size(); i-- > 0;) {
        driver->Tab(true);
        EXPECT_EQ(driver->Focused(), chain[i]) << i;
    }
}

}  // namespace
}  // namespace elvix
