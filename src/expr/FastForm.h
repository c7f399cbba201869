// The fast form of a compiled formula on bound values, computed without a
// check per operation: machine code on x86-64 (expr/FastCode), and
// elsewhere a tree of nodes, each specialised for its operation and for
// where its two values come from (an argument's place, a constant held in
// the node, or a node below). Both compute the same operations.
//
// Why that is safe: a checked operation fails only where its result is not
// finite (a division by 0 gives an infinity or NaN too). An infinity or
// NaN, once computed, reaches the root through every operation of this
// form but one: a division by it, which gives 0; so each division by a
// computed value poisons its result with NaN when its divisor is not
// finite (the tree poisons every division; the machine code leaves out
// those by an argument or a constant, which is no operation that could
// have failed). A finite root
// therefore means that no operation of the checked program would fail,
// and since both compute the same IEEE operations on the same values, that
// its value is the checked program's, bit for bit. Where the root is not
// finite, the caller runs the checked program, which finds the failing
// operation and its position. (The order in which a node computes its two
// values is of no account: nothing here reads a link or fails.)
#pragma once

#include "expr/Parser.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace elvix {

// Gives `program` its fast form when it has one: when its steps are only
// negation and the four operations on arguments kept in the cache
// (no read of a link), constants and their results, and its tree is no
// deeper than the nodes' recursion may go.
void AddFastForm(TProgram& program);

// Programs run one after another on one argument cache as one piece of
// machine code, each program's value stored where later ones read it: the
// fast form of a block of formulas, with one call and one check for all.
struct TFastSequence {
    // Writes the k-th program's value to values[k] and, where it is to be
    // stored, to its place of `cache`; returns +0 where every value is the
    // one Run gives, and NaN where a program's fast form is not finite
    // (then the programs must run one by one with Run, from the cache as
    // it was before, which tells whether and where one fails).
    using TEntry = double (*)(double* values, double* cache);
    TEntry entry = nullptr;
    std::shared_ptr<const void> memory;
    explicit operator bool() const { return entry != nullptr; }
};

// One program of a sequence, and the place of the cache its value is
// stored at (-1: none).
struct TSequenced {
    const TProgram* program;
    std::int32_t store;
};

// The machine code of `programs` run in their order; empty where a program
// has no fast form or there is no machine code (another processor, no
// executable memory): the caller runs the programs one by one. Only for a
// cache that can run each program's fast form (CanRunFast).
TFastSequence FastSequence(const std::vector<TSequenced>& programs);

}  // namespace elvix
