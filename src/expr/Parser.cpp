#include "expr/Parser.h"

#include "values/Convert.h"
#include "values/Handles.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace elvix {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double E = 2.718281828459045;
constexpr long double TwoPow63 = 9223372036854775808.0L;

// What a function's computation may use: the angle factor, and the two ways
// a computation ends, a stored (finite) double or a calculation error at the
// scanner's position.
class TMath {
public:
    explicit TMath(const TCalcState& s) : s_(s) {}

    [[noreturn]] void Fail() const { throw EMathError{TErrorClass::Calculation, s_.CursorPosition()}; }

    // Every stored result must be a finite double: an infinity or NaN means
    // a division by zero, an undefined operation or an overflow.
    double Store(long double x) const {
        const double d = static_cast<double>(x);
        if (!std::isfinite(d)) Fail();
        return d;
    }

    long double AngleFactor() const { return s_.angleFactor; }

    // x as an angle in radians. Beyond 2^63 the trigonometric instructions
    // give up: sine and cosine answer 0 (false here), the tangents fail.
    bool Angle(double x, bool tangent, long double& t) const {
        t = static_cast<long double>(x) * s_.angleFactor;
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

private:
    const TCalcState& s_;
};

// The forms of a function's arguments:
//   One              x
//   Two              x "," y            (y required)
//   OptionalDivisor  x [ "," y ]        (y is 1 when left out)
//   Many             x { "," y }        (folded from the left)
enum class TArgs { One, Two, OptionalDivisor, Many };

// A function: its name, its arguments' form, and its computation of x and y
// (for Many, the fold of the value so far and the next argument).
struct TFunction {
    const char* name;
    TArgs args;
    double (*compute)(const TMath& m, double x, double y);
};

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

class Parser {
public:
    explicit Parser(TCalcState& s) : s_(s) {}

    double Run() {
        NextToken(s_);
        double v = ParseExpression();
        if (s_.tokenKind != tkEndOfText) Syntax();
        // A value that only passed through (an argument answering an
        // infinity or NaN, the smallest of them) is no result either.
        if (!std::isfinite(v)) Calculation();
        return v;
    }

private:
    TCalcState& s_;
    int depth_ = 0;

    [[noreturn]] void Syntax() const { throw EMathError{TErrorClass::Syntax, s_.CursorPosition()}; }
    [[noreturn]] void Calculation() const { TMath(s_).Fail(); }

    bool TokenIs(char c) const { return s_.tokenChar == c; }
    bool TokenIs(const char* word) const { return s_.token == word; }
    void Expect(char c) const {
        if (!TokenIs(c)) Syntax();
    }

    double Store(long double x) const { return TMath(s_).Store(x); }

    std::int64_t ToInt64(double x) const {
        std::int64_t r = 0;
        if (!RoundToInt64(x, r)) Calculation();
        return r;
    }

    struct NestingGuard {
        Parser& p;
        explicit NestingGuard(Parser& parser) : p(parser) {
            if (++p.depth_ > MaxNesting) p.Syntax();
        }
        ~NestingGuard() { --p.depth_; }
    };

