/*
 * Builds the results group: five read-only result boxes, each with a caption and a unit label, and
 * the elements that refill them after a calculation. A work call on ResultsSide's first work link
 * reaches RefreshHub, and each hub output makes one box put its text. Each box takes that text
 * from a global-variable reader bound to the stored name of its result. Boxes and the readers
 * array list the results in the same order, so output i, box i and reader i belong to one result.
 */
#include "schemas/windowed/ResultsGroup.h"

#include "schemas/windowed/Build.h"
#include "schemas/FormulaBlock.h"
#include "values/Cp1251.h"

namespace elvix {

namespace {
constexpr TColor ResultColor = 0xF0CAA6;  // light blue
}

std::string ResultCaption(TResult result) { return Cp(ResultCaptionText(result)); }

TClassChildGroupBox_19747D8::TClassChildGroupBox_19747D8(platform::TWindow* parent) : TSchema("Results") {
    ResultsBox = Make<TELGroupBox>("ResultsBox", parent);
    build::SetUpGroupBox(*ResultsBox, Cp("Результат расчета"), {5, 530, 375, 195});
    ResultsBox->Window()->SetName("ResultsBox");
    platform::TWindow* box = ResultsBox->Window();

    ResultsSide = Make<TELEditMulti>("ResultsSide");
    ResultsSide->SetWorkCount(1);

    auto label = [&](const char* name, const std::string& caption, build::Rect r, bool autoSize) {
        auto* l = Make<TELLabel>(name, box);
        build::SetUpLabel(*l, caption, r, autoSize);
        return l;
    };
    auto result = [&](TResult r, build::Rect rect) {
        auto* e = Make<TELEdit>(Formulas[r].box, box);
        // The caption goes back to UTF-8 because SpokenName converts its whole joined text to
        // CP1251 in one step.
        e->AccessibleName = build::SpokenName(Utf8FromCp1251(ResultCaption(r)), Formulas[r].unit);
        // Computed figures: selectable and copyable, never typed over.
        build::SetUpEdit(*e, "0", rect, ResultColor, true);
        e->Control()->SetName(Formulas[r].box);
        return e;
    };
    auto caption = [&](const char* name, TResult r, build::Rect rect, bool autoSize) {
        return label(name, ResultCaption(r), rect, autoSize);
    };
    auto unit = [&](const char* name, TResult r, build::Rect rect) {
        return label(name, Cp(Formulas[r].unit), rect, true);
    };

    // The elements are made in the member order the class fixes, not in screen order, so a line
    // moved here changes the order of making and destroying.
    CaptionRu = caption("CaptionRu", ResultRu, {15, 20, 161, 17}, true);
    BoxRy = result(ResultRy, {255, 58, 50, 20});
    UnitRy = unit("UnitRy", ResultRy, {320, 58, 39, 17});
    CaptionR = caption("CaptionR", ResultR, {15, 92, 229, 27}, false);
    BoxRu = result(ResultRu, {255, 23, 50, 20});
    CaptionRy = caption("CaptionRy", ResultRy, {15, 60, 111, 17}, true);
    BoxR = result(ResultR, {255, 95, 50, 20});
    UnitRu = unit("UnitRu", ResultRu, {320, 23, 39, 17});
    UnitR = unit("UnitR", ResultR, {320, 98, 39, 17});
    UnitThickness = unit("UnitThickness", ResultThickness, {320, 165, 20, 17});
    CaptionCriterion = caption("CaptionCriterion", ResultCriterion, {15, 132, 52, 17}, true);
    BoxCriterion = result(ResultCriterion, {255, 130, 50, 20});
    BoxThickness = result(ResultThickness, {255, 165, 50, 20});
    CaptionThickness = caption("CaptionThickness", ResultThickness, {15, 162, 228, 27}, false);

    ReadRu = Make<TELGlobalVar>("ReadRu");
    ReadRu->SetName(ResultName(ResultRu));
    RefreshHub = Make<TELHub>("RefreshHub");
    // One output per result, filled by the loop below in the formulas' order.
    RefreshHub->SetOutCount(5);
    ReadRy = Make<TELGlobalVar>("ReadRy");
    ReadRy->SetName(ResultName(ResultRy));
    ReadR = Make<TELGlobalVar>("ReadR");
    ReadR->SetName(ResultName(ResultR));
    ReadCriterion = Make<TELGlobalVar>("ReadCriterion");
    ReadCriterion->SetName(ResultName(ResultCriterion));
    ReadThickness = Make<TELGlobalVar>("ReadThickness");
    ReadThickness->SetName(ResultName(ResultThickness));

    // Links.
    ResultsSide->OnWork(1) = MakeLink<&TELHub::Distribute>(0, RefreshHub);
    Boxes = {BoxRu, BoxRy, BoxR, BoxCriterion, BoxThickness};
    TELGlobalVar* readers[ResultCount] = {ReadRu, ReadRy, ReadR, ReadCriterion, ReadThickness};
    // Output i makes box i put its text, and the box pulls that text from reader i, so a refresh
    // shows each stored result in its own box.
    for (int i = 0; i < static_cast<int>(ResultCount); ++i) {
        RefreshHub->Out(i) = MakeLink<&TELEdit::PutText>(0, Boxes[i]);
        Boxes[i]->TextSource = MakeLink<&TELGlobalVar::Value>(0, readers[i]);
    }

    ResultsSide->Owner = this;
}

// The parent gets the group as a child reached through ResultsSide, whose work link starts the
// refresh.
TChild<TELEditMulti> BuildResultsGroup(platform::TWindow* parent) {
    return MakeChild<TClassChildGroupBox_19747D8>(parent, &TClassChildGroupBox_19747D8::ResultsSide);
}

}  // namespace elvix
