#include "expr/Parser.h"

#include "expr/FastForm.h"
#include "values/Convert.h"
#include "values/Handles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace elvix {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double E = 2.718281828459045;
constexpr long double TwoPow63 = 9223372036854775808.0L;

// What an operation's computation may use: the angle factor, and the two
// ways a computation ends, a stored (finite) double or a calculation error
// at the scan position of the operation: while parsing, where the scanner
// stands (read only when it is needed); in a running program, the failing
// operation's own, which the program fills in (FailedAt).
class TMath {
public:
    // Reports where the scanner stands when a failure is raised.
    explicit TMath(const TCalcState& scanning) : angleFactor_(scanning.angleFactor), scanning_(&scanning) {}
    // Leaves the position to the running program, which knows the
    // operation that failed (Run): nothing is set per operation.
    explicit TMath(double angleFactor) : angleFactor_(angleFactor) {}
    static constexpr std::int64_t Unplaced = std::numeric_limits<std::int64_t>::min();

    [[noreturn]] void Fail() const { throw EMathError{TErrorClass::Calculation, Position()}; }
    [[noreturn]] void Syntax() const { throw EMathError{TErrorClass::Syntax, Position()}; }

    // Every stored result must be a finite double: an infinity or NaN means
    // a division by zero, an undefined operation or an overflow.
    double Store(long double x) const { return Store(static_cast<double>(x)); }
    double Store(double d) const {
        if (!std::isfinite(d)) Fail();
        return d;
    }

    long double AngleFactor() const { return angleFactor_; }
    std::int64_t Position() const { return scanning_ != nullptr ? scanning_->CursorPosition() : Unplaced; }

    // x as an angle in radians. Beyond 2^63 the trigonometric instructions
    // give up: sine and cosine answer 0 (false here), the tangents fail.
    bool Angle(double x, bool tangent, long double& t) const {
        t = static_cast<long double>(x) * angleFactor_;
        if (std::fabs(t) >= TwoPow63) {
            if (tangent) Fail();
            return false;
        }
        return true;
    }

    long double Log2(long double y) const {
        if (!(y > 0)) Fail();
        return std::log2(y);
    }

    std::int64_t ToInt64(double x) const {
        std::int64_t r = 0;
        if (!RoundToInt64(x, r)) Fail();
        return r;
    }

private:
    double angleFactor_;
    const TCalcState* scanning_ = nullptr;
};

// The forms of a function's arguments:
//   One              x
//   Two              x "," y            (y required)
//   OptionalDivisor  x [ "," y ]        (y is 1 when left out)
//   Many             x { "," y }        (folded from the left)
enum class TArgs { One, Two, OptionalDivisor, Many };

// A function: its name, its arguments' form, and its computation of x and y
// (for Many, the fold of the value so far and the next argument).
}  // namespace

struct TFunction {
    const char* name;
    TArgs args;
    double (*compute)(const TMath& m, double x, double y);
};

