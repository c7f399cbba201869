#include "values/Convert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace elvix {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Low 32 bits of a 64-bit value, as signed.
std::int32_t Low32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

std::int32_t RealToInt32(double x) {
    std::int64_t r = 0;
    // Beyond the 64-bit range there is no sensible integer; 0 is answered.
    if (!RoundToInt64(x, r)) return 0;
    return Low32(r);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The exponent after "E": blanks, an optional sign, blanks, then digits, as
// the number form of the fields and the formula scanner allow it (so that
// «2 e 3» is 2000, the number the text shows). The value saturates far
// beyond any double exponent instead of wrapping, so a huge exponent is an
// overflow or an underflow, never a small number. No digits: 0.
std::int64_t ReadExponent(std::string_view s) {
    constexpr std::int64_t Saturated = 1'000'000'000'000'000;
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
        while (i < s.size() && IsBlank(s[i])) ++i;
    }
    std::int64_t e = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i)
        if (e < Saturated) e = e * 10 + (s[i] - '0');
    return negative ? -e : e;
}

}  // namespace

bool RoundToInt64(double x, std::int64_t& out) {
    if (std::isnan(x)) return false;
    // nearbyint in the default rounding mode rounds halves to even.
    double r = std::nearbyint(x);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

std::int32_t ToInteger(const TData& v) {
    switch (v.BaseKind()) {
    case dkInteger: return v.IntValue;
    case dkString: return TextToInt(v.Text);
    case dkReal: return RealToInt32(v.RealValue);
    default: return 0;
    }
}

double ToRealSlow(const TData& v) {
    switch (v.BaseKind()) {
    case dkInteger: return static_cast<double>(v.IntValue);
    case dkString: return TextToReal(v.Text);
    case dkReal: return v.RealValue;
    default: return 0.0;
    }
}

std::string ToText(const TData& v) {
    switch (v.BaseKind()) {
    case dkInteger: return IntToText(v.IntValue);
    case dkString: return v.Text;
    case dkReal: return RealToText(v.RealValue);
    default: return std::string();
    }
}

std::int32_t TextToInt(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        i = 1;
    } else if (!s.empty() && s[0] == '+') {
        i = 1;
    }
    std::uint32_t result = 0;  // unsigned: the accumulation wraps around
    for (; i < s.size() && IsDigit(s[i]); ++i) result = result * 10U + static_cast<std::uint32_t>(s[i] - '0');
    if (negative) result = 0U - result;
    return static_cast<std::int32_t>(result);
}

double TextToReal(std::string_view s) {
    if (s.empty()) return 0.0;
    // The common text, a plain decimal number ("343", "-0.55", "5."), goes
    // straight to the correctly rounded conversion.
    {
        const std::size_t start = s[0] == '-' ? 1 : 0;
        bool plain = s.size() > start && s.size() < 40;
        int points = 0;
        for (std::size_t i = start; plain && i < s.size(); ++i) {
            if (s[i] == '.') plain = ++points == 1;
            else plain = IsDigit(s[i]);
        }
        if (plain && s.size() > start + static_cast<std::size_t>(points)) {
            double v = 0;
            const auto r = std::from_chars(s.data() + start, s.data() + s.size(), v, std::chars_format::fixed);
            if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return start == 1 ? -v : v;
        }
    }
    std::size_t i = 0;
    bool negative = false;
    if (s[0] == '-') {
        negative = true;
        i = 1;
    }
    // Gather the characters that make the number, skipping all others, then
    // convert them in one correctly rounded step.
    std::string number;
    number.reserve(s.size() + 16);
    std::size_t pointAt = std::string::npos;
    std::int64_t exponent = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            if (pointAt != std::string::npos) break;
            pointAt = number.size();
        } else if (IsDigit(c)) {
            number.push_back(c);
        } else if (c == 'E' || c == 'e') {
            exponent = ReadExponent(s.substr(i + 1));
            break;
        }
    }
    const std::size_t firstNonZero = number.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return negative ? -0.0 : 0.0;
    const std::size_t integerDigits = pointAt == std::string::npos ? number.size() : pointAt;
    // The decimal exponent of the leading digit, to tell overflow from
    // underflow when the value lies outside the double range.
    const std::int64_t magnitude =
        static_cast<std::int64_t>(integerDigits) - static_cast<std::int64_t>(firstNonZero) + exponent;
    if (pointAt != std::string::npos) number.insert(pointAt, 1, '.');
    number.push_back('e');
    number += std::to_string(exponent);

    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) throw EConvertOverflow();
        value = 0.0;  // underflow is quietly zero
    }
    return negative ? -value : value;
}

bool TryTextToReal(std::string_view s, double& out) {
    try {
        out = TextToReal(s);
        return true;
    } catch (const EConvertOverflow&) {
        return false;
    }
}

std::string IntToText(std::int32_t n) { return std::to_string(n); }

