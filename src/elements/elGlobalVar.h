// Named value: an entry of the process-wide table of named values.
#pragma once

#include "values/Share.h"

#include <string>

namespace elvix {

// The shared value under a name, created NULL on first use. Names are
// compared with A–Z folded to a–z; every other byte must match exactly.
// Entries live until the program ends.
TData* NamedValue(const std::string& name);
// Empties every named value (each keeps its address: elements hold it).
void ResetNamedValues();

class TELGlobalVar : public TElement {
public:
    // Looks the name up (creating the entry); an empty name leaves the
    // element without a value.
    void SetName(const std::string& name);

    // Copies the incoming value, whatever its kind, into the shared value.
    void Set(TData& value, std::uint16_t index);
    // Data point: a copy of the shared value, or NULL without one.
    void Value(TData& value, std::uint16_t index);

    const TData* Shared() const { return shared_; }

private:
    TData* shared_ = nullptr;
};

}  // namespace elvix
