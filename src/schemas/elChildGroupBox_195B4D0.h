// The input data group "Исходные данные".
#pragma once

#include "elements/elDoData.h"
#include "elements/elEdit.h"
#include "elements/elGlobalVar.h"
#include "elements/elGroupBox.h"
#include "elements/elHub.h"
#include "elements/elLabel.h"
#include "elements/elMultiElement.h"
#include "elements/elMultiElementEx.h"
#include "schemas/Schema.h"

namespace elvix {

// TSchema owns every element made for these members and destroys them in the reverse of the order
// they were made.
class TClassChildGroupBox_195B4D0 : public TSchema {
public:
    explicit TClassChildGroupBox_195B4D0(QWidget* parent);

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
    // The steel grade selection: the lists join in their places when built.
    TELLabel* CaptionGrade;
    // YieldList, TensileList and GradeSelector are the only members with initializers: they stay
    // null until the lists are built, so code reading them earlier finds nullptr.
    TELWin* YieldList = nullptr;
    TELHub* ListHub;
    TELDoData* IndexSender;
    TELWin* TensileList = nullptr;
    TELHub* GradeHub;
    TELEdit* BoxLoad;
    TELLabel* CaptionLoad;
    // FormulaBlock, ReadRu and ReadRy have the types that WireFormulaBlockData takes; the two
    // readers give the block the stored Ru and Ry back.
    TELMultiElementEx* FormulaBlock;
    TELGlobalVar* ReadRu;
    TELGlobalVar* ReadRy;
    TELHub* FillHub;
    TELWin* GradeSelector = nullptr;
};

// Returns a plain pointer to the side, where BuildSeparator returns a TChild.
TELEditMulti* BuildInputGroup(QWidget* parent);

}  // namespace elvix
