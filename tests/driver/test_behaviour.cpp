// The window's behaviour, the same tests against either backend through the
// test driver: the press, the comma, the undo of a letter, the grade row and
// the copy of a calculation.
#include "app/MainWindow.h"
#include "driver/Driver.h"
#include "platform/Application.h"
#include "support/Oracle.h"
#include "values/Convert.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <vector>

namespace elvix {
namespace {

class Behaviour : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDispatchState();
        schema = std::make_unique<TClassMainForm_1934E84>();
        schema->MainForm->StartProgram();
        driver = test::MakeDriver();
        driver->Process();
    }
    void TearDown() override {
        driver.reset();
        platform::TApplication::Instance()->DestroyWindows();
        schema.reset();
        ResetDispatchState();
    }
    // The five result boxes, in the formulas' order.
    std::array<std::string, 5> Results() {
        const char* const boxes[] = {"BoxRu", "BoxRy", "BoxR", "BoxCriterion", "BoxThickness"};
        std::array<std::string, 5> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = driver->Text(boxes[i]);
        return out;
    }
    void ExpectResults(const test::Inputs& in) {
        const auto expected = test::Results(in);
        const auto shown = Results();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown[i], RealToText(expected[i]));
        }
    }
    void Press() {
        driver->Click("CalcButton");
        driver->Process();
    }

    std::unique_ptr<TClassMainForm_1934E84> schema;
    std::unique_ptr<test::TDriver> driver;
};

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
