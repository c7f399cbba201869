// Channel router: passes a value on to the channel its index selects.
#pragma once

#include "values/Share.h"

#include <vector>

namespace elvix {

class TELIndexToChanel : public TElement {
public:
    void SetChannelCount(int n);
    TData DefaultValue;  // passed on when ValueSource is unwired; NULL: none

    // Data points.
    TEventLink IndexSource;
    TEventLink ValueSource;

    // Reads the index (or takes it from the incoming chain), makes the
    // record the value to pass on, and forwards it to that channel; an
    // index outside 0 … ChannelCount-1 drops it.
    void Route(TData& value, std::uint16_t index);

    TEventLink& Channel(int i) { return IndexedPoint(channels_, i, 0, "TELIndexToChanel::Channel"); }
    int ChannelCount() const { return static_cast<int>(channels_.size()); }

private:
    std::vector<TEventLink> channels_;
};

}  // namespace elvix
