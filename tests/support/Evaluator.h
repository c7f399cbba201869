// An evaluator element set up as the program sets its own, with its outputs
// recorded, for tests that run many expressions.
#pragma once

#include "expr/elMathParse.h"
#include "schemas/FormulaBlock.h"
#include "support/Fixtures.h"
#include "values/Convert.h"

#include <string>

namespace elvix::test {

class EvaluatorHarness {
public:
    explicit EvaluatorHarness(TAngleMode mode = TAngleMode::Radians, TResultType type = TResultType::Real) {
        SetUpEvaluator(parser, type, mode);
        parser.OnResult = results.Link();
        parser.OnError = errors.Link();
    }

    // "value" as the results format writes it, or "syntax P" / "calc P".
    std::string Run(const std::string& expression, TData event = TData{}) {
        TData text;
        SetText(text, expression);
        parser.SetExpression(text, 1);
        return Again(std::move(event));
    }

    // The text given last, calculated once more.
    std::string Again(TData event = TData{}) {
        last = std::move(event);
        results.values.clear();
        errors.values.clear();
        FireEvent(MakeLink<&TELMathParse::Calc>(0, &parser), last);
        if (!errors.values.empty()) {
            return std::string(errors.values[0].IntValue == 0 ? "syntax " : "calc ") +
                   std::to_string(parser.ScanPosition());
        }
        if (results.values.empty()) return "<nothing fired>";
        const TData& r = results.values[0];
        return r.Kind == dkInteger ? IntToText(r.IntValue) : RealToText(r.RealValue);
    }

    DispatchScope dispatch;
    TELMathParse parser;
    Recorder results, errors;
    TData last;
};

}  // namespace elvix::test
