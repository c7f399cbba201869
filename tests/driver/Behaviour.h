// The fixture of the behaviour tests: the main window started, a driver
// over the backend of the build, and the five result boxes read as the
// oracle expects them.
#pragma once

#include "elements/ProcessState.h"
#include "app/MainWindow.h"
#include "driver/Driver.h"
#include "platform/Application.h"
#include "support/Oracle.h"
#include "values/Convert.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace elvix {

class Behaviour : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        schema = std::make_unique<TClassMainForm_1934E84>();
        schema->MainForm->StartProgram();
        driver = test::MakeDriver();
        driver->Process();
    }
    void TearDown() override {
        driver.reset();
        platform::TApplication::Instance()->DestroyWindows();
        schema.reset();
        ResetProcessState();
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

}  // namespace elvix