    double ParseExpression();
    [[gnu::always_inline]] double ParseTerm();
    [[gnu::always_inline]] double ParsePower();
    [[gnu::always_inline]] double ParseSigned();
    double ParsePrimary();
    [[gnu::always_inline]] double ParseArgument();
    double ParseIndexed(const TEventLink& link);
    double ParseCall(const TEventLink& link);
    double ParseFunction(const TFunction& fn);
    double NumberValue();
    double Power(double a, double b) const;
    double Divide(double a, double b) const;
    double DivMod(double a, double b, bool wantRemainder) const;
};

// term = power { ( "*" | "/" | "div" | "mod" ) power }
inline double Parser::ParseTerm() {
    double v = ParsePower();
    for (;;) {
        if (TokenIs('*')) {
            NextToken(s_);
            const double r = ParsePower();
            v = Store(v * r);
        } else if (TokenIs('/')) {
            NextToken(s_);
            const double r = ParsePower();
            v = Divide(v, r);
        } else if (s_.tokenKind == tkIdentifier && (TokenIs("div") || TokenIs("mod"))) {
            const bool mod = TokenIs("mod");
            NextToken(s_);
            const double r = ParsePower();
            v = DivMod(v, r, mod);
        } else {
            return v;
        }
    }
}

// power = signed { "^" signed }   (left-associative: 2^3^2 is 64)
inline double Parser::ParsePower() {
    double v = ParseSigned();
    while (TokenIs('^')) {
        NextToken(s_);
        const double r = ParseSigned();
        v = Power(v, r);
    }
    return v;
}

// signed = [ "+" | "-" ] primary   (the sign binds tighter than "^")
inline double Parser::ParseSigned() {
    if (TokenIs('+') || TokenIs('-')) {
        const bool minus = TokenIs('-');
        NextToken(s_);
        const double v = ParsePrimary();
        return minus ? -v : v;
    }
    return ParsePrimary();
}

// expression = term { ( "+" | "-" ) term }
double Parser::ParseExpression() {
    double v = ParseTerm();
    while (TokenIs('+') || TokenIs('-')) {
        const bool plus = TokenIs('+');
        NextToken(s_);
        const double r = ParseTerm();
        v = Store(plus ? v + r : v - r);
    }
    return v;
}

// argument = "%" integer [ "[" expression [ "," expression ] "]" | "(" expression ")" ]
inline double Parser::ParseArgument() {
    NextToken(s_);
    if (s_.tokenKind != tkIntegerNumber) Syntax();
    // The token is all digits: TextToInt's accumulation, wrapping in 32 bits.
    std::uint32_t digits = 0;
    for (char c : s_.token) digits = digits * 10U + static_cast<std::uint32_t>(c - '0');
    const auto k = static_cast<std::int32_t>(digits);
    if (k == 0) {
        NextToken(s_);
        return s_.previousResult;
    }
    if (k < 0 || k > s_.argCount) Syntax();
    const std::size_t slot = static_cast<std::size_t>(k - 1);
    const TEventLink& link = s_.argLinks[slot];
    NextToken(s_);

    if (TokenIs('[')) return ParseIndexed(link);
    if (TokenIs('(')) return ParseCall(link);

    // A plain argument: read once per calculation, then taken from the cache.
    // The token after the number is already the current one.
    if (s_.cacheFlags[slot] != 0) return s_.cacheValues[slot];
    TData answer;
    if (!link.IsSet() || (ReadDataPoint(link, answer), answer.BaseKind() == dkBreak)) {
        // Unlinked, or silent: the value that came with Calc (ReadValue's
        // fallback). The linked case is ReadValue's first step, inlined.
        ReadValue(s_.eventValue, TEventLink{}, nullptr, answer);
    }
    answer.Next = nullptr;
    if (answer.BaseKind() == dkNULL && answer.Text == "MathParse Exception") {
        if (answer.IntValue <= 0) Syntax();
        Calculation();
    }
    const double v = ToReal(answer);
    s_.cacheValues[slot] = v;
    s_.cacheFlags[slot] = 1;
    return v;
}

// primary = argument | "(" expression ")" | number | "pi" | "e" | function
double Parser::ParsePrimary() {
    if (TokenIs('%')) return ParseArgument();
    if (TokenIs('(')) {
        NestingGuard guard(*this);
        NextToken(s_);
        const double v = ParseExpression();
        Expect(')');
        NextToken(s_);
        return v;
    }
    if (s_.tokenKind == tkIntegerNumber || s_.tokenKind == tkRealNumber || s_.tokenKind == tkHexNumber) {
        const double v = NumberValue();
        NextToken(s_);
        return v;
    }
    if (s_.tokenKind == tkIdentifier) {
        if (TokenIs("pi") || TokenIs("e")) {
            const double v = TokenIs("pi") ? Pi : E;
            NextToken(s_);
            return v;
        }
        const TFunction* fn = FindFunction(s_.token);
        if (fn == nullptr) Syntax();
        NestingGuard guard(*this);
        const double v = ParseFunction(*fn);
        NextToken(s_);
        return v;
    }
    Syntax();
}

double Parser::NumberValue() {
    if (s_.tokenKind == tkHexNumber) return static_cast<double>(HexToInt(s_.token));
    return TextToReal(s_.token);  // «1e400» overflows: a calculation error
}

// indexed = "[" expression [ "," expression ] "]"   (after "%" k)
double Parser::ParseIndexed(const TEventLink& link) {
    NestingGuard guard(*this);
    NextToken(s_);
    const double i = ParseExpression();
    double v;
    if (TokenIs(',')) {
        IMatrixObject* matrix = ReadMatrix(link);
        if (matrix == nullptr) Calculation();
        NextToken(s_);
        const double j = ParseExpression();
        Expect(']');
        const auto row = static_cast<std::int32_t>(static_cast<std::uint32_t>(ToInt64(i)));
        const auto col = static_cast<std::int32_t>(static_cast<std::uint32_t>(ToInt64(j)));
        const TData cell = matrix->ReadCell(row, col);
        if (cell.BaseKind() == dkNULL) Calculation();
        v = ToReal(cell);
    } else {
        IArrayObject* array = ReadArray(link);
        if (array == nullptr) Calculation();
        Expect(']');
        TData index;
        SetReal(index, i);
        TData item;
        if (!array->ReadItem(index, item)) Calculation();
        v = ToReal(item);
    }
    NextToken(s_);
    return v;
}

// call = "(" expression ")"   (after "%" k)
double Parser::ParseCall(const TEventLink& link) {
    NestingGuard guard(*this);
    NextToken(s_);
    const double x = ParseExpression();
    Expect(')');
    TData answer;
    SetReal(answer, x);
    ReadWithArgument(answer, link);
    if (answer.BaseKind() == dkNULL) Calculation();
    const double v = ToReal(answer);
    NextToken(s_);
    return v;
}

// function = name "(" expression { "," expression } ")", the arguments by
// the function's form. The value is computed before the closing ")" is
// checked, so a numeric failure is reported at the ")" token.
double Parser::ParseFunction(const TFunction& fn) {
    NextToken(s_);
    Expect('(');
    NextToken(s_);
    const double x = ParseExpression();
    const TMath math(s_);
    double v = x;
    switch (fn.args) {
    case TArgs::One: v = fn.compute(math, x, 0.0); break;
    case TArgs::Two: {
        Expect(',');
        NextToken(s_);
        const double y = ParseExpression();
        v = fn.compute(math, x, y);
        break;
    }
    case TArgs::OptionalDivisor: {
        double d = 1.0;
        if (TokenIs(',')) {
            NextToken(s_);
            d = ParseExpression();
        }
        v = fn.compute(math, x, d);
        break;
    }
    case TArgs::Many:
        while (TokenIs(',')) {
            NextToken(s_);
            v = fn.compute(math, v, ParseExpression());
        }
        break;
    }
    Expect(')');
    return v;
}

double Parser::Divide(double a, double b) const {
    if (b == 0) Calculation();  // x/0 and 0/0 alike
    return Store(a / b);
}

double Parser::DivMod(double a, double b, bool wantRemainder) const {
    const std::int64_t l = ToInt64(a);
    const std::int64_t r = ToInt64(b);
    if (r == 0) Calculation();
    // The one quotient that does not fit: the smallest value divided by -1.
    if (l == std::numeric_limits<std::int64_t>::min() && r == -1) return wantRemainder ? 0.0 : 9223372036854775808.0;
    return static_cast<double>(wantRemainder ? l % r : l / r);
}

double Parser::Power(double a, double b) const {
    if (b == std::floor(b) && b >= -2147483648.0 && b <= 2147483647.0) {
        const auto n = static_cast<std::int64_t>(b);
        if (n == 0) return 1.0;
        long double base = a;
        std::uint64_t m = static_cast<std::uint64_t>(n);
        if (n < 0) {
            if (a == 0) Calculation();  // a negative whole power of 0
            base = 1.0L / base;
            m = static_cast<std::uint64_t>(-n);
        }
        long double result = 1.0L;
        while (m != 0) {
            if ((m & 1U) != 0) result *= base;
            m >>= 1;
            if (m != 0) base *= base;
        }
        return Store(result);
    }
    if (a == 0 && b > 0) return 0.0;
    if (a <= 0) Calculation();  // a negative base, or 0 to a negative power
    return Store(std::pow(a, b));
}

}  // namespace

double Evaluate(TCalcState& s) {
    s.cursor = s.expression.data() + (s.position - 1);
    try {
        const double v = Parser(s).Run();
        s.position = s.CursorPosition();
        return v;
    } catch (...) {
        // Failures raised outside the parser (conversions, data points) are
        // reported where the scanner stands.
        s.position = s.CursorPosition();
        throw;
    }
}

}  // namespace elvix
