// Channel router: passes a value on to the channel its index selects.
#pragma once

#include "values/Share.h"
#include "values/Trace.h"

#include <vector>

namespace elvix {

class TELIndexToChanel : public TElement {
public:
    void SetChannelCount(int n);
    TData DefaultValue;  // the value passed on; NULL: the incoming one

    // Data point: the channel's index.
    TEventLink IndexSource;

    // Reads the index (or takes it from the incoming chain), makes the
    // record the value to pass on (DefaultValue, or else the next value of
    // the incoming chain), and forwards it to that channel; an index
    // outside 0 … ChannelCount-1 drops it.
    void Route(TData& value, std::uint16_t index);

    TEventLink& Channel(int i) { return IndexedPoint(channels_, i, 0, "TELIndexToChanel::Channel"); }
    void NamePoints(TPointList& points) const override {
        points.Add(IndexSource, "IndexSource");
        points.Add(channels_, "Channel", 0);
    }
    int ChannelCount() const { return static_cast<int>(channels_.size()); }

private:
    std::vector<TEventLink> channels_;
};

}  // namespace elvix
