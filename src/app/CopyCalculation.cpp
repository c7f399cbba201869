#include "app/CopyCalculation.h"

#include "app/MainWindow.h"
#include "platform/Application.h"
#include "schemas/Calculation.h"
#include "schemas/windowed/InputGroup.h"
#include "schemas/windowed/ResultsGroup.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <algorithm>

namespace elvix {

namespace {

const char* const CopyCaption = "Копировать расчет";
const char* const StrengthsTyped = "прочности введены";

// Whether both strength fields hold the grade's values.
bool HoldsGrade(const TClassChildGroupBox_195B4D0& inputs, const TGradeRow& grade) {
    auto holds = [](TELEdit* field, const char* value) {
        double shown = 0;
        try {
            return field->Check(shown) && shown == TextToReal(value);
        } catch (const EConvertOverflow&) {
            return false;
        }
    };
    return holds(inputs.Fields[Yield], grade.yield) && holds(inputs.Fields[Tensile], grade.tensile);
}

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

}  // namespace

std::string CalculationText(const TClassMainForm_1934E84& mainWindow, char decimalMark) {
    std::string out;
    const auto* inputs = InputGroup(mainWindow);
    const auto* results = ResultsGroup(mainWindow);
    if (inputs == nullptr || results == nullptr) return out;
    for (std::size_t i = 0; i < InputCount; ++i) {
        Line(out, Cp(Inputs[i].caption), Number(inputs->Fields[i], decimalMark), Cp(Inputs[i].unit));
        // The grade row stands below the diameter in the window. A grade is
        // named only while both strengths are still its own; once either
        // was typed, the strengths are.
        if (i == Diameter) {
            const TELComboBox* grade = inputs->GradeSelector;
            if (const int picked = grade->Selected(); picked >= 0)
                Line(out, Cp(GradeCaption),
                     HoldsGrade(*inputs, Grades[static_cast<std::size_t>(picked)]) ? grade->ItemText(picked)
                                                                                   : Cp(StrengthsTyped),
                     "");
        }
    }
    for (std::size_t r = 0; r < ResultCount; ++r)
        Line(out, ResultCaption(static_cast<TResult>(r)), Number(results->Boxes[r], decimalMark), Cp(Formulas[r].unit));
    return out;
}

void InstallCalculationCopy(const TClassMainForm_1934E84& mainWindow) {
    const TClassMainForm_1934E84* window = &mainWindow;
    auto copy = [window] { platform::SetClipboardText(CalculationText(*window, platform::DesktopDecimalMark())); };
    platform::AddCopyShortcut(mainWindow.MainForm->Window(), copy);
    const auto* results = ResultsGroup(mainWindow);
    if (results == nullptr) return;
    for (const TELEdit* box : results->Boxes)
        platform::AddContextMenuItem(box->Control(), Cp(CopyCaption), "CopyCalculation", copy);
}

}  // namespace elvix
