// The separator strip of the input group.
#pragma once

#include "elements/elMultiElement.h"
#include "elements/windowed/elPanel.h"
#include "elements/Schema.h"

namespace elvix {

// The separator strip of the input group.
// Fixed: the class name, its members and their order (the order in which the
// constructor makes the elements and the schema destroys them backwards),
// the link indexes and the settings; tests and docs/ARCHITECTURE.md name
// them. Free: how the constructor is written, so long as it makes, sets and
// links the same elements in the same order.
class TClassChildPanel_195BF3C : public TSchema {
public:
    explicit TClassChildPanel_195BF3C(platform::TWindow* parent);
    TELPanel* Separator;
    TELEditMulti* PanelSide;
};

TChild<TELEditMulti> BuildSeparator(platform::TWindow* parent);

}  // namespace elvix
