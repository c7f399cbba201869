// Fan-out: one input, outputs fired in order, each with its own copy.
#pragma once

#include "values/Share.h"
#include "values/Trace.h"

#include <vector>

namespace elvix {

class TELHub : public TElement {
public:
    // Number of outputs, at most 255.
    void SetOutCount(int n);
    int OutCount() const { return static_cast<int>(outputs_.size()); }

    // Fires outputs 0, 1, … in order, each with a fresh copy of the value;
    // each output's whole chain returns before the next one fires. The
    // incoming value is left unchanged.
    void Distribute(TData& value, std::uint16_t index);

    TEventLink& Out(int i) { return IndexedPoint(outputs_, i, 0, "TELHub::Out"); }
    void NamePoints(TPointList& points) const override { points.Add(outputs_, "Out", 0); }

private:
    std::vector<TEventLink> outputs_;
};

}  // namespace elvix