namespace {

double Arc(const TMath& m, double x, bool cosine) {
    const long double r = 1.0L - static_cast<long double>(x) * x;
    if (r < 0) m.Fail();
    const long double root = std::sqrt(r);
    const long double a =
        cosine ? std::atan2(root, static_cast<long double>(x)) : std::atan2(static_cast<long double>(x), root);
    return m.Store(a / m.AngleFactor());
}

double Hyperbolic(const TMath& m, double x, bool cosine) {
    const long double u = m.Store(std::exp(static_cast<long double>(x)));
    if (u == 0) m.Fail();  // 1/u
    return m.Store(cosine ? (1.0L / u + u) / 2 : (u - 1.0L / u) / 2);
}

double AreaTangent(const TMath& m, double x, bool cotangent) {
    const long double num = cotangent ? x + 1.0L : 1.0L + x;
    const long double den = cotangent ? x - 1.0L : 1.0L - x;
    if (den == 0) m.Fail();
    const long double q = num / den;
    if (!(q > 0)) m.Fail();
    return m.Store(std::log(q) / 2);
}

enum class TWhole { Round, Trunc, Frac };

// d times the whole (or fractional) part of x/d, through a signed 64-bit
// integer for the whole part.
double Whole(const TMath& m, double x, double d, TWhole part) {
    if (d == 0) m.Fail();
    const long double q = static_cast<long double>(x) / d;
    if (!std::isfinite(q)) m.Fail();
    if (part == TWhole::Frac) return m.Store((q - std::trunc(q)) * d);
    // nearbyint rounds halves to even in the default rounding mode.
    const long double w = part == TWhole::Round ? std::nearbyint(q) : std::trunc(q);
    if (!(w >= -TwoPow63 && w < TwoPow63)) m.Fail();
    return m.Store(static_cast<long double>(static_cast<std::int64_t>(w)) * d);
}

constexpr TFunction Functions[] = {
    {"cos", TArgs::One,
     [](const TMath& m, double x, double) {
         long double t;
         return m.Angle(x, false, t) ? m.Store(std::cos(t)) : 0.0;
     }},
    {"sin", TArgs::One,
     [](const TMath& m, double x, double) {
         long double t;
         return m.Angle(x, false, t) ? m.Store(std::sin(t)) : 0.0;
     }},
    {"tg", TArgs::One,
     [](const TMath& m, double x, double) {
         long double t;
         m.Angle(x, true, t);
         return m.Store(std::tan(t));
     }},
    {"ctg", TArgs::One,
     [](const TMath& m, double x, double) {
         long double t;
         m.Angle(x, true, t);
         const long double tg = std::tan(t);
         if (tg == 0) m.Fail();
         return m.Store(1.0L / tg);
     }},
    {"arccos", TArgs::One, [](const TMath& m, double x, double) { return Arc(m, x, true); }},
    {"arcsin", TArgs::One, [](const TMath& m, double x, double) { return Arc(m, x, false); }},
    {"arctg", TArgs::One,
     [](const TMath& m, double x, double) {
         return m.Store(std::atan2(static_cast<long double>(x), 1.0L) / m.AngleFactor());
     }},
    {"arcctg", TArgs::One,
     [](const TMath& m, double x, double) {
         return m.Store(std::atan2(1.0L, static_cast<long double>(x)) / m.AngleFactor());
     }},
    // atan(x, y): x the ordinate, y the abscissa.
    {"atan", TArgs::Two,
     [](const TMath& m, double x, double y) {
         return m.Store(std::atan2(static_cast<long double>(x), static_cast<long double>(y)) / m.AngleFactor());
     }},
    {"ch", TArgs::One, [](const TMath& m, double x, double) { return Hyperbolic(m, x, true); }},
    {"sh", TArgs::One, [](const TMath& m, double x, double) { return Hyperbolic(m, x, false); }},
    {"th", TArgs::One,
     [](const TMath& m, double x, double) {
         const long double w = m.Store(std::exp(2.0L * x));
         return m.Store((w - 1) / (w + 1));
     }},
    {"cth", TArgs::One,
     [](const TMath& m, double x, double) {
         const long double w = m.Store(std::exp(2.0L * x));
         if (w - 1 == 0) m.Fail();
         return m.Store((w + 1) / (w - 1));
     }},
    {"arcch", TArgs::One,
     [](const TMath& m, double x, double) {
         const long double r = static_cast<long double>(x) * x - 1;
         if (r < 0) m.Fail();
         const long double a = x + std::sqrt(r);
         if (!(a > 0)) m.Fail();
         return m.Store(std::log(a));
     }},
    {"arcsh", TArgs::One,
     [](const TMath& m, double x, double) {
         const long double a = x + std::sqrt(static_cast<long double>(x) * x + 1);
         if (!(a > 0)) m.Fail();
         return m.Store(std::log(a));
     }},
    {"arcth", TArgs::One, [](const TMath& m, double x, double) { return AreaTangent(m, x, false); }},
    {"arccth", TArgs::One, [](const TMath& m, double x, double) { return AreaTangent(m, x, true); }},
    // log(b, y): the logarithm of y to the base b.
    {"log", TArgs::Two,
     [](const TMath& m, double b, double y) {
         const long double lb = m.Log2(b);
         const long double ly = m.Log2(y);
         if (lb == 0) m.Fail();
         return m.Store(ly / lb);
     }},
    {"lg", TArgs::One, [](const TMath& m, double x, double) { return m.Store(m.Log2(x) / std::log2(10.0L)); }},
    {"ln", TArgs::One,
     [](const TMath& m, double x, double) { return m.Store(m.Log2(x) / std::log2(static_cast<long double>(E))); }},
    {"exp", TArgs::One,
     [](const TMath& m, double x, double) { return m.Store(std::exp(static_cast<long double>(x))); }},
    {"sqr", TArgs::One, [](const TMath& m, double x, double) { return m.Store(x * x); }},
    {"sqrt", TArgs::One,
     [](const TMath& m, double x, double) {
         if (x < 0) m.Fail();
         return std::sqrt(x);
     }},
    {"abs", TArgs::One, [](const TMath&, double x, double) { return x >= 0 ? x : -x; }},
    {"sign", TArgs::One, [](const TMath&, double x, double) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : x); }},
    {"round", TArgs::OptionalDivisor, [](const TMath& m, double x, double d) { return Whole(m, x, d, TWhole::Round); }},
    {"frac", TArgs::OptionalDivisor, [](const TMath& m, double x, double d) { return Whole(m, x, d, TWhole::Frac); }},
    {"trunc", TArgs::OptionalDivisor, [](const TMath& m, double x, double d) { return Whole(m, x, d, TWhole::Trunc); }},
    // A later argument replaces the value only when strictly smaller (larger).
    {"min", TArgs::Many, [](const TMath&, double v, double y) { return y < v ? y : v; }},
    {"max", TArgs::Many, [](const TMath&, double v, double y) { return y > v ? y : v; }},
};

