// The formula language: a recursive-descent parser that either computes the
// value while it parses, or compiles the text once into a program of
// operations in the order that parse would compute them, which then runs as
// often as needed. Both give the same results, the same errors at the same
// positions, and read the arguments in the same order.
#pragma once

#include "expr/Scanner.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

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

struct TFunction;

// A node of a program's fast form (expr/FastForm): its value from two
// operands, each an argument's place in the cache, a constant, a node, or
// an operation on two places.
struct TFastNode {
    // The node's value; `r` is the argument cache (argument k at k - 1).
    using TEval = double (*)(const TFastNode* node, const double* r);
    union TOperand {
        std::int64_t place;
        double constant;
        const TFastNode* node;
        struct {
            std::int32_t x, y;
        } pair;
    };
    TEval eval;
    TOperand a, b;
};

// One operation of a compiled formula. `position` is the scan position the
// parse stands at when it does the operation: where a failure is reported.
struct TOperation {
    enum TCode : std::uint8_t {
        Constant,      // push `value`
        Previous,      // push the previous result (%0)
        Argument,      // push plain argument `slot`, read now and kept
        KeptArgument,  // push plain argument `slot`, kept by an earlier read
        Negate,        // the top value's sign
        Add,           // a + b, and so on, with the finiteness check
        Subtract,
        Multiply,
        Divide,
        Div,
        Mod,
        Power,
        Function,     // `function` of one or two values (x, y)
        FetchMatrix,  // matrix of argument `slot`, kept for MatrixCell
        MatrixCell,   // pop row, column: the cell of the kept matrix
        FetchArray,   // array of argument `slot`, kept for ArrayItem
        ArrayItem,    // pop index: the item of the kept array
        Call,         // argument `slot` asked with the top value
        SyntaxError,  // the text ends in a syntax error here
        Rethrow,      // a number's text overflowed here: exceptions[slot]
        End,          // the result: the top value, which must be finite
    };
    TCode code;
    bool twoValues = false;  // Function: takes x and y
    std::int32_t slot = 0;
    std::int64_t position = 0;
    double value = 0.0;
    const TFunction* function = nullptr;
};

// One step of a program in register form: it takes its values from places
// of the run's register file and puts its result in one. The file is the
// argument cache (argument k in place k - 1), then the constants, then the
// previous result, then the steps' results.
struct TStep {
    TOperation::TCode code;  // Argument (into place `to`), Negate, the arithmetic, Function, End
    bool twoValues = false;
    std::int32_t a = 0, b = 0, to = 0;
    std::int64_t position = 0;
    const TFunction* function = nullptr;
};

// A formula compiled for one argument count: the operations of a stack
// machine, and the same in register form (steps) where every operation has
// one, which runs them with fewer moves.
struct TProgram {
    std::vector<TOperation> operations;
    std::vector<std::exception_ptr> exceptions;
    std::size_t depth = 0;     // the most values on the stack at once
    std::vector<TStep> steps;  // empty: run the operations
    std::vector<double> constants;
    std::int32_t constantsAt = 0, previousAt = 0, registers = 0;
    bool usesPrevious = false;
    // The fast form on bound values (expr/FastForm): its root, nullptr when
    // there is none (the machine code's node where there is machine code,
    // else the tree's root); the tree's root; its nodes and machine code,
    // shared by the program's copies; the position the run ends at; the
    // arguments it reads (beyond every argument count when there is no fast
    // form, so that one test tells both).
    const TFastNode* fast = nullptr;
    const TFastNode* fastTree = nullptr;
    std::shared_ptr<const TFastNode[]> fastNodes;
    std::shared_ptr<const void> fastCode;
    std::int64_t endPosition = 0;
    std::size_t fastPlaces = NoFastForm;
    static constexpr std::size_t NoFastForm = ~std::size_t{0};
};

// Runs one calculation over s.expression, parsing as it goes, starting at
// the current scan position (the caller sets it to 1 and starts a new
// calculation of the argument cache, s.NewCalculation()). Throws EMathError; numeric failures of conversions
// surface as EConvertOverflow and failures inside argument data points as
// whatever they throw. Afterwards s.position is where the scan ended.
double Evaluate(TCalcState& s);

// Compiles s.expression for s.argCount arguments. Never throws for the
// text: its errors become operations that fail when the program runs.
// Arguments %1 … %kept are taken from the argument cache, which the caller
// fills before each run, and never read from their links.
TProgram Compile(TCalcState& s, std::int32_t kept = 0);

// Runs a compiled program exactly as Evaluate would run its text: same
// result, same argument reads, same exceptions, same s.position after. It
// needs no new calculation of the argument cache: it knows which read of an
// argument is the first. A program of arithmetic on kept arguments runs its
// fast form, and its checked steps only when that shows a failure (inline:
// the fast form's call is all a good run costs).
double RunChecked(const TProgram& program, TCalcState& s);

// Whether `program` has a fast form that `s`'s cache can run.
inline bool CanRunFast(const TProgram& program, const TCalcState& s) {
    return static_cast<std::size_t>(s.argCount) >= program.fastPlaces;
}
// The fast form's value on the argument cache `r`, unchecked: where it is
// finite it is the value Run gives; where it is not, Run fails (or runs
// the checked steps to find out how). Only where CanRunFast.
inline double RunFast(const TProgram& program, const double* r) { return program.fast->eval(program.fast, r); }

inline double Run(const TProgram& program, TCalcState& s) {
    if (CanRunFast(program, s)) [[likely]] {
        const double v = RunFast(program, s.cacheValues.data());
        // v - v is 0 for a finite v and NaN for the others, and a NaN is
        // the one value unequal to itself: one subtraction and one compare.
        const double zero = v - v;
        if (zero == zero) [[likely]] {
            s.position = program.endPosition;
            return v;
        }
    }
    return RunChecked(program, s);
}

}  // namespace elvix
