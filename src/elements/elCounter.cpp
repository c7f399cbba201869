#include "elements/elCounter.h"

namespace elvix {

void TELCounter::Next(TData&, std::uint16_t) {
    // In 64 bits, so that a count started at the top of the 32-bit range
    // wraps instead of overflowing.
    const std::int64_t next = std::int64_t{count_} + 1;
    count_ = next > Max ? 0 : static_cast<std::int32_t>(next);
}

void TELCounter::Reset(TData&, std::uint16_t) { count_ = 0; }

void TELCounter::Count(TData& value, std::uint16_t) { SetInteger(value, count_); }

}  // namespace elvix