const TFunction* FindFunction(std::string_view name) {
    for (const TFunction& f : Functions)
        if (name == f.name) return &f;
    return nullptr;
}

// The operations, shared by the parse that computes and the compiled
// program, so that both compute and fail alike.

// Div, Mod and Power: the longer ones, out of line.
double LongArithmetic(TOperation::TCode code, double a, double b, const TMath& m);

[[gnu::always_inline]] inline double Arithmetic(TOperation::TCode code, double a, double b, const TMath& m) {
    switch (code) {
    case TOperation::Add: return m.Store(a + b);
    case TOperation::Subtract: return m.Store(a - b);
    case TOperation::Multiply: return m.Store(a * b);
    case TOperation::Divide:
        if (b == 0) m.Fail();  // x/0 and 0/0 alike
        return m.Store(a / b);
    default: return LongArithmetic(code, a, b, m);
    }
}

double LongArithmetic(TOperation::TCode code, double a, double b, const TMath& m) {
    switch (code) {
    case TOperation::Div:
    case TOperation::Mod: {
        const std::int64_t l = m.ToInt64(a);
        const std::int64_t r = m.ToInt64(b);
        if (r == 0) m.Fail();
        const bool wantRemainder = code == TOperation::Mod;
        // The one quotient that does not fit: the smallest value by -1.
        if (l == std::numeric_limits<std::int64_t>::min() && r == -1)
            return wantRemainder ? 0.0 : 9223372036854775808.0;
        return static_cast<double>(wantRemainder ? l % r : l / r);
    }
    default: break;
    }
    // Power.
    if (b == std::floor(b) && b >= -2147483648.0 && b <= 2147483647.0) {
        const auto n = static_cast<std::int64_t>(b);
        if (n == 0) return 1.0;
        long double base = a;
        std::uint64_t k = static_cast<std::uint64_t>(n);
        if (n < 0) {
            if (a == 0) m.Fail();  // a negative whole power of 0
            base = 1.0L / base;
            k = static_cast<std::uint64_t>(-n);
        }
        long double result = 1.0L;
        while (k != 0) {
            if ((k & 1U) != 0) result *= base;
            k >>= 1;
            if (k != 0) base *= base;
        }
        return m.Store(result);
    }
    if (a == 0 && b > 0) return 0.0;
    if (a <= 0) m.Fail();  // a negative base, or 0 to a negative power
    return m.Store(std::pow(a, b));
}

double NumberValue(TTokenKind kind, std::string_view token) {
    if (kind == tkHexNumber) return static_cast<double>(HexToInt(token));
    return TextToReal(token);  // «1e400» overflows: a calculation error
}

// An unlinked or silent argument's value: the one that came with Calc
// (ReadValue's fallback), each such read taking the next of its chain.
void ReadEventValue(TCalcState& s, TData& answer) {
    if (!s.eventTaken) {
        s.eventValue = s.eventSource != nullptr ? *s.eventSource : TData{};
        s.eventTaken = true;
    }
    ReadValue(s.eventValue, TEventLink{}, nullptr, answer);
}

// A plain argument's first read in a calculation; the value is kept in the
// cache for the reads after it (a parse marks it read, a program knows).
[[gnu::always_inline]] inline double ReadArgument(TCalcState& s, std::size_t slot, const TMath& m) {
    const TEventLink& link = s.argLinks[slot];
    TData answer;
    // The linked case is ReadValue's first step, inlined.
    if (!link.IsSet() || (ReadDataPoint(link, answer), answer.BaseKind() == dkBreak)) ReadEventValue(s, answer);
    answer.Next = nullptr;
    if (answer.BaseKind() == dkNULL && answer.Text == "MathParse Exception") {
        if (answer.IntValue <= 0) m.Syntax();
        m.Fail();
    }
    const double v = ToReal(answer);
    s.cacheValues[slot] = v;
    return v;
}

// A plain argument: read once per calculation, then taken from the cache.
[[gnu::always_inline]] inline double PlainArgument(TCalcState& s, std::size_t slot, const TMath& m) {
    if (s.cacheMarks[slot] == s.calculation) return s.cacheValues[slot];
    const double v = ReadArgument(s, slot, m);
    s.cacheMarks[slot] = s.calculation;
    return v;
}

IMatrixObject* FetchMatrix(const TEventLink& link, const TMath& m) {
    IMatrixObject* matrix = ReadMatrix(link);
    if (matrix == nullptr) m.Fail();
    return matrix;
}

