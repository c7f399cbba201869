#include "elements/elHub.h"

#include <algorithm>

namespace elvix {

void TELHub::SetOutCount(int n) { outputs_.resize(static_cast<std::size_t>(std::clamp(n, 0, 255))); }

void TELHub::Distribute(TData& value, std::uint16_t) {
    // By index: a handler may not resize the hub, but stay safe if it does.
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const TEventLink link = outputs_[i];
        FireCopy(link, value);
    }
}

}  // namespace elvix
