// The formula language: a recursive-descent parser that computes the value
// while it parses. Nothing is compiled or kept between calculations.
#pragma once

#include "expr/Scanner.h"

#include <cstdint>

namespace elvix {

enum class TErrorClass : std::int16_t { None = -1, Syntax = 0, Calculation = 1 };

// A failed calculation: its class and the scan position when it was raised.
struct EMathError {
    TErrorClass errorClass;
    std::int64_t position;
};

// Deepest nesting of brackets and function calls accepted; deeper text is a
// syntax error instead of a stack overflow.
constexpr int MaxNesting = 256;

// Runs one calculation over s.expression, starting at the current scan
// position (the caller sets it to 1 and clears the argument cache). Throws
// EMathError; numeric failures of conversions surface as EConvertOverflow
// and failures inside argument data points as whatever they throw.
double Evaluate(TCalcState& s);

}  // namespace elvix
