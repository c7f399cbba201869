// Machine code for the fast form on x86-64: the whole tree as one function
// of straight-line SSE2 arithmetic, with the values in registers, the
// arguments read from the cache by their places and the constants from a
// table after the code. It computes the IEEE operations the tree of nodes
// computes, in the same order on the same values, division's poison
// included, so its value is the tree's bit for bit wherever that is finite.
#pragma once

#include "expr/FastShape.h"

#include <memory>
#include <vector>

namespace elvix {

struct TMachineCode {
    TFastNode::TEval entry = nullptr;  // called with the cache as its second argument
    std::shared_ptr<const void> memory;
    explicit operator bool() const { return entry != nullptr; }
};

// The machine code of `shapes` (the last is the root); empty where there is
// none: another processor, a tree that needs more registers than the code
// may use without saving them, or no executable memory from the system.
TMachineCode MachineCode(const std::vector<TFastShape>& shapes);

}  // namespace elvix