namespace {

__extension__ typedef unsigned __int128 TUint128;

constexpr std::uint64_t Ten14 = 100000000000000ULL, Ten15 = 1000000000000000ULL;

// 10^0 … 10^22 (10^22 < 2^74).
constexpr std::array<TUint128, 23> PowersOfTen = [] {
    std::array<TUint128, 23> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

// The fifteen significant digits of a ≥ 0 correctly rounded from its exact
// binary value, halves to even, as an integer in [10^14, 10^15), and the
// decimal exponent of the first digit. Exact integer arithmetic where a lies
// between 10^-8 and 2^52 (every figure the program usually shows); false
// elsewhere.
bool FifteenDigitsFast(double a, std::uint64_t& digits, int& exponent) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;  // zero or subnormal
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;  // a = m * 2^e
    if (e >= 0 || e < -120) return false;
    const int shift = -e;
    // log10(2) ~ 78913 / 2^18: the estimate is the exponent or one below.
    int e10 = ((e + 52) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 14 - e10;
        if (k < 0 || k > 22) return false;
        const TUint128 scaled = static_cast<TUint128>(m) * PowersOfTen[static_cast<std::size_t>(k)];
        const TUint128 whole = scaled >> shift;
        if (whole >= Ten15) {
            ++e10;
            continue;
        }
        if (whole < Ten14) {
            --e10;
            continue;
        }
        const TUint128 rest = scaled & ((static_cast<TUint128>(1) << shift) - 1);
        const TUint128 half = static_cast<TUint128>(1) << (shift - 1);
        auto d = static_cast<std::uint64_t>(whole);
        if (rest > half || (rest == half && (d & 1) != 0)) ++d;
        if (d == Ten15) {  // 999…9.5 rounds up to the next power of ten
            d = Ten14;
            ++e10;
        }
        digits = d;
        exponent = e10;
        return true;
    }
    return false;
}

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `count` (even) last digits of n into `to`, two at a time.
void PutPairs(std::uint32_t n, char* to, int count) {
    for (int k = count; k > 0; k -= 2, n /= 100) {
        const std::uint32_t pair = (n % 100) * 2;
        to[k - 2] = DigitPairs[pair];
        to[k - 1] = DigitPairs[pair + 1];
    }
}

// The fifteen digits, for any finite a > 0: from exact integer arithmetic
// where it applies, else from to_chars. `digits` has room to spare, so that
// the callers can copy it in fixed lengths.
void FifteenDigits(double a, std::array<char, 32>& digits, int& exponent) {
    std::uint64_t d = 0;
    if (FifteenDigitsFast(a, d, exponent)) {
        // The last eight and the first seven, each in 32 bits.
        const auto high = static_cast<std::uint32_t>(d / 100000000);
        PutPairs(static_cast<std::uint32_t>(d % 100000000), digits.data() + 7, 8);
        PutPairs(high % 1000000, digits.data() + 1, 6);
        digits[0] = static_cast<char>('0' + high / 1000000);
        return;
    }
    // to_chars with a precision gives the correctly rounded digits of the
    // exact binary value, halves to even: d.dddddddddddddde±x.
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, 14);
    digits[0] = buf[0];
    for (int k = 0; k < 14; ++k) digits[static_cast<std::size_t>(k + 1)] = buf[static_cast<std::size_t>(k + 2)];
    const char* expStart = buf.data() + 17;  // after "d." + 14 digits + 'e'
    std::from_chars(*expStart == '+' ? expStart + 1 : expStart, res.ptr, exponent);
}

}  // namespace

void AppendRealText(std::string& out, double x) {
    if (x == 0.0) {
        out.push_back('0');
        return;
    }
    if (std::isnan(x)) {
        out += "NAN";
        return;
    }
    if (std::isinf(x)) {
        out += x < 0 ? "-INF" : "INF";
        return;
    }
    std::array<char, 32> digits{};
    int exponent = 0;
    FifteenDigits(std::fabs(x), digits, exponent);
    const int n = exponent + 1;  // digits before the decimal point
    if (n >= 15) {
        if (x < 0) out.push_back('-');
        out.append(digits.data(), 15);
        out.append(static_cast<std::size_t>(n - 15), '0');
        return;
    }
    // With a decimal point: written into a buffer of its own, then the
    // trailing zeros (and a point left last) are cut.
    std::size_t significant = 15;
    while (digits[significant - 1] == '0') --significant;
    char text[360];  // "-0." + 323 zeros + 15 digits at most, and room for the fixed copies
    std::size_t len = 0;
    if (x < 0) text[len++] = '-';
    if (n > 0) {
        // All digits, then the point put in place and the rest after it.
        std::memcpy(text + len, digits.data(), 16);
        len += static_cast<std::size_t>(n);
        if (significant > static_cast<std::size_t>(n)) {
            text[len++] = '.';
            std::memcpy(text + len, digits.data() + n, 16);
            len += significant - static_cast<std::size_t>(n);
        }
    } else {
        text[len++] = '0';
        text[len++] = '.';
        std::memset(text + len, '0', static_cast<std::size_t>(-n));
        len += static_cast<std::size_t>(-n);
        std::memcpy(text + len, digits.data(), 16);
        len += significant;
    }
    out.append(text, len);
}

std::string RealToText(double x) {
    std::string out;
    AppendRealText(out, x);
    return out;
}

std::int32_t HexToInt(std::string_view s) {
    std::size_t i = 0;
    if (!s.empty() && s[0] == '$') i = 1;
    std::uint32_t result = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        std::uint32_t d;
        if (c >= '0' && c <= '9') d = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F') d = static_cast<std::uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') d = static_cast<std::uint32_t>(c - 'a' + 10);
        else break;
        result = result * 16U + d;
    }
    return static_cast<std::int32_t>(result);
}

}  // namespace elvix
