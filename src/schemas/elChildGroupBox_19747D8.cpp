/*
 * Builds the results group: a group box holding a caption, a result box and a unit label for each
 * of the five results, taken from ResultRows, plus a global-variable reader for each stored name.
 * A work signal on ResultsSide goes through RefreshHub to every box's PutText, and each box takes
 * its text from its reader, so one refresh shows all five stored values. The elements are made in
 * the members' declared order rather than row by row.
 */
#include "schemas/elChildGroupBox_19747D8.h"

#include "schemas/Build.h"
#include "schemas/elMultiElementEx_196A370.h"
#include "values/Cp1251.h"

namespace elvix {

namespace {
constexpr TColor ResultColor = 0xF0CAA6;  // light blue
}

// The rows are built once, on the first call, and reused, so the Cp conversions run only once.
// Ry's caption is a literal; the other four use the stored names' text.
const std::array<TResultRow, 5>& ResultRows() {
    static const std::array<TResultRow, 5> rows = {{
        {"BoxRu", NameRu, Cp("Н/мм2")},
        {"BoxRy", Cp("Предел текучести Ry"), Cp("Н/мм2")},
        {"BoxR", NameR, Cp("Н/мм2")},
        {"BoxCriterion", NameCriterion, ""},
        {"BoxThickness", NameThickness, Cp("мм")},
    }};
    return rows;
}

TClassChildGroupBox_19747D8::TClassChildGroupBox_19747D8(QWidget* parent) {
    ResultsBox = Make<TELGroupBox>(parent);
    build::SetUpGroupBox(*ResultsBox, Cp("Результат расчета"), {5, 530, 375, 195});
    ResultsBox->Window()->setObjectName(QStringLiteral("ResultsBox"));
    QWidget* box = ResultsBox->Window();

    ResultsSide = Make<TELEditMulti>();
    ResultsSide->WorkCount(1);

    auto label = [&](const std::string& caption, build::Rect r, bool autoSize) {
        auto* l = Make<TELLabel>(box);
        build::SetUpLabel(*l, caption, r, autoSize);
        return l;
    };
    // Each result box starts at "0" in ResultColor and takes its row's object name, for example
    // "BoxRu".
    auto result = [&](const TResultRow& row, build::Rect r) {
        auto* e = Make<TELEdit>(box);
        build::SetUpEdit(*e, "0", r, ResultColor);
        e->Control()->setObjectName(QString::fromLatin1(row.box));
        return e;
    };
    const auto& rows = ResultRows();
    // These indexes pick rows in formula order, whatever order the elements are made in.
    enum { Ru, Ry, R, Criterion, Thickness };

    CaptionRu = label(rows[Ru].caption, {15, 20, 161, 17}, true);
    BoxRy = result(rows[Ry], {255, 58, 50, 20});
    UnitRy = label(rows[Ry].unit, {320, 58, 39, 17}, true);
    CaptionR = label(rows[R].caption, {15, 92, 229, 27}, false);
    BoxRu = result(rows[Ru], {255, 23, 50, 20});
    CaptionRy = label(rows[Ry].caption, {15, 60, 111, 17}, true);
    BoxR = result(rows[R], {255, 95, 50, 20});
    UnitRu = label(rows[Ru].unit, {320, 23, 39, 17}, true);
    UnitR = label(rows[R].unit, {320, 98, 39, 17}, true);
    UnitThickness = label(rows[Thickness].unit, {320, 165, 20, 17}, true);
    CaptionCriterion = label(rows[Criterion].caption, {15, 132, 52, 17}, true);
    BoxCriterion = result(rows[Criterion], {255, 130, 50, 20});
    BoxThickness = result(rows[Thickness], {255, 165, 50, 20});
    CaptionThickness = label(rows[Thickness].caption, {15, 162, 228, 27}, false);

    ReadRu = Make<TELGlobalVar>();
    ReadRu->Name(NameRu);
    RefreshHub = Make<TELHub>();
    RefreshHub->OutCount(5);
    ReadRy = Make<TELGlobalVar>();
    ReadRy->Name(NameRy);
    ReadR = Make<TELGlobalVar>();
    ReadR->Name(NameR);
    ReadCriterion = Make<TELGlobalVar>();
    ReadCriterion->Name(NameCriterion);
    ReadThickness = Make<TELGlobalVar>();
    ReadThickness->Name(NameThickness);

    // Links.
    ResultsSide->OnWork(1) = MakeLink<&TELHub::Distribute>(0, RefreshHub);
    // The two arrays run in parallel in formula order: for i = 1, RefreshHub output 1 refreshes
    // BoxRy, which reads ReadRy.
    TELEdit* boxes[] = {BoxRu, BoxRy, BoxR, BoxCriterion, BoxThickness};
    TELGlobalVar* readers[] = {ReadRu, ReadRy, ReadR, ReadCriterion, ReadThickness};
    for (int i = 0; i < 5; ++i) {
        RefreshHub->Out(i) = MakeLink<&TELEdit::PutText>(0, boxes[i]);
        boxes[i]->TextSource = MakeLink<&TELGlobalVar::Value>(0, readers[i]);
    }

    ResultsSide->Owner = this;
}

// Only ResultsSide is returned; the schema is reached through its Owner.
TELEditMulti* BuildResultsGroup(QWidget* parent) { return (new TClassChildGroupBox_19747D8(parent))->ResultsSide; }

}  // namespace elvix
