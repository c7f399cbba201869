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

enum class Fn {
    Cos, Sin, Tg, Ctg, ArcCos, ArcSin, ArcTg, ArcCtg, Atan, Ch, Sh, Th, Cth, ArcCh, ArcSh,
    ArcTh, ArcCth, Log, Lg, Ln, Exp, Sqr, Sqrt, Abs, Sign, Round, Frac, Trunc, Min, Max, None
};

struct FnName {
    const char* name;
    Fn fn;
};
constexpr FnName Functions[] = {
    {"cos", Fn::Cos},       {"sin", Fn::Sin},       {"tg", Fn::Tg},         {"ctg", Fn::Ctg},
    {"arccos", Fn::ArcCos}, {"arcsin", Fn::ArcSin}, {"arctg", Fn::ArcTg},   {"arcctg", Fn::ArcCtg},
    {"atan", Fn::Atan},     {"ch", Fn::Ch},         {"sh", Fn::Sh},         {"th", Fn::Th},
    {"cth", Fn::Cth},       {"arcch", Fn::ArcCh},   {"arcsh", Fn::ArcSh},   {"arcth", Fn::ArcTh},
    {"arccth", Fn::ArcCth}, {"log", Fn::Log},       {"lg", Fn::Lg},         {"ln", Fn::Ln},
    {"exp", Fn::Exp},       {"sqr", Fn::Sqr},       {"sqrt", Fn::Sqrt},     {"abs", Fn::Abs},
    {"sign", Fn::Sign},     {"round", Fn::Round},   {"frac", Fn::Frac},     {"trunc", Fn::Trunc},
    {"min", Fn::Min},       {"max", Fn::Max},
};

