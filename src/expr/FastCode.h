// Machine code for the fast form on x86-64: the whole tree as one function
// of straight-line SSE2 arithmetic, with the values in registers, the
// arguments read from the cache by their places and the constants from a
// table after the code. It computes the IEEE operations the tree of nodes
// computes, in the same order on the same values, division's poison
// included, so its value is the tree's bit for bit wherever that is finite.
#pragma once

#include "expr/FastForm.h"
#include "expr/FastShape.h"

#include <cstdint>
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

// One program of a sequence: its shapes, and the place of the cache its
// value is stored at for the later ones to read (-1: none).
struct TFastPart {
    std::vector<TFastShape> shapes;
    std::int32_t store = -1;
};

// The machine code of programs run one after another on one cache (see
// TFastSequence); empty where there is none, as above.
TFastSequence SequenceCode(const std::vector<TFastPart>& parts);

}  // namespace elvix
