// The results group "Результат расчета".
#pragma once

#include "elements/windowed/elEdit.h"
#include "elements/elGlobalVar.h"
#include "elements/windowed/elGroupBox.h"
#include "elements/elHub.h"
#include "elements/windowed/elLabel.h"
#include "elements/elMultiElement.h"
#include "schemas/Calculation.h"
#include "elements/Schema.h"

#include <array>
#include <string>

namespace elvix {

// A result's caption in the group (CP1251): the formula row's caption, or
// the stored name itself, trailing blanks included.
std::string ResultCaption(TResult result);

// The results group: five captions, boxes and units, refreshed from the
// stored names after a calculation.
// Fixed: the class name, its members and their order (the order in which the
// constructor makes the elements and the schema destroys them backwards),
// the link indexes and the settings; tests and docs/ARCHITECTURE.md name
// them. Free: how the constructor is written, so long as it makes, sets and
// links the same elements in the same order.
class TClassChildGroupBox_19747D8 : public TSchema {
public:
    explicit TClassChildGroupBox_19747D8(platform::TWindow* parent);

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
    // The result boxes in the formulas' order.
    std::array<TELEdit*, ResultCount> Boxes{};
    TELLabel* CaptionThickness;
    TELGlobalVar* ReadRu;
    TELHub* RefreshHub;
    TELGlobalVar* ReadRy;
    TELGlobalVar* ReadR;
    TELGlobalVar* ReadCriterion;
    TELGlobalVar* ReadThickness;
};

TChild<TELEditMulti> BuildResultsGroup(platform::TWindow* parent);

}  // namespace elvix