double MatrixCell(IMatrixObject* matrix, double i, double j, const TMath& m) {
    const auto row = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.ToInt64(i)));
    const auto col = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.ToInt64(j)));
    const TData cell = matrix->ReadCell(row, col);
    if (cell.BaseKind() == dkNULL) m.Fail();
    return ToReal(cell);
}

IArrayObject* FetchArray(const TEventLink& link, const TMath& m) {
    IArrayObject* array = ReadArray(link);
    if (array == nullptr) m.Fail();
    return array;
}

double ArrayItem(IArrayObject* array, double i, const TMath& m) {
    TData index;
    SetReal(index, i);
    TData item;
    if (!array->ReadItem(index, item)) m.Fail();
    return ToReal(item);
}

double CallArgument(const TEventLink& link, double x, const TMath& m) {
    TData answer;
    SetReal(answer, x);
    ReadWithArgument(answer, link);
    if (answer.BaseKind() == dkNULL) m.Fail();
    return ToReal(answer);
}

// A value that only passed through (an argument answering an infinity or
// NaN, the smallest of them) is no result either.
double Finish(double v, const TMath& m) {
    if (!std::isfinite(v)) m.Fail();
    return v;
}

// The parse that computes as it goes.
struct Interpreter {
    using Value = double;
    using Handle = void*;
    TCalcState& s;

    double Constant(double v) { return v; }
    double Number(TTokenKind kind, std::string_view token) { return NumberValue(kind, token); }
    double Previous() { return s.previousResult; }
    double Argument(std::size_t slot, const TMath& m) { return PlainArgument(s, slot, m); }
    double Negate(double v) { return -v; }
    double Binary(TOperation::TCode code, double a, double b, const TMath& m) { return Arithmetic(code, a, b, m); }
    double Function(const TFunction& f, double x, double y, bool, const TMath& m) { return f.compute(m, x, y); }
    void* MatrixOf(std::size_t slot, const TMath& m) { return FetchMatrix(s.argLinks[slot], m); }
    double Cell(void* matrix, double i, double j, const TMath& m) {
        return MatrixCell(static_cast<IMatrixObject*>(matrix), i, j, m);
    }
    void* ArrayOf(std::size_t slot, const TMath& m) { return FetchArray(s.argLinks[slot], m); }
    double Item(void* array, double i, const TMath& m) { return ArrayItem(static_cast<IArrayObject*>(array), i, m); }
    double Call(std::size_t slot, double x, const TMath& m) { return CallArgument(s.argLinks[slot], x, m); }
    double End(double v, const TMath& m) { return Finish(v, m); }
};

// The parse that writes the operations down instead, each with the scan
// position the computing parse would stand at when doing it.
struct Compiler {
    struct Value {};
    using Handle = Value;
    TProgram& program;
    std::size_t depth = 0;
    // The arguments an operation before reads: a program runs straight
    // through, so an argument's first operation is always its first read
    // and the ones after it always find the value kept.
    std::vector<bool> read;

    Value Emit(TOperation op, int pushed) {
        depth = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(depth) + pushed);
        if (depth > program.depth) program.depth = depth;
        program.operations.push_back(op);
        return {};
    }
    static TOperation Op(TOperation::TCode code, const TMath& m) {
        TOperation op{code};
        op.position = m.Position();
        return op;
    }
    static TOperation Op(TOperation::TCode code, std::size_t slot, const TMath& m) {
        TOperation op = Op(code, m);
        op.slot = static_cast<std::int32_t>(slot);
        return op;
    }

    Value Constant(double v) {
        TOperation op{TOperation::Constant};
        op.value = v;
        return Emit(op, 1);
    }
    // A text that overflows throws here, and Compile writes the throw down.
    Value Number(TTokenKind kind, std::string_view token) { return Constant(NumberValue(kind, token)); }
    Value Previous() { return Emit(TOperation{TOperation::Previous}, 1); }
    Value Argument(std::size_t slot, const TMath& m) {
        const bool first = !read[slot];
        read[slot] = true;
        return Emit(Op(first ? TOperation::Argument : TOperation::KeptArgument, slot, m), 1);
    }
    Value Negate(Value) { return Emit(TOperation{TOperation::Negate}, 0); }
    Value Binary(TOperation::TCode code, Value, Value, const TMath& m) { return Emit(Op(code, m), -1); }
    Value Function(const TFunction& f, Value, Value, bool two, const TMath& m) {
        TOperation op = Op(TOperation::Function, m);
        op.function = &f;
        op.twoValues = two;
        return Emit(op, two ? -1 : 0);
    }
    Handle MatrixOf(std::size_t slot, const TMath& m) { return Emit(Op(TOperation::FetchMatrix, slot, m), 1); }
    Value Cell(Handle, Value, Value, const TMath& m) { return Emit(Op(TOperation::MatrixCell, m), -2); }
    Handle ArrayOf(std::size_t slot, const TMath& m) { return Emit(Op(TOperation::FetchArray, slot, m), 1); }
    Value Item(Handle, Value, const TMath& m) { return Emit(Op(TOperation::ArrayItem, m), -1); }
    Value Call(std::size_t slot, Value, const TMath& m) { return Emit(Op(TOperation::Call, slot, m), 0); }
    Value End(Value, const TMath& m) { return Emit(Op(TOperation::End, m), 0); }
};

