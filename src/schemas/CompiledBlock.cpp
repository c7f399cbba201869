#include "schemas/CompiledBlock.h"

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
}

TBlockResult TCompiledBlock::Run() {
    for (std::size_t i = 0; i < InputCount; ++i)
        state_.cacheValues[static_cast<std::size_t>(Inputs[i].argument - 1)] = inputs_[i];
    TBlockResult r;
    for (; r.computed < ResultCount; ++r.computed) {
        const std::size_t k = r.computed;
        try {
            r.values[k] = elvix::Run(programs_[k], state_);
        } catch (...) {
            return r;  // the block stops here; the results before it stay
        }
        if (Formulas[k].feeds != 0) state_.cacheValues[static_cast<std::size_t>(Formulas[k].feeds - 1)] = r.values[k];
    }
    return r;
}

}  // namespace elvix
