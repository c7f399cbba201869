// An evaluator with every argument linked to a Real value holding the
// window's initial inputs, shared by the benchmarks; the formulas and the
// values come from the program's calculation table.
#pragma once

#include "expr/elMathParse.h"
#include "schemas/FormulaBlock.h"
#include "schemas/Calculation.h"
#include "values/Convert.h"
#include "values/Share.h"

#include <array>
#include <memory>
#include <string>

namespace bench {

class RealPoint : public elvix::TElement {
public:
    double value = 0;
    void Value(elvix::TData& out, std::uint16_t) { elvix::SetReal(out, value); }
};

// An evaluator set up as the program sets its own, argument %k linked to
// points[k - 1]; the points hold the window's initial inputs, and %6 and %10
// the results of the first two formulas on them, as in a press.
struct Rig {
    elvix::TELMathParse parser;
    std::array<RealPoint, elvix::ArgumentCount> points;
    elvix::TData value;

    Rig() {
        elvix::EnableDispatch();
        elvix::SetUpEvaluator(parser);
        for (std::size_t k = 0; k < points.size(); ++k)
            parser.Arg(static_cast<std::int32_t>(k + 1)) =
                elvix::MakeLink<&RealPoint::Value>(static_cast<std::uint16_t>(k), &points[k]);
        for (const elvix::TInputRow& row : elvix::Inputs)
            points[static_cast<std::size_t>(row.argument - 1)].value = elvix::TextToReal(row.initial);
        for (const elvix::TFormulaRow& row : elvix::Formulas) {
            if (row.feeds == 0) continue;
            parser.SetExpressionText(row.text);
            points[static_cast<std::size_t>(row.feeds - 1)].value = Calc();
        }
    }
    // Argument k's value (1-based).
    double Argument(std::size_t k) const { return points[k - 1].value; }
    // One calculation; the result is left in `value`.
    double Calc() {
        elvix::SetNull(value);
        parser.Calc(value, 0);
        return value.RealValue;
    }
};

// Nine spellings of a formula (trailing blanks), more than the evaluator
// keeps: given in turn, each is a text it has not kept.
inline std::array<std::string, 9> Spellings(const char* formula) {
    std::array<std::string, 9> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = formula + std::string(i, ' ');
    return texts;
}

}  // namespace bench