// The grammar, once, for both: Mode computes (Interpreter) or writes the
// operations down (Compiler).
template <class Mode>
class Parser {
public:
    using V = typename Mode::Value;
    using H = typename Mode::Handle;

    Parser(TCalcState& s, Mode& mode) : s_(s), mode_(mode), scanning_(s) {}

    V Run() {
        NextToken(s_);
        V v = ParseExpression();
        if (s_.tokenKind != tkEndOfText) Syntax();
        return mode_.End(v, At());
    }

private:
    TCalcState& s_;
    Mode& mode_;
    // What an operation done now reports: where the scanner stands when it
    // is asked (when the operation fails, or when it is written down).
    const TMath scanning_;
    int depth_ = 0;

    // Where the scan stands: what an operation done now reports.
    const TMath& At() const { return scanning_; }
    [[noreturn]] void Syntax() const { At().Syntax(); }

    bool TokenIs(char c) const { return s_.tokenChar == c; }
    bool TokenIs(const char* word) const { return s_.token == word; }
    void Expect(char c) const {
        if (!TokenIs(c)) Syntax();
    }

    struct NestingGuard {
        Parser& p;
        explicit NestingGuard(Parser& parser) : p(parser) {
            if (++p.depth_ > MaxNesting) p.Syntax();
        }
        ~NestingGuard() { --p.depth_; }
    };

    V ParseExpression();
    [[gnu::always_inline]] V ParseTerm();
    [[gnu::always_inline]] V ParsePower();
    [[gnu::always_inline]] V ParseSigned();
    V ParsePrimary();
    [[gnu::always_inline]] V ParseArgument();
    V ParseIndexed(std::size_t slot);
    V ParseCall(std::size_t slot);
    V ParseFunction(const TFunction& fn);
};

// term = power { ( "*" | "/" | "div" | "mod" ) power }
template <class Mode>
inline typename Parser<Mode>::V Parser<Mode>::ParseTerm() {
    V v = ParsePower();
    // Each operator on its own line, so that the parse that computes does
    // its operation without asking which one it is.
    for (;;) {
        if (TokenIs('*')) {
            NextToken(s_);
            const V r = ParsePower();
            v = mode_.Binary(TOperation::Multiply, v, r, At());
        } else if (TokenIs('/')) {
            NextToken(s_);
            const V r = ParsePower();
            v = mode_.Binary(TOperation::Divide, v, r, At());
        } else if (s_.tokenKind == tkIdentifier && (TokenIs("div") || TokenIs("mod"))) {
            const bool mod = TokenIs("mod");
            NextToken(s_);
            const V r = ParsePower();
            v = mode_.Binary(mod ? TOperation::Mod : TOperation::Div, v, r, At());
        } else {
            return v;
        }
    }
}

// power = signed { "^" signed }   (left-associative: 2^3^2 is 64)
template <class Mode>
inline typename Parser<Mode>::V Parser<Mode>::ParsePower() {
    V v = ParseSigned();
    while (TokenIs('^')) {
        NextToken(s_);
        const V r = ParseSigned();
        v = mode_.Binary(TOperation::Power, v, r, At());
    }
    return v;
}

// signed = [ "+" | "-" ] primary   (the sign binds tighter than "^")
template <class Mode>
inline typename Parser<Mode>::V Parser<Mode>::ParseSigned() {
    if (TokenIs('+') || TokenIs('-')) {
        const bool minus = TokenIs('-');
        NextToken(s_);
        const V v = ParsePrimary();
        return minus ? mode_.Negate(v) : v;
    }
    return ParsePrimary();
}

// expression = term { ( "+" | "-" ) term }
template <class Mode>
typename Parser<Mode>::V Parser<Mode>::ParseExpression() {
    V v = ParseTerm();
    while (TokenIs('+') || TokenIs('-')) {
        const bool plus = TokenIs('+');
        NextToken(s_);
        const V r = ParseTerm();
        v = plus ? mode_.Binary(TOperation::Add, v, r, At()) : mode_.Binary(TOperation::Subtract, v, r, At());
    }
    return v;
}

