// Memory for machine code the program writes while it runs: the bytes are
// written while the memory is writable, then it is made executable and
// never writable again, so no page is writable and executable at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace elvix {

// A copy of `size` bytes of machine code in executable memory, freed with
// the last owner; nullptr where the system gives none (the caller keeps a
// form that needs no machine code).
std::shared_ptr<const void> ExecutableCopy(const std::uint8_t* bytes, std::size_t size);

}  // namespace elvix
