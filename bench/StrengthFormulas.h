// The five formulas of the strength calculation and a set of linked data
// points answering Real values, shared by the benchmarks.
#pragma once

#include "expr/elMathParse.h"
#include "values/Share.h"

#include <array>
#include <memory>

namespace bench {

inline constexpr std::array<const char*, 5> Formulas = {
    "%1/(%2*%3)",
    "%4/(%5*%3)",
    "%6*%7/(%8*%9)",
    "%10*%8/(%6*%7)",
    "%11*%12*%13*%14/(%12*(%10+%11*%13))",
};

// Argument values %1 .. %14 for the window's initial inputs.
inline constexpr std::array<double, 14> Inputs = {
    343, 1, 1.15, 206, 1.4, 298.26086956521743, 0.55, 1, 1.3, 127.95031055900623, 1.1, 1, 0.2, 200,
};

class RealPoint : public elvix::TElement {
public:
    double value = 0;
    void Value(elvix::TData& out, std::uint16_t) { elvix::SetReal(out, value); }
};

// An evaluator set up as the program sets its own, every argument linked.
struct Rig {
    elvix::TELMathParse parser;
    std::array<RealPoint, 14> points;
    elvix::TData value;

    Rig() {
        elvix::EnableDispatch();
        parser.ArgCount(15);
        parser.Expression("");
        parser.ResultType(elvix::TResultType::Real);
        parser.Default(0);
        parser.AngleMode(elvix::TAngleMode::Radians);
        for (std::size_t k = 0; k < points.size(); ++k) {
            points[k].value = Inputs[k];
            parser.Arg(static_cast<std::int32_t>(k + 1)) =
                elvix::MakeLink<&RealPoint::Value>(static_cast<std::uint16_t>(k), &points[k]);
        }
    }
    // One calculation; the result is left in `value`.
    double Calc() {
        elvix::SetNull(value);
        parser.Calc(value, 0);
        return value.RealValue;
    }
};

}  // namespace bench
