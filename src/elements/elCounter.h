// Counter: steps between Min and Max, wrapping around.
#pragma once

#include "values/Share.h"

namespace elvix {

class TELCounter : public TElement {
public:
    enum class TDirection { Up, Down };

    std::int32_t Min = 0;
    std::int32_t Max = 100;
    std::int32_t Step = 1;
    TDirection Direction = TDirection::Up;
    void Start(std::int32_t count) { count_ = count; }

    // Steps and forwards the new count as an Integer to OnCount.
    void Next(TData& value, std::uint16_t index);
    // Back to Min (Up) or Max (Down); fires nothing.
    void Reset(TData& value, std::uint16_t index);
    // Data point: the count as an Integer.
    void Count(TData& value, std::uint16_t index);

    TEventLink OnCount;
    std::int32_t CurrentCount() const { return count_; }

private:
    std::int32_t count_ = 0;
};

}  // namespace elvix