Fn LookupFunction(std::string_view name) {
    for (const auto& f : Functions)
        if (name == f.name) return f.fn;
    return Fn::None;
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
    [[noreturn]] void Calculation() const {
        throw EMathError{TErrorClass::Calculation, s_.CursorPosition()};
    }

    bool TokenIs(char c) const { return s_.tokenChar == c; }
    bool TokenIs(const char* word) const { return s_.token == word; }
    void Expect(char c) const {
        if (!TokenIs(c)) Syntax();
    }

    // Every stored result must be a finite double: an infinity or NaN means
    // a division by zero, an undefined operation or an overflow.
    double Store(long double x) const {
        const double d = static_cast<double>(x);
        if (!std::isfinite(d)) Calculation();
        return d;
    }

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
    double ParseFunction(Fn fn);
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
    if (s_.tokenKind == tkIntegerNumber || s_.tokenKind == tkRealNumber ||
        s_.tokenKind == tkHexNumber) {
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
        const Fn fn = LookupFunction(s_.token);
        if (fn == Fn::None) Syntax();
        NestingGuard guard(*this);
        const double v = ParseFunction(fn);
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

// function = name "(" expression { "," expression } ")"
// The value is computed before the closing ")" is checked, so a numeric
// failure is reported at the ")" token.
double Parser::ParseFunction(Fn fn) {
    NextToken(s_);
    Expect('(');
    NextToken(s_);
    const double x = ParseExpression();
    const long double f = s_.angleFactor;
    double v = 0.0;

    auto secondArgument = [this]() {
        Expect(',');
        NextToken(s_);
        return ParseExpression();
    };
    auto optionalDivisor = [this]() {
        if (!TokenIs(',')) return 1.0;
        NextToken(s_);
        return ParseExpression();
    };
    // Beyond 2^63 the trigonometric instructions give up: sine and cosine
    // answer 0, the tangents fail.
    auto angle = [&](bool tangent, long double& t) {
        t = static_cast<long double>(x) * f;
        if (std::fabs(t) >= TwoPow63) {
            if (tangent) Calculation();
            return false;
        }
        return true;
    };
    auto log2Of = [this](long double y) {
        if (!(y > 0)) Calculation();
        return std::log2(y);
    };

    long double t = 0;
    switch (fn) {
    case Fn::Cos: v = angle(false, t) ? Store(std::cos(t)) : 0.0; break;
    case Fn::Sin: v = angle(false, t) ? Store(std::sin(t)) : 0.0; break;
    case Fn::Tg:
        angle(true, t);
        v = Store(std::tan(t));
        break;
    case Fn::Ctg: {
        angle(true, t);
        const long double tg = std::tan(t);
        if (tg == 0) Calculation();
        v = Store(1.0L / tg);
        break;
    }
    case Fn::ArcCos:
    case Fn::ArcSin: {
        const long double r = 1.0L - static_cast<long double>(x) * x;
        if (r < 0) Calculation();
        const long double root = std::sqrt(r);
        const long double a = fn == Fn::ArcCos ? std::atan2(root, static_cast<long double>(x))
                                               : std::atan2(static_cast<long double>(x), root);
        v = Store(a / f);
        break;
    }
    case Fn::ArcTg: v = Store(std::atan2(static_cast<long double>(x), 1.0L) / f); break;
    case Fn::ArcCtg: v = Store(std::atan2(1.0L, static_cast<long double>(x)) / f); break;
    case Fn::Atan: {
        const double y = secondArgument();
        v = Store(std::atan2(static_cast<long double>(x), static_cast<long double>(y)) / f);
        break;
    }
    case Fn::Ch:
    case Fn::Sh: {
        const long double u = Store(std::exp(static_cast<long double>(x)));
        if (u == 0) Calculation();  // 1/u
        v = Store(fn == Fn::Ch ? (1.0L / u + u) / 2 : (u - 1.0L / u) / 2);
        break;
    }
    case Fn::Th:
    case Fn::Cth: {
        const long double w = Store(std::exp(2.0L * x));
        if (fn == Fn::Th) {
            v = Store((w - 1) / (w + 1));
        } else {
            if (w - 1 == 0) Calculation();
            v = Store((w + 1) / (w - 1));
        }
        break;
    }
    case Fn::ArcCh: {
        const long double r = static_cast<long double>(x) * x - 1;
        if (r < 0) Calculation();
        const long double a = x + std::sqrt(r);
        if (!(a > 0)) Calculation();
        v = Store(std::log(a));
        break;
    }
    case Fn::ArcSh: {
        const long double a = x + std::sqrt(static_cast<long double>(x) * x + 1);
        if (!(a > 0)) Calculation();
        v = Store(std::log(a));
        break;
    }
    case Fn::ArcTh:
    case Fn::ArcCth: {
        const long double num = fn == Fn::ArcTh ? 1.0L + x : x + 1.0L;
        const long double den = fn == Fn::ArcTh ? 1.0L - x : x - 1.0L;
        if (den == 0) Calculation();
        const long double q = num / den;
        if (!(q > 0)) Calculation();
        v = Store(std::log(q) / 2);
        break;
    }
    case Fn::Log: {
        const double y = secondArgument();
        const long double lb = log2Of(x);
        const long double ly = log2Of(y);
        if (lb == 0) Calculation();
        v = Store(ly / lb);
        break;
    }
    case Fn::Lg: v = Store(log2Of(x) / std::log2(10.0L)); break;
    case Fn::Ln: v = Store(log2Of(x) / std::log2(static_cast<long double>(E))); break;
    case Fn::Exp: v = Store(std::exp(static_cast<long double>(x))); break;
    case Fn::Sqr: v = Store(x * x); break;
    case Fn::Sqrt:
        if (x < 0) Calculation();
        v = std::sqrt(x);
        break;
    case Fn::Abs: v = x >= 0 ? x : -x; break;
    case Fn::Sign: v = x < 0 ? -1.0 : (x > 0 ? 1.0 : x); break;
    case Fn::Round:
    case Fn::Frac:
    case Fn::Trunc: {
        const double d = optionalDivisor();
        if (d == 0) Calculation();
        const long double q = static_cast<long double>(x) / d;
        if (!std::isfinite(q)) Calculation();
        if (fn == Fn::Round || fn == Fn::Trunc) {
            // nearbyint rounds halves to even in the default rounding mode.
            const long double w = fn == Fn::Round ? std::nearbyint(q) : std::trunc(q);
            if (!(w >= -TwoPow63 && w < TwoPow63)) Calculation();
            v = Store(static_cast<long double>(static_cast<std::int64_t>(w)) * d);
        } else {
            v = Store((q - std::trunc(q)) * d);
        }
        break;
    }
    case Fn::Min:
    case Fn::Max: {
        v = x;
        while (TokenIs(',')) {
            NextToken(s_);
            const double y = ParseExpression();
            if (fn == Fn::Min ? y < v : y > v) v = y;
        }
        break;
    }
    case Fn::None: Syntax();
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
    if (l == std::numeric_limits<std::int64_t>::min() && r == -1)
        return wantRemainder ? 0.0 : 9223372036854775808.0;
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