// argument = "%" integer [ "[" expression [ "," expression ] "]" | "(" expression ")" ]
template <class Mode>
inline typename Parser<Mode>::V Parser<Mode>::ParseArgument() {
    // The number is an integer token: its digits in TextToInt's
    // accumulation, wrapping in 32 bits.
    std::uint32_t digits = 0;
    const char* p = s_.cursor;
    const char* q = p;
    while (scanner::Is(*q, scanner::Digit)) digits = digits * 10U + static_cast<std::uint32_t>(*q++ - '0');
    if (q != p && IntegerEndsAt(*q)) {
        // What NextToken would find, read once; nothing looks at the token
        // itself before the next one is read.
        s_.cursor = q;
    } else {
        NextToken(s_);
        if (s_.tokenKind != tkIntegerNumber) Syntax();
        digits = 0;
        for (char c : s_.token) digits = digits * 10U + static_cast<std::uint32_t>(c - '0');
    }
    const auto k = static_cast<std::int32_t>(digits);
    if (k == 0) {
        NextToken(s_);
        return mode_.Previous();
    }
    if (k < 0 || k > s_.argCount) Syntax();
    const std::size_t slot = static_cast<std::size_t>(k - 1);
    NextToken(s_);

    if (TokenIs('[')) return ParseIndexed(slot);
    if (TokenIs('(')) return ParseCall(slot);
    // The token after the number is already the current one.
    return mode_.Argument(slot, At());
}

// primary = argument | "(" expression ")" | number | "pi" | "e" | function
template <class Mode>
typename Parser<Mode>::V Parser<Mode>::ParsePrimary() {
    if (TokenIs('%')) return ParseArgument();
    if (TokenIs('(')) {
        NestingGuard guard(*this);
        NextToken(s_);
        const V v = ParseExpression();
        Expect(')');
        NextToken(s_);
        return v;
    }
    if (s_.tokenKind == tkIntegerNumber || s_.tokenKind == tkRealNumber || s_.tokenKind == tkHexNumber) {
        const V v = mode_.Number(s_.tokenKind, s_.token);
        NextToken(s_);
        return v;
    }
    if (s_.tokenKind == tkIdentifier) {
        if (TokenIs("pi") || TokenIs("e")) {
            const V v = mode_.Constant(TokenIs("pi") ? Pi : E);
            NextToken(s_);
            return v;
        }
        const TFunction* fn = FindFunction(s_.token);
        if (fn == nullptr) Syntax();
        NestingGuard guard(*this);
        const V v = ParseFunction(*fn);
        NextToken(s_);
        return v;
    }
    Syntax();
}

// indexed = "[" expression [ "," expression ] "]"   (after "%" k)
template <class Mode>
typename Parser<Mode>::V Parser<Mode>::ParseIndexed(std::size_t slot) {
    NestingGuard guard(*this);
    NextToken(s_);
    const V i = ParseExpression();
    V v;
    if (TokenIs(',')) {
        const H matrix = mode_.MatrixOf(slot, At());
        NextToken(s_);
        const V j = ParseExpression();
        Expect(']');
        v = mode_.Cell(matrix, i, j, At());
    } else {
        const H array = mode_.ArrayOf(slot, At());
        Expect(']');
        v = mode_.Item(array, i, At());
    }
    NextToken(s_);
    return v;
}

// call = "(" expression ")"   (after "%" k)
template <class Mode>
typename Parser<Mode>::V Parser<Mode>::ParseCall(std::size_t slot) {
    NestingGuard guard(*this);
    NextToken(s_);
    const V x = ParseExpression();
    Expect(')');
    const V v = mode_.Call(slot, x, At());
    NextToken(s_);
    return v;
}

// function = name "(" expression { "," expression } ")", the arguments by
// the function's form. The value is computed before the closing ")" is
// checked, so a numeric failure is reported at the ")" token.
template <class Mode>
typename Parser<Mode>::V Parser<Mode>::ParseFunction(const TFunction& fn) {
    NextToken(s_);
    Expect('(');
    NextToken(s_);
    const V x = ParseExpression();
    V v = x;
    switch (fn.args) {
    case TArgs::One: v = mode_.Function(fn, x, V{}, false, At()); break;
    case TArgs::Two: {
        Expect(',');
        NextToken(s_);
        const V y = ParseExpression();
        v = mode_.Function(fn, x, y, true, At());
        break;
    }
    case TArgs::OptionalDivisor: {
        V d;
        if (TokenIs(',')) {
            NextToken(s_);
            d = ParseExpression();
        } else {
            d = mode_.Constant(1.0);
        }
        v = mode_.Function(fn, x, d, true, At());
        break;
    }
    case TArgs::Many:
        while (TokenIs(',')) {
            NextToken(s_);
            const V y = ParseExpression();
            v = mode_.Function(fn, v, y, true, At());
        }
        break;
    }
    Expect(')');
    return v;
}

}  // namespace

