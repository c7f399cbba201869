// Counter: counts up by one from 0 to Max, then wraps to 0.
#pragma once

#include "values/Share.h"

namespace elvix {

class TELCounter : public TElement {
public:
    std::int32_t Max = 100;
    void Start(std::int32_t count) { count_ = count; }

    // Steps the count; past Max it becomes 0.
    void Next(TData& value, std::uint16_t index);
    // Back to 0.
    void Reset(TData& value, std::uint16_t index);
    // Data point: the count as an Integer.
    void Count(TData& value, std::uint16_t index);

    std::int32_t CurrentCount() const { return count_; }

private:
    std::int32_t count_ = 0;
};

}  // namespace elvix
