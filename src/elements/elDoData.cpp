/*
 * Send clears the incoming record, reads into a separate one and forwards a copy.
 */
#include "elements/elDoData.h"

namespace elvix {

void TELDoData::Send(TData& value, std::uint16_t) {
    SetNull(value);
    TData taken;
    ReadValue(value, Source, &Value, taken);
    ForwardCopy(value, OnData, taken);
}

}  // namespace elvix
