/*
 * Checks the conversions between text, integers, reals and values: lenient parsing that reads as
 * far as the text makes sense, overflow reported as EConvertOverflow rather than an infinity, and
 * RealToText's display form without an exponent and with at most 15 significant digits. Most tests
 * are tables of input and expected output, run under SCOPED_TRACE; the display form is also
 * compared against the C library's correctly rounded printf over hundreds of thousands of values.
 */
#include "support/Fixtures.h"
#include "values/Convert.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <initializer_list>
#include <string>

namespace elvix {
namespace {

using test::Int;
using test::Real;
using test::Text;

// TextToInt reads an optional sign and the leading digits and stops at the first other character;
// a leading blank gives 0. Values wrap modulo 2^32: "2147483648" gives INT32_MIN, and "4294967297"
// (2^32 + 1) gives 1.
TEST(Convert, TextToInt) {
    const struct {
        const char* text;
        std::int32_t expected;
    } rows[] = {
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"12abc", 12},
        {" 12", 0},
        {"+7", 7},
        {"-15", -15},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"4294967297", 1},
        {"007", 7},
        {"1.9", 1},
        {"--5", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TextToInt(row.text), row.expected);
    }
}

// A comma or blank is skipped rather than read as a decimal mark, so "1,5" gives 15. Parsing stops
// at a second dot ("1.2.3" gives 1.2), extra minus signs fold into one, and an exponent with no
// digits is ignored.
TEST(Convert, TextToReal) {
    const struct {
        std::string text;
        double expected;
    } rows[] = {
        {"", 0},
        {"1,5", 15},
        {"12 000", 12000},
        {"1.2.3", 1.2},
        {"abc", 0},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"1e", 1},
        {"e5", 0},
        {"-.5", -0.5},
        {"--5", -5},
        {"5-", 5},
        {"0.2", 0.2},
        {"1.15", 1.15},
        {"343", 343},
        {"1e-400", 0},
        {"0e400", 0},
        {"1e308", 1e308},
        {"-0", -0.0},
        {"+3", 3},
        {"1e+2", 100},
        {"0.1", 0.1},
        {"1.797693134862315e308", 1.797693134862315e308},
        {"4.9e-324", 4.9406564584124654e-324},
        {"1e-2147483648", 0},
        {"000.00100", 0.001},
        {"-", -0.0},
        {"123456789012345", 123456789012345.0},
        // Blanks inside the exponent, as the fields' number form lets them
        // through: the value is the number the text shows.
        {"2 e 3", 2000},
        {"1e- 3", 0.001},
        {"1 e - 3", 0.001},
        {"5E\t+\t2", 500},
        {"1e 3", 1000},
        {"1e+-3", 1},
        {"1e--3", 1},
        {"1e 3 4", 1000},
        // Exponents beyond any double: zero for a zero mantissa, an underflow
        // to zero when negative; they never wrap around to a small exponent.
        {"0e4294967297", 0},
        {"1e-4294967297", 0},
        {"1e-99999999999999999999999", 0},
        {"0.000e99999999999999999999", 0},
        {std::string(500, '0') + "1e-2147483999", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // EXPECT_EQ compares doubles with ==, and -0.0 == 0.0, so the sign of the zero rows is not
        // checked.
        EXPECT_EQ(TextToReal(row.text), row.expected);
    }
}

TEST(Convert, TextToRealOverflowIsAnErrorNotAnInfinity) {
    for (const std::string& text : std::initializer_list<std::string>{
             "1e400", "-1e400", "1e309", "2e308", "1e2147483647", "0.0001e313", "1e4294967297", "1e4294967295",
             "1 e 4294967297", "1e99999999999999999999999", "0.001e2147483651", "-1e 400", std::string(400, '9')}) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_THROW(TextToReal(text), EConvertOverflow);
    }
    EXPECT_THROW(ToReal(Text("1e400")), EConvertOverflow);
    double out = 7;
    EXPECT_FALSE(TryTextToReal("1e400", out));
    // On failure TryTextToReal returns false and leaves the output untouched, so the 7 survives.
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(TryTextToReal("2,5", out));
    EXPECT_EQ(out, 25);
}

