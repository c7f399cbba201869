/*
 * Answers the child's DataN point from the container's DataN link.
 */
#include "elements/elMultiElementEx.h"

namespace elvix {

void TELEditMultiEx::Data(TData& value, std::uint16_t index) {
    const int n = index + 1;
    // Example: index 0 reads Data1; Break when it is missing.
    if (Container == nullptr || n > Container->DataCount() || !Container->DataLink(n).IsSet()) {
        value.Kind = dkBreak;
        return;
    }
    ReadDataPoint(Container->DataLink(n), value);
}

}  // namespace elvix
