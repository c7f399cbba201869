#include "elements/elHub.h"

#include <algorithm>

namespace elvix {

void TELHub::SetOutCount(int n) { outputs_.resize(static_cast<std::size_t>(std::clamp(n, 0, 255))); }

void TELHub::Distribute(TData& value, std::uint16_t) {
    // By index: a handler may not resize the hub, but stay safe if it does
    // (the dispatcher reads the link only before it calls the handler).
    for (std::size_t i = 0; i < outputs_.size(); ++i) FireCopy(outputs_[i], value);
}

}  // namespace elvix
