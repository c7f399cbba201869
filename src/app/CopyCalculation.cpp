#include "app/CopyCalculation.h"

#include "app/MainWindow.h"
#include "platform/Application.h"
#include "schemas/Calculation.h"
#include "schemas/windowed/InputGroup.h"
#include "schemas/windowed/ResultsGroup.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <array>

namespace elvix {

namespace {

const char* const CopyCaption = "Копировать расчет";

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string Number(const TELEdit* box, char decimalMark) {
    std::string text = box != nullptr ? box->Control()->Text() : std::string();
    std::replace(text.begin(), text.end(), '.', decimalMark);
    return text;
}

void Line(std::string& out, const std::string& caption, const std::string& value, const std::string& unit) {
    out += TrimmedRight(caption) + '\t' + value + '\t' + unit + '\n';
}

const TClassChildGroupBox_195B4D0* InputGroup(const TClassMainForm_1934E84& w) {
    return static_cast<const TClassChildGroupBox_195B4D0*>(w.InputHost->ChildSchema());
}

const TClassChildGroupBox_19747D8* ResultsGroup(const TClassMainForm_1934E84& w) {
    return static_cast<const TClassChildGroupBox_19747D8*>(w.ResultsHost->ChildSchema());
}

// The boxes in the order of the calculation table's inputs and results.
std::array<const TELEdit*, InputCount> InputBoxes(const TClassChildGroupBox_195B4D0& g) {
    std::array<const TELEdit*, InputCount> boxes{};
    boxes[Pressure] = g.BoxPressure;
    boxes[Diameter] = g.BoxDiameter;
    boxes[Yield] = g.BoxYield;
    boxes[Tensile] = g.BoxTensile;
    boxes[Material] = g.BoxMaterial;
    boxes[PipeCorrection] = g.BoxPipeCorrection;
    boxes[FittingCorrection] = g.BoxFittingCorrection;
    boxes[Importance] = g.BoxImportance;
    boxes[Working] = g.BoxWorking;
    boxes[PipeFitting] = g.BoxPipeFitting;
    boxes[Capacity] = g.BoxCapacity;
    boxes[Load] = g.BoxLoad;
    return boxes;
}

std::array<const TELEdit*, ResultCount> ResultBoxes(const TClassChildGroupBox_19747D8& g) {
    std::array<const TELEdit*, ResultCount> boxes{};
    boxes[ResultRu] = g.BoxRu;
    boxes[ResultRy] = g.BoxRy;
    boxes[ResultR] = g.BoxR;
    boxes[ResultCriterion] = g.BoxCriterion;
    boxes[ResultThickness] = g.BoxThickness;
    return boxes;
}

}  // namespace

std::string CalculationText(const TClassMainForm_1934E84& mainWindow, char decimalMark) {
    std::string out;
    const auto* inputs = InputGroup(mainWindow);
    const auto* results = ResultsGroup(mainWindow);
    if (inputs == nullptr || results == nullptr) return out;
    const auto inputBoxes = InputBoxes(*inputs);
    for (std::size_t i = 0; i < InputCount; ++i) {
        Line(out, Cp(Inputs[i].caption), Number(inputBoxes[i], decimalMark), Cp(Inputs[i].unit));
        // The grade row stands below the diameter in the window.
        if (i == Diameter) {
            const TELComboBox* grade = inputs->GradeSelector;
            if (grade->Selected() >= 0) Line(out, Cp(GradeCaption), grade->ItemText(grade->Selected()), "");
        }
    }
    const auto resultBoxes = ResultBoxes(*results);
    for (std::size_t r = 0; r < ResultCount; ++r)
        Line(out, ResultCaption(static_cast<TResult>(r)), Number(resultBoxes[r], decimalMark), Cp(Formulas[r].unit));
    return out;
}

void InstallCalculationCopy(const TClassMainForm_1934E84& mainWindow) {
    const TClassMainForm_1934E84* window = &mainWindow;
    auto copy = [window] { platform::SetClipboardText(CalculationText(*window, platform::DesktopDecimalMark())); };
    platform::AddCopyShortcut(mainWindow.MainForm->Window(), copy);
    const auto* results = ResultsGroup(mainWindow);
    if (results == nullptr) return;
    for (const TELEdit* box : ResultBoxes(*results))
        platform::AddContextMenuItem(box->Control(), Cp(CopyCaption), "CopyCalculation", copy);
}

}  // namespace elvix
