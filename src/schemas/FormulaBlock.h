// The formula block: evaluates the five strength formulas in order and
// stores each result under its name.
#pragma once

#include "elements/elCounter.h"
#include "elements/elDoData.h"
#include "elements/elGlobalVar.h"
#include "elements/elHub.h"
#include "elements/elIndexToChanel.h"
#include "elements/elMessage.h"
#include "elements/elMultiElementEx.h"
#include "expr/elMathParse.h"
#include "schemas/Calculation.h"
#include "elements/Schema.h"

#include <functional>

namespace elvix::platform {
class TWindow;
}

namespace elvix {

// The formula block: the five formulas in order through one evaluator, each
// result stored under its name.
// Fixed: the class name, its members and their order (the order in which the
// constructor makes the elements and the schema destroys them backwards),
// the link indexes and the settings; tests and docs/ARCHITECTURE.md name
// them. Free: how the constructor is written, so long as it makes, sets and
// links the same elements in the same order.
class TClassMultiElementEx_196A370 : public TSchema {
public:
    // The block has no windows; the parent window is not used.
    explicit TClassMultiElementEx_196A370(platform::TWindow* parent);

    TELEditMultiEx* FormulaSide;
    TELGlobalVar* StoreThickness;
    TELMathParse* Evaluator;
    TELGlobalVar* StoreRu;
    TELDoData* Formula2;
    TELDoData* Formula1;
    TELHub* SequenceHub;
    TELGlobalVar* StoreR;
    TELHub* ResultHub;
    TELCounter* ResultIndex;
    TELIndexToChanel* ResultRouter;
    TELMessage* ErrorMessage;
    TELGlobalVar* StoreRy;
    TELDoData* Formula3;
    TELDoData* Formula4;
    TELGlobalVar* StoreCriterion;
    TELDoData* Formula5;

    // Keeping each name beside its formula after a failure: every run
    // first clears the five names, and the first failing formula ends the
    // run once its box is closed (the later Calc steps pass a closed gate).
    TELHub* StartHub;            // run start: count, stop flag, names
    TELCounter* StopFlag;        // 0 while the run goes on, 1 after a failure
    TELIndexToChanel* CalcGate;  // passes a Calc only while StopFlag is 0
    TELDoData* ClearValue;       // sends NULL
    TELHub* ClearHub;            // … to the five names
};

// The factory that the input group gives its FormulaBlock container.
TChild<TELEditMultiEx> BuildFormulaBlock(platform::TWindow* parent);

// Wires a formula block's data points as the program does: each input's
// argument (%N) to `field(input)`, and the arguments that read Ru and Ry
// back to the two readers of their stored values. The input group, the
// batch companion and the tests wire their blocks with it.
void WireFormulaBlockData(TELMultiElementEx& block, const std::function<TEventLink(TInput)>& field,
                          TELGlobalVar& readRu, TELGlobalVar& readRy);

// An evaluator set up as the formula block sets its own: the arguments the
// formulas use and one more, no text yet, real results, a failed argument
// reading as 0, radians. The formula tool, the benchmarks and the tests set
// theirs up with it, changing what they test.
void SetUpEvaluator(TELMathParse& evaluator, TResultType type = TResultType::Real,
                    TAngleMode mode = TAngleMode::Radians, double fallback = 0);

}  // namespace elvix