// Integers with more than 15 significant digits are rounded to 15 and padded with zeros, e.g.
// 123456789012345678 gives 123456789012346000; exact halves at the 15th digit round to the even
// digit.
TEST(Convert, RealToTextExamples) {
    const struct {
        double value;
        std::string expected;
    } rows[] = {
        {0.2, "0.2"},
        {1.15, "1.15"},
        {1000, "1000"},
        {12, "12"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {0.00001, "0.00001"},
        {123456789012345678.0, "123456789012346000"},
        {-0.0, "0"},
        {0.0, "0"},
        {0.1, "0.1"},
        {99.5, "99.5"},
        {999999999999999.5, "1000000000000000"},  // rounding carries into a new digit
        {0.9999999999999999, "1"},
        // exact halves go to the even neighbour
        {1000000000000005.0, "1000000000000000"},
        {1000000000000015.0, "1000000000000020"},
        {1000000000000025.0, "1000000000000020"},
        {100000000000000.5, "100000000000000"},
        {100000000000001.5, "100000000000002"},
        {12345678901234.25, "12345678901234.2"},
        {12345678901234.75, "12345678901234.8"},
        {0.000000015, "0.000000015"},
        {298.2608695652174, "298.260869565217"},
        {4.9406564584124654e-324, "0." + std::string(323, '0') + "494065645841247"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(RealToText(row.value), row.expected);
    }
    EXPECT_EQ(RealToText(DBL_MAX), "179769313486232" + std::string(294, '0'));
    EXPECT_EQ(RealToText(-DBL_MAX), "-179769313486232" + std::string(294, '0'));
}

// Checks one value against glibc's printf, which rounds the exact binary
// value correctly: both texts must denote the same decimal number, and the
// text must follow the display rules.
void CheckRealToText(double x) {
    const std::string text = RealToText(x);
    SCOPED_TRACE(text);
    char reference[64];
    // "%.14e" gives 15 significant digits, rounded correctly; both texts must parse back to the
    // same double.
    std::snprintf(reference, sizeof reference, "%.14e", x);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(reference, nullptr)) << reference;
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos);
    if (text.find('.') != std::string::npos) {
        // A trailing zero is forbidden only after a decimal point, because integer texts may end
        // in padding zeros.
        ASSERT_NE(text.back(), '0');
    }
    ASSERT_NE(text.back(), '.');
    std::size_t significant = 0;
    bool leading = true;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        // Counting starts at the first nonzero digit, so the zeros of "0.000…" are not
        // significant.
        if (c != '0') leading = false;
        if (!leading) ++significant;
    }
    // Integers beyond 15 digits are padded with zeros, which do not count.
    if (text.find('.') == std::string::npos) {
        const std::size_t lastNonZero = text.find_last_not_of('0');
        // "123456789012346000" counts 18 digits, and its last nonzero digit is 3 places from the
        // end, so 15 remain.
        significant -= text.size() - 1 - lastNonZero;
    }
    ASSERT_LE(significant, 15u);
}

TEST(Convert, RealToTextMatchesACorrectlyRoundedReferenceEverywhere) {
    // A fixed seed keeps every run on the same values, so a failure can be repeated.
    std::mt19937_64 rng(20261213);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t bits = rng();
        double x;
        // Random bit patterns reinterpreted as doubles cover every exponent; infinities, NaNs and
        // zero are skipped.
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x) || x == 0) continue;
        CheckRealToText(x);
        // ASSERT inside CheckRealToText returns only from the helper, so the loop stops here at
        // the first fatal failure instead of reporting thousands.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Where the program's figures lie (10^-9 to 10^16), densely, where the
    // digits come from exact integer arithmetic; and quotients like the
    // formulas' own.
    std::uniform_real_distribution<double> decades(-9, 16);
    for (int i = 0; i < 300000; ++i) {
        // Spread evenly over the exponents rather than the values, so every decade gets about the
        // same number of samples.
        const double x = std::pow(10.0, decades(rng));
        CheckRealToText(x);
        CheckRealToText(static_cast<double>(rng() % 100000000) / 997.0);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Edges of the range, and values that sit on digit boundaries.
    for (double x : {DBL_MIN, DBL_TRUE_MIN, DBL_MAX, 1e-300, 1e300, 9.999999999999995e14, 9.9999999999999953e-5, 0.5,
                     1.0 / 7, 1e22, 1e23}) {
        CheckRealToText(x);
        // Each edge value is checked with both signs.
        CheckRealToText(-x);
    }
}

// HexToInt accepts an optional single leading '$', stops at the first character that is not a hex
// digit, and keeps the low 32 bits, so "123456789" gives 0x23456789 and "$$1" gives 0.
TEST(Convert, IntToTextAndHexToInt) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-17), "-17");
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
    const struct {
        const char* text;
        std::int32_t expected;
    } rows[] = {{"$ff", 255}, {"FF", 255}, {"$", 0}, {"", 0}, {"$FFFFFFFF", -1}, {"123456789", 0x23456789},
                {"1g", 1},    {"$$1", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(HexToInt(row.text), row.expected);
    }
}

TEST(Convert, ValueConversions) {
    // Halves round to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(ToInteger(Real(2.5)), 2);
    EXPECT_EQ(ToInteger(Real(3.5)), 4);
    EXPECT_EQ(ToInteger(Real(-2.5)), -2);
    EXPECT_EQ(ToInteger(Real(4294967297.0)), 1);  // the low 32 bits
    EXPECT_EQ(ToInteger(Real(1e300)), 0);         // beyond 64 bits: 0
    EXPECT_EQ(ToInteger(Text("12x")), 12);
    // A null value converts to 0, 0.0 or the empty text.
    EXPECT_EQ(ToInteger(TData{}), 0);

    EXPECT_EQ(ToReal(Int(-3)), -3.0);
    EXPECT_EQ(ToReal(Text("1,5")), 15.0);
    EXPECT_EQ(ToReal(TData{}), 0.0);

    EXPECT_EQ(ToText(Int(5)), "5");
    EXPECT_EQ(ToText(Real(0.25)), "0.25");
    EXPECT_EQ(ToText(Text("s")), "s");
    EXPECT_EQ(ToText(TData{}), "");
}

}  // namespace
}  // namespace elvix
