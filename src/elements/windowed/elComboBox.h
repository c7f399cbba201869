// Combo box: a list shown as a drop-down.
#pragma once

#include "elements/windowed/WinList.h"

namespace elvix {

class TELComboBox : public TELWinList {
public:
    using TELWinList::TELWinList;

    // Data point (link index 3): the selected index, -1 for none.
    void CurrentIndex(TData& value, std::uint16_t index);

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Combo; }
};

}  // namespace elvix
