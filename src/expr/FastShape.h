// What the fast form is made of (expr/FastForm), as data: each node's
// operation and where its two values come from. The tree of functions and
// the machine code are both made from it.
#pragma once

#include "expr/Parser.h"

#include <cstdint>
#include <vector>

namespace elvix {

// The operations as the checked program computes them, less the checks.
enum class TFastOp : std::uint8_t { Value, Negate, Add, Subtract, Multiply, Divide };
constexpr int FastOpCount = 6;

// Where a value comes from: a place, a constant, a node below, or one of
// the four operations on two places.
enum class TFrom : std::uint8_t { Place, Constant, Node, AddPair, SubtractPair, MultiplyPair, DividePair };
constexpr int FromCount = 7;

// The operation of a pair source, and the pair source of an operation.
constexpr TFastOp PairOp(TFrom from) {
    return static_cast<TFastOp>(static_cast<int>(from) - static_cast<int>(TFrom::AddPair) +
                                static_cast<int>(TFastOp::Add));
}
constexpr TFrom PairOf(TFastOp op) {
    return static_cast<TFrom>(static_cast<int>(op) - static_cast<int>(TFastOp::Add) + static_cast<int>(TFrom::AddPair));
}

// A source; a node is named by its index among the shapes. `depth` is the
// height of the tree below it (0 for a place or a constant).
struct TFastSource {
    TFrom from = TFrom::Place;
    std::int32_t x = 0, y = 0;  // Place: x; a pair: x op y; Node: x
    double constant = 0.0;
    int depth = 0;
};

struct TFastShape {
    TFastOp op = TFastOp::Value;
    TFastSource a, b;
};

}  // namespace elvix
