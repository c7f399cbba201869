// The formula block's calculation without its element chain, for the batch
// companion, which runs it once per row: the five formulas of the
// calculation table compiled once and computed in their order, with the
// inputs' values as their arguments and each stored result as the argument
// later formulas read it (%6, %10). The same results and the same stop at
// the first failing formula as the block in the window; a test runs the two
// side by side. Where it can, it runs the five as one piece of machine
// code, checked once, and formula by formula only where that shows a
// failure.
#pragma once

#include "expr/FastForm.h"
#include "expr/Parser.h"
#include "schemas/Calculation.h"

#include <array>
#include <cstddef>

namespace elvix {

struct TBlockResult {
    std::array<double, ResultCount> values{};  // the first `computed` are set
    std::size_t computed = 0;                  // ResultCount, or the failing formula's index
    bool Failed() const { return computed < ResultCount; }
};

class TCompiledBlock {
public:
    TCompiledBlock();
    // An input's value (by its place in the calculation table) for the next
    // Run: a finite number.
    void SetInput(std::size_t input, double value) { arguments_[Places[input]] = value; }
    std::array<double, InputCount> InputValues() const {
        std::array<double, InputCount> inputs;
        for (std::size_t i = 0; i < InputCount; ++i) inputs[i] = arguments_[Places[i]];
        return inputs;
    }
    TBlockResult Run();

private:
    // Each input's place in the cache (%k at k - 1), as a table: SetInput,
    // called for every input of every row, reads one entry.
    static constexpr std::array<std::size_t, InputCount> Places = [] {
        std::array<std::size_t, InputCount> places{};
        for (std::size_t i = 0; i < InputCount; ++i) places[i] = static_cast<std::size_t>(Inputs[i].argument - 1);
        return places;
    }();
    // The five one by one into `r`, each checked where its fast form is not
    // finite.
    [[gnu::noinline]] void RunOneByOne(TBlockResult& r);

    TCalcState state_;
    std::array<TProgram, ResultCount> programs_;
    TFastSequence fast_;  // the five as one piece of machine code, where there is one
    // The inputs at their arguments' places in the cache (%k at k - 1), so
    // that a run takes them in one copy; the stored results' places unused.
    std::array<double, ArgumentCount> arguments_{};
};

}  // namespace elvix
