// The results group "Результат расчета".
#pragma once

#include "elements/elEdit.h"
#include "elements/elGlobalVar.h"
#include "elements/elGroupBox.h"
#include "elements/elHub.h"
#include "elements/elLabel.h"
#include "elements/elMultiElement.h"
#include "schemas/Schema.h"

#include <array>
#include <string>

namespace elvix {

// The five results as the group shows them, in the formulas' order: the
// result box's object name, its caption (CP1251, the stored name's text
// for four of them, trailing blanks included) and its unit.
struct TResultRow {
    const char* box;
    std::string caption;
    std::string unit;
};
const std::array<TResultRow, 5>& ResultRows();

class TClassChildGroupBox_19747D8 : public TSchema {
public:
    explicit TClassChildGroupBox_19747D8(QWidget* parent);

    TELGroupBox* ResultsBox;
    TELEditMulti* ResultsSide;
    TELLabel* CaptionRu;
    TELEdit* BoxRy;
    TELLabel* UnitRy;
    TELLabel* CaptionR;
    TELEdit* BoxRu;
    TELLabel* CaptionRy;
    TELEdit* BoxR;
    TELLabel* UnitRu;
    TELLabel* UnitR;
    TELLabel* UnitThickness;
    TELLabel* CaptionCriterion;
    TELEdit* BoxCriterion;
    TELEdit* BoxThickness;
    TELLabel* CaptionThickness;
    TELGlobalVar* ReadRu;
    TELHub* RefreshHub;
    TELGlobalVar* ReadRy;
    TELGlobalVar* ReadR;
    TELGlobalVar* ReadCriterion;
    TELGlobalVar* ReadThickness;
};

TELEditMulti* BuildResultsGroup(QWidget* parent);

}  // namespace elvix