double Evaluate(TCalcState& s) {
    s.cursor = s.expression.data() + (s.position - 1);
    try {
        Interpreter mode{s};
        const double v = Parser<Interpreter>(s, mode).Run();
        s.position = s.CursorPosition();
        return v;
    } catch (...) {
        // Failures raised outside the parser (conversions, data points) are
        // reported where the scanner stands.
        s.position = s.CursorPosition();
        throw;
    }
}

namespace {

// Rethrows the failure of a program's operation at `position`: the scan
// ends there, and a failure raised without a place of its own is placed
// there. Called only from a handler.
[[noreturn]] void FailedAt(TCalcState& s, std::int64_t position) {
    s.position = position;
    try {
        throw;
    } catch (EMathError& e) {
        if (e.position == TMath::Unplaced) e.position = position;
        throw;
    }
}

// The register form of a stack program, when every operation has one and
// it saves some: the stack is followed as the program would run, holding
// places instead of values. Pushing a constant, the previous result or an
// argument already read becomes a place; the rest become steps in the same
// order, so the reads, failures and positions come as before.
void AddSteps(TProgram& p, std::int32_t argCount) {
    const auto constantCount = std::count_if(p.operations.begin(), p.operations.end(),
                                             [](const TOperation& op) { return op.code == TOperation::Constant; });
    const std::int32_t constantsAt = argCount;
    const std::int32_t previousAt = argCount + static_cast<std::int32_t>(constantCount);
    std::int32_t next = previousAt + 1;
    std::vector<double> constants;
    bool usesPrevious = false;
    std::vector<std::int32_t> stack;
    std::vector<TStep> steps;
    auto pop = [&stack] {
        const std::int32_t at = stack.back();
        stack.pop_back();
        return at;
    };
    for (const TOperation& op : p.operations) {
        TStep step{op.code};
        step.position = op.position;
        switch (op.code) {
        case TOperation::Constant:
            stack.push_back(constantsAt + static_cast<std::int32_t>(constants.size()));
            constants.push_back(op.value);
            continue;
        case TOperation::Previous:
            usesPrevious = true;
            stack.push_back(previousAt);
            continue;
        case TOperation::KeptArgument: stack.push_back(op.slot); continue;
        case TOperation::Argument:
            step.to = op.slot;
            stack.push_back(op.slot);
            break;
        case TOperation::Negate:
            step.a = pop();
            stack.push_back(step.to = next++);
            break;
        case TOperation::Add:
        case TOperation::Subtract:
        case TOperation::Multiply:
        case TOperation::Divide:
        case TOperation::Div:
        case TOperation::Mod:
        case TOperation::Power:
            step.b = pop();
            step.a = pop();
            stack.push_back(step.to = next++);
            break;
        case TOperation::Function:
            step.function = op.function;
            step.twoValues = op.twoValues;
            if (op.twoValues) step.b = pop();
            step.a = pop();
            stack.push_back(step.to = next++);
            break;
        case TOperation::End: step.a = pop(); break;
        default: return;  // arrays, matrices, calls, errors: the stack machine runs them
        }
        steps.push_back(step);
    }
    // Worth it only where pushes are saved: each run of the steps first
    // sets up its file.
    if (steps.size() == p.operations.size()) return;
    p.steps = std::move(steps);
    p.constants = std::move(constants);
    p.constantsAt = constantsAt;
    p.previousAt = previousAt;
    p.usesPrevious = usesPrevious;
    p.registers = next;
}

double RunSteps(const TProgram& p, TCalcState& s) {
    if (s.cacheValues.size() < static_cast<std::size_t>(p.registers))
        s.cacheValues.resize(static_cast<std::size_t>(p.registers));
    double* const r = s.cacheValues.data();
    if (!p.constants.empty()) std::copy(p.constants.begin(), p.constants.end(), r + p.constantsAt);
    if (p.usesPrevious) r[p.previousAt] = s.previousResult;
    const TStep* step = p.steps.data();
    const TMath m(s.angleFactor);
    try {
        for (;; ++step) {
            const std::int32_t a = step->a, b = step->b;
            switch (step->code) {
            case TOperation::Argument: ReadArgument(s, static_cast<std::size_t>(step->to), m); break;
            case TOperation::Negate: r[step->to] = -r[a]; break;
            case TOperation::Add: r[step->to] = Arithmetic(TOperation::Add, r[a], r[b], m); break;
            case TOperation::Subtract: r[step->to] = Arithmetic(TOperation::Subtract, r[a], r[b], m); break;
            case TOperation::Multiply: r[step->to] = Arithmetic(TOperation::Multiply, r[a], r[b], m); break;
            case TOperation::Divide: r[step->to] = Arithmetic(TOperation::Divide, r[a], r[b], m); break;
            case TOperation::Function:
                r[step->to] = step->function->compute(m, r[a], step->twoValues ? r[b] : 0.0);
                break;
            case TOperation::End: {
                const double v = Finish(r[a], m);
                s.position = step->position;
                return v;
            }
            case TOperation::Div:
            case TOperation::Mod:
            case TOperation::Power: r[step->to] = LongArithmetic(step->code, r[a], r[b], m); break;
            // AddSteps makes steps of the codes above only; saying so spares
            // every step a range check before the jump.
            default: __builtin_unreachable();
            }
        }
    } catch (...) {
        FailedAt(s, step->position);
    }
}

}  // namespace

