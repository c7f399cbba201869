// The input data group "Исходные данные".
#pragma once

#include "elements/windowed/elComboBox.h"
#include "elements/elDoData.h"
#include "elements/windowed/elEdit.h"
#include "elements/elGlobalVar.h"
#include "elements/windowed/elGroupBox.h"
#include "elements/elHub.h"
#include "elements/windowed/elLabel.h"
#include "elements/elMultiElement.h"
#include "elements/elMultiElementEx.h"
#include "elements/Schema.h"
#include "schemas/Calculation.h"

#include <array>

namespace elvix {

// The input group: captions, fields, units, the separator, the grade row
// and the formula block's container with its fourteen data links.
// Fixed: the class name, its members and their order (the order in which the
// constructor makes the elements and the schema destroys them backwards),
// the link indexes and the settings; tests and docs/ARCHITECTURE.md name
// them. Free: how the constructor is written, so long as it makes, sets and
// links the same elements in the same order.
class TClassChildGroupBox_195B4D0 : public TSchema {
public:
    explicit TClassChildGroupBox_195B4D0(platform::TWindow* parent);

    TELGroupBox* InputBox;
    TELEditMulti* InputSide;
    TELLabel* CaptionPressure;
    TELEdit* BoxPressure;
    TELLabel* UnitPressure;
    TELLabel* UnitDiameter;
    TELEdit* BoxDiameter;
    TELLabel* CaptionDiameter;
    TELMultiElement* SeparatorHost;
    TELLabel* CaptionYield;
    TELEdit* BoxYield;
    TELLabel* UnitYield;
    TELLabel* UnitTensile;
    TELEdit* BoxTensile;
    TELLabel* CaptionTensile;
    TELLabel* CaptionMaterial;
    TELEdit* BoxMaterial;
    TELLabel* CaptionPipeCorrection;
    TELEdit* BoxPipeCorrection;
    TELEdit* BoxImportance;
    TELLabel* CaptionImportance;
    TELEdit* BoxFittingCorrection;
    TELLabel* CaptionFittingCorrection;
    TELLabel* CaptionWorking;
    TELEdit* BoxWorking;
    TELLabel* CaptionPipeFitting;
    TELEdit* BoxPipeFitting;
    TELEdit* BoxCapacity;
    TELLabel* CaptionCapacity;
    TELLabel* CaptionGrade;
    TELComboBox* YieldList;
    TELHub* ListHub;
    TELDoData* IndexSender;
    TELComboBox* TensileList;
    TELHub* GradeHub;
    TELEdit* BoxLoad;
    TELLabel* CaptionLoad;
    TELMultiElementEx* FormulaBlock;
    TELGlobalVar* ReadRu;
    TELGlobalVar* ReadRy;
    TELHub* FillHub;
    TELComboBox* GradeSelector;

    // The edit box of each input, in the calculation table's order.
    std::array<TELEdit*, InputCount> Fields{};
};

TChild<TELEditMulti> BuildInputGroup(platform::TWindow* parent);

}  // namespace elvix
