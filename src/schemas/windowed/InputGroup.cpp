#include "schemas/windowed/InputGroup.h"

#include "schemas/windowed/Build.h"
#include "schemas/Calculation.h"
#include "schemas/windowed/Separator.h"
#include "schemas/FormulaBlock.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <vector>

namespace elvix {

namespace {
constexpr TColor InputColor = 0xC0DCC0;  // light green

// The captions are sized to their text. With a wider font than the form was
// laid out with (a desktop without the font the layout is measured with), a
// caption would run over the field beside it; it keeps a gap before the
// field instead and wraps or is cut inside its own rectangle, and a cut
// caption shows whole as its tooltip.
void KeepCaptionsOffFields(const std::vector<TELLabel*>& labels, const std::vector<TELWin*>& fields) {
    constexpr int Gap = 2;
    for (TELLabel* label : labels) {
        platform::TWindow* w = label->Control();
        const platform::TRect r = w->Geometry();
        int right = r.Right();
        for (TELWin* field : fields) {
            const platform::TRect f = field->Control()->Geometry();
            if (f.left > r.left && f.top < r.Bottom() && f.Bottom() > r.top) right = std::min(right, f.left - Gap);
        }
        if (right < r.Right()) w->SetGeometry({r.left, r.top, right - r.left, r.height});
        // A caption cut short shows whole when the pointer rests on it.
        const platform::TSize needed = w->WrappedTextSize();
        const platform::TRect now = w->Geometry();
        if (needed.height > now.height || needed.width > now.width) w->SetToolTip(label->Caption);
    }
}
}  // namespace

TClassChildGroupBox_195B4D0::TClassChildGroupBox_195B4D0(platform::TWindow* parent) : TSchema("Input") {
    using build::SetUpEdit;
    using build::SetUpLabel;

    InputBox = Make<TELGroupBox>("InputBox", parent);
    build::SetUpGroupBox(*InputBox, Cp("Исходные данные"), {10, 5, 375, 482});
    InputBox->Window()->SetName("InputBox");
    platform::TWindow* box = InputBox->Window();
    // The captions and the fields beside them, for their widths below.
    std::vector<TELLabel*> labels;
    std::vector<TELWin*> fieldWindows;

    InputSide = Make<TELEditMulti>("InputSide");
    InputSide->SetWorkCount(1);

    auto label = [&](const char* name, const char* caption, build::Rect r, bool autoSize) {
        auto* l = Make<TELLabel>(name, box);
        SetUpLabel(*l, Cp(caption), r, autoSize);
        labels.push_back(l);
        return l;
    };
    auto edit = [&](TInput input, build::Rect r) {
        const TInputRow& row = Inputs[input];
        auto* e = Make<TELEdit>(row.field, box);
        e->AccessibleName = build::SpokenName(row.caption, row.unit);
        SetUpEdit(*e, row.initial, r, InputColor);
        e->Control()->SetName(row.field);
        Fields[input] = e;
        fieldWindows.push_back(e);
        return e;
    };

    CaptionPressure = label("CaptionPressure", Inputs[Pressure].caption, {15, 25, 108, 17}, true);
    BoxPressure = edit(Pressure, {255, 23, 50, 20});
    UnitPressure = label("UnitPressure", Inputs[Pressure].unit, {320, 23, 27, 17}, true);
    UnitDiameter = label("UnitDiameter", Inputs[Diameter].unit, {320, 58, 20, 17}, true);
    BoxDiameter = edit(Diameter, {255, 58, 50, 20});
    CaptionDiameter = label("CaptionDiameter", Inputs[Diameter].caption, {15, 60, 182, 17}, true);

    SeparatorHost = Make<TELMultiElement>("SeparatorHost", box);
    SeparatorHost->SetChildFactory(&BuildSeparator);

    CaptionYield = label("CaptionYield", Inputs[Yield].caption, {15, 137, 178, 17}, true);
    BoxYield = edit(Yield, {255, 135, 50, 20});
    UnitYield = label("UnitYield", Inputs[Yield].unit, {310, 140, 39, 17}, true);
    UnitTensile = label("UnitTensile", Inputs[Tensile].unit, {310, 175, 39, 17}, true);
    BoxTensile = edit(Tensile, {255, 170, 50, 20});
    CaptionTensile = label("CaptionTensile", Inputs[Tensile].caption, {15, 172, 224, 17}, true);
    CaptionMaterial = label("CaptionMaterial", Inputs[Material].caption, {15, 202, 210, 17}, true);
    BoxMaterial = edit(Material, {255, 200, 50, 20});
    CaptionPipeCorrection = label("CaptionPipeCorrection", Inputs[PipeCorrection].caption, {15, 227, 221, 32}, false);
    BoxPipeCorrection = edit(PipeCorrection, {255, 235, 50, 20});
    BoxImportance = edit(Importance, {255, 310, 50, 20});
    CaptionImportance = label("CaptionImportance", Inputs[Importance].caption, {15, 312, 216, 17}, false);
    BoxFittingCorrection = edit(FittingCorrection, {255, 275, 50, 20});
    CaptionFittingCorrection =
        label("CaptionFittingCorrection", Inputs[FittingCorrection].caption, {15, 268, 222, 32}, false);
    CaptionWorking = label("CaptionWorking", Inputs[Working].caption, {15, 338, 231, 17}, true);
    BoxWorking = edit(Working, {255, 340, 50, 20});
    CaptionPipeFitting = label("CaptionPipeFitting", Inputs[PipeFitting].caption, {15, 372, 205, 27}, false);
    BoxPipeFitting = edit(PipeFitting, {255, 375, 50, 20});
    BoxCapacity = edit(Capacity, {255, 410, 50, 20});
    CaptionCapacity = label("CaptionCapacity", Inputs[Capacity].caption, {15, 407, 229, 27}, false);

    // The three lists of the grade row lie on one rectangle; the grade list,
    // made last, covers the two lookup lists.
    // The two lookup lists lie under the grade list and hold no choice of
    // the user's: the keyboard passes them by.
    // A screen reader that finds a lookup list says whose values it holds.
    auto list = [&](const char* name, TColor color, const std::string& items, const std::string& spoken, bool tabStop) {
        auto* l = Make<TELComboBox>(name, box);
        build::Place(*l, {255, 90, 70, 21});
        l->EdgeStyle = 0;
        l->Cursor = crHand;
        l->Color = color;
        l->TabStop = tabStop;
        l->AccessibleName = spoken;
        l->Items = Cp(items);
        l->Init();
        l->Control()->SetName(name);
        fieldWindows.push_back(l);
        return l;
    };

    CaptionGrade = label("CaptionGrade", GradeCaption, {15, 90, 69, 17}, true);
    YieldList =
        list("YieldList", clWindow, GradeListItems(&TGradeRow::yield),
             build::SpokenName(std::string(Inputs[Yield].caption) + " по марке стали", Inputs[Yield].unit), false);
    ListHub = Make<TELHub>("ListHub");
    ListHub->SetOutCount(3);
    IndexSender = Make<TELDoData>("IndexSender");
    SetNull(IndexSender->Value);
    TensileList =
        list("TensileList", clWindow, GradeListItems(&TGradeRow::tensile),
             build::SpokenName(std::string(Inputs[Tensile].caption) + " по марке стали", Inputs[Tensile].unit), false);
    GradeHub = Make<TELHub>("GradeHub");
    GradeHub->SetOutCount(2);

    BoxLoad = edit(Load, {255, 445, 50, 20});
    CaptionLoad = label("CaptionLoad", Inputs[Load].caption, {15, 447, 232, 17}, false);

    FormulaBlock = Make<TELMultiElementEx>("FormulaBlock", box);
    FormulaBlock->SetDataCount(ArgumentCount);
    FormulaBlock->SetChildFactory(&BuildFormulaBlock);

    ReadRu = Make<TELGlobalVar>("ReadRu");
    ReadRu->SetName(ResultName(ResultRu));
    ReadRy = Make<TELGlobalVar>("ReadRy");
    ReadRy->SetName(ResultName(ResultRy));

    FillHub = Make<TELHub>("FillHub");
    FillHub->SetOutCount(2);

    GradeSelector = list(GradeField, InputColor, GradeListItems(&TGradeRow::name), Cp(GradeCaption), true);

    // Links.
    InputSide->OnWork(1) = MakeLink<&TELMultiElementEx::Work>(0, FormulaBlock);
    // The fourteen arguments: each input's field answers its %N, and Ru and
    // Ry, stored by the first two formulas, answer theirs.
    WireFormulaBlockData(
        *FormulaBlock, [&](TInput i) { return MakeLink<&TELEdit::Value>(0, Fields[i]); }, *ReadRu, *ReadRy);

    // Picking a grade: both lookup lists select the grade's index first,
    // then the two strength fields read their selected texts.
    GradeSelector->OnChange = MakeLink<&TELHub::Distribute>(0, GradeHub);
    GradeHub->Out(0) = MakeLink<&TELDoData::Send>(0, IndexSender);
    GradeHub->Out(1) = MakeLink<&TELHub::Distribute>(0, FillHub);
    IndexSender->Source = MakeLink<&TELComboBox::CurrentIndex>(3, GradeSelector);
    IndexSender->OnData = MakeLink<&TELHub::Distribute>(0, ListHub);
    ListHub->Out(0) = MakeLink<&TELWinList::SelectIndex>(6, TensileList);
    ListHub->Out(1) = MakeLink<&TELWinList::SelectIndex>(6, YieldList);
    FillHub->Out(0) = MakeLink<&TELEdit::PutText>(0, BoxYield);
    FillHub->Out(1) = MakeLink<&TELEdit::PutText>(0, BoxTensile);
    BoxYield->TextSource = MakeLink<&TELWinList::CurrentText>(2, YieldList);
    BoxTensile->TextSource = MakeLink<&TELWinList::CurrentText>(2, TensileList);

    InputSide->Owner = this;
    KeepCaptionsOffFields(labels, fieldWindows);
}

TChild<TELEditMulti> BuildInputGroup(platform::TWindow* parent) {
    return MakeChild<TClassChildGroupBox_195B4D0>(parent, &TClassChildGroupBox_195B4D0::InputSide);
}

}  // namespace elvix