TProgram Compile(TCalcState& s, std::int32_t kept) {
    TProgram program;
    Compiler mode{program, 0, std::vector<bool>(static_cast<std::size_t>(s.argCount))};
    std::fill_n(mode.read.begin(), std::clamp(kept, 0, s.argCount), true);
    s.cursor = s.expression.data();
    try {
        Parser<Compiler>(s, mode).Run();
    } catch (const EMathError& e) {
        // Only the text's own errors are raised while compiling.
        TOperation op{TOperation::SyntaxError};
        op.position = e.position;
        mode.Emit(op, 0);
    } catch (...) {
        // A number's text that overflows: the same exception, thrown when
        // the program gets there.
        program.exceptions.push_back(std::current_exception());
        TOperation op{TOperation::Rethrow};
        op.slot = static_cast<std::int32_t>(program.exceptions.size() - 1);
        op.position = s.CursorPosition();
        mode.Emit(op, 0);
    }
    s.token = {};
    AddSteps(program, s.argCount);
    AddFastForm(program);
    return program;
}

double RunChecked(const TProgram& program, TCalcState& s) {
    if (!program.steps.empty()) return RunSteps(program, s);
    if (s.stack.size() < program.depth + 1) s.stack.resize(program.depth + 1);
    // `top` is the slot of the top value; the stack starts empty.
    TCalcState::TSlot* top = s.stack.data();
    const TOperation* op = program.operations.data();
    const TMath m(s.angleFactor);
    // The two top values become their result.
    const auto binary = [&top, &m](TOperation::TCode code) {
        --top;
        top->value = Arithmetic(code, top[0].value, top[1].value, m);
    };
    try {
        for (;; ++op) {
            switch (op->code) {
            case TOperation::Constant: (++top)->value = op->value; break;
            case TOperation::Previous: (++top)->value = s.previousResult; break;
            case TOperation::Argument: (++top)->value = ReadArgument(s, static_cast<std::size_t>(op->slot), m); break;
            case TOperation::KeptArgument: (++top)->value = s.cacheValues[static_cast<std::size_t>(op->slot)]; break;
            case TOperation::Negate: top->value = -top->value; break;
            // The common four inline, each with its own code known here.
            case TOperation::Add: binary(TOperation::Add); break;
            case TOperation::Subtract: binary(TOperation::Subtract); break;
            case TOperation::Multiply: binary(TOperation::Multiply); break;
            case TOperation::Divide: binary(TOperation::Divide); break;
            case TOperation::Function:
                if (op->twoValues) {
                    --top;
                    top->value = op->function->compute(m, top[0].value, top[1].value);
                } else {
                    top->value = op->function->compute(m, top->value, 0.0);
                }
                break;
            case TOperation::FetchMatrix:
                (++top)->handle = FetchMatrix(s.argLinks[static_cast<std::size_t>(op->slot)], m);
                break;
            case TOperation::MatrixCell:
                top -= 2;
                top->value = MatrixCell(static_cast<IMatrixObject*>(top[1].handle), top[0].value, top[2].value, m);
                break;
            case TOperation::FetchArray:
                (++top)->handle = FetchArray(s.argLinks[static_cast<std::size_t>(op->slot)], m);
                break;
            case TOperation::ArrayItem:
                --top;
                top->value = ArrayItem(static_cast<IArrayObject*>(top[1].handle), top[0].value, m);
                break;
            case TOperation::Call:
                top->value = CallArgument(s.argLinks[static_cast<std::size_t>(op->slot)], top->value, m);
                break;
            case TOperation::SyntaxError: m.Syntax();
            case TOperation::Rethrow: std::rethrow_exception(program.exceptions[static_cast<std::size_t>(op->slot)]);
            case TOperation::End: {
                const double v = Finish(top->value, m);
                s.position = op->position;
                return v;
            }
            default:  // Div, Mod, Power
                --top;
                top->value = LongArithmetic(op->code, top[0].value, top[1].value, m);
                break;
            }
        }
    } catch (...) {
        FailedAt(s, op->position);
    }
}

}  // namespace elvix
