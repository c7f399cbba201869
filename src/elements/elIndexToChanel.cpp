/*
 * Reads a channel index, replaces the record with the value to pass on, and forwards it only to an
 * existing channel.
 */
#include "elements/elIndexToChanel.h"

namespace elvix {

void TELIndexToChanel::SetChannelCount(int n) { channels_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }

void TELIndexToChanel::Route(TData& value, std::uint16_t) {
    const std::int32_t channel = ReadInteger(value, IndexSource, 0);
    TData out;
    ReadValue(value, TEventLink{}, &DefaultValue, out);
    // The record itself is overwritten, so the channel receives out rather than the incoming
    // value; with 3 channels, index 3 drops it.
    value = out;
    if (channel >= 0 && static_cast<std::size_t>(channel) < channels_.size())
        ForwardTo(value, channels_[static_cast<std::size_t>(channel)]);
}

}  // namespace elvix
