// The separator strip of the input group.
#pragma once

#include "elements/elMultiElement.h"
#include "elements/elPanel.h"
#include "elements/Schema.h"

namespace elvix {

class TClassChildPanel_195BF3C : public TSchema {
public:
    explicit TClassChildPanel_195BF3C(QWidget* parent);
    TELPanel* Separator;
    TELEditMulti* PanelSide;
};

TChild<TELEditMulti> BuildSeparator(QWidget* parent);

}  // namespace elvix
