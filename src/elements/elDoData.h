// Constant-value sender: on Send, forwards its Value (or its Source's answer).
#pragma once

#include "values/Share.h"
#include "values/Trace.h"

namespace elvix {

class TELDoData : public TElement {
public:
    TData Value;
    TEventLink Source;  // data point
    TEventLink OnData;
    void NamePoints(TPointList& points) const override {
        points.Add(Source, "Source");
        points.Add(OnData, "OnData");
    }

    // The incoming value is cleared first; what came in is never passed on.
    void Send(TData& value, std::uint16_t index);
};

}  // namespace elvix
