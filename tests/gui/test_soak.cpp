// A soak: a hundred thousand presses of the button with changing inputs.
// The thickness shown must match the arithmetic done here every time, and
// resident memory must not grow once warmed up.
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/qt/QtText.h"
#include "support/Fixtures.h"
#include "support/Oracle.h"
#include "support/Program.h"
#include "values/Convert.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace elvix {
namespace {

constexpr int Presses = 100000;
constexpr int WarmUp = 10000;

// The resident memory, where the system tells it (Linux); 0 elsewhere, and
// the growth check then has nothing to compare.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;  // freed memory waits in quarantine
#else
constexpr bool Sanitized = false;
#endif

TEST(Soak, AHundredThousandPressesStayRightAndDoNotGrow) {
    test::MessageBoxRecorder boxes;
    test::Program program;
    auto& schema = program.schema;
    QWidget* window = program.Window();
    auto* pressure = window->findChild<QLineEdit*>(QStringLiteral("BoxPressure"));
    auto* diameter = window->findChild<QLineEdit*>(QStringLiteral("BoxDiameter"));
    auto* thickness = window->findChild<QLineEdit*>(QStringLiteral("BoxThickness"));
    long warm = 0;
    for (int i = 0; i < Presses; ++i) {
        const std::string p = "0." + std::to_string(1 + i % 97);
        const std::string d = std::to_string(50 + i % 1351);
        pressure->setText(QString::fromStdString(p));
        diameter->setText(QString::fromStdString(d));
        schema->CalcButton->Click();
        const double expected = test::Results({.p = TextToReal(p), .d = TextToReal(d)})[ResultThickness];
        ASSERT_EQ(platform::FromQString(thickness->text()), RealToText(expected)) << "press " << i;
        if (i == WarmUp) warm = ResidentKiB();
    }
    const long end = ResidentKiB();
    std::cout << "soak: " << Presses << " presses; resident " << warm << " KiB after " << WarmUp << ", " << end
              << " KiB at the end (" << (end - warm) << " KiB more)\n";
    EXPECT_TRUE(boxes.boxes.empty());
    if (!Sanitized) {
        EXPECT_LE(end - warm, 1024);
    }
}

}  // namespace
}  // namespace elvix
