// Message box element.
#pragma once

#include "values/Share.h"
#include "values/Trace.h"

#include <string>

namespace elvix {

class TELMessage : public TElement {
public:
    std::string Text;     // CP1251
    std::string Caption;  // CP1251

    TEventLink OnOK;
    void NamePoints(TPointList& points) const override { points.Add(OnOK, "OnOK"); }

    // Shows the modal box (one OK button) owned by the main window; once it
    // is dismissed, forwards NULL to OnOK.
    void Show(TData& value, std::uint16_t index);
};

}  // namespace elvix
