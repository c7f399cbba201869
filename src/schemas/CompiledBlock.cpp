#include "schemas/CompiledBlock.h"

#include <cstring>
#include <vector>

namespace elvix {

TCompiledBlock::TCompiledBlock() {
    // As the block's evaluator is set up (SetUpEvaluator): its argument
    // count, radians.
    state_.SetArgCount(EvaluatorArgCount);
    for (std::size_t k = 0; k < ResultCount; ++k) {
        state_.SetExpressionText(Formulas[k].text);
        // %1 … %14 are always at hand: a program takes them from the
        // argument cache and reads no data point.
        programs_[k] = Compile(state_, ArgumentCount);
    }
    std::vector<TSequenced> sequence;
    for (std::size_t k = 0; k < ResultCount; ++k) {
        if (!CanRunFast(programs_[k], state_)) return;
        sequence.push_back({&programs_[k], Formulas[k].feeds - 1});  // -1: stored nowhere
    }
    fast_ = FastSequence(sequence);
}

TBlockResult TCompiledBlock::Run() {
    // The stored results' places get what arguments_ holds there: formulas
    // 1 and 2 write them before any formula reads them.
    std::memcpy(state_.cacheValues.data(), arguments_.data(), sizeof arguments_);
    TBlockResult r;
    if (fast_) {
        const double witness = fast_.entry(r.values.data(), state_.cacheValues.data());
        if (witness == witness) [[likely]] {
            r.computed = ResultCount;
            return r;
        }
    }
    // A formula may fail: run them one by one, checked where need be. The
    // cache needs nothing put back, for the same reason.
    RunOneByOne(r);
    return r;
}

void TCompiledBlock::RunOneByOne(TBlockResult& r) {
    r = {};
    for (; r.computed < ResultCount; ++r.computed) {
        const std::size_t k = r.computed;
        try {
            r.values[k] = elvix::Run(programs_[k], state_);
        } catch (...) {
            return;  // the block stops here; the results before it stay
        }
        if (Formulas[k].feeds != 0) state_.cacheValues[static_cast<std::size_t>(Formulas[k].feeds - 1)] = r.values[k];
    }
}

}  // namespace elvix
