#include "elements/elCounter.h"

namespace elvix {

void TELCounter::Next(TData& value, std::uint16_t) {
    // In 64 bits, so that a step past the 32-bit range wraps as the rule
    // says instead of overflowing.
    std::int64_t next = count_;
    if (Direction == TDirection::Up) {
        next += Step;
        if (next > Max) next = Min;
    } else {
        next -= Step;
        if (next < Min) next = Max;
    }
    count_ = static_cast<std::int32_t>(next);
    ForwardInteger(value, OnCount, count_);
}

void TELCounter::Reset(TData&, std::uint16_t) { count_ = Direction == TDirection::Up ? Min : Max; }

void TELCounter::Count(TData& value, std::uint16_t) { SetInteger(value, count_); }

}  // namespace elvix
