// The formula language: every operator and function, the scanner's corner
// cases and the reported error positions, as a table.
#include "expr/FastForm.h"
#include "expr/Parser.h"
#include "support/BoundRun.h"
#include "support/Evaluator.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace elvix {
namespace {

using test::EvaluatorHarness;

struct Case {
    const char* name;
    std::string expression;  // UTF-8; converted to CP1251
    std::string expected;    // result text, or "syntax P" / "calc P"
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Language : public ::testing::TestWithParam<Case> {};

std::string CaseName(const ::testing::TestParamInfo<Case>& row) { return row.param.name; }

// The evaluator parses a text the first time and runs its compiled program
// from then on: both give the expected text, and a second parse beside the
// program agrees with it.
TEST_P(Language, Evaluates) {
    EvaluatorHarness parsed, kept;
    parsed.parser.SetEvaluation(TELMathParse::TEvaluation::Parsed);
    const std::string text = Cp(GetParam().expression);
    EXPECT_EQ(kept.Run(text), GetParam().expected) << GetParam().expression;
    EXPECT_EQ(parsed.Run(text), GetParam().expected) << GetParam().expression << " (parsed)";
    EXPECT_EQ(kept.Run(text), parsed.Run(text)) << GetParam().expression << " (compiled)";
}

const Case Operators[] = {
    {"power_is_left_associative", "2^3^2", "64"},
    {"sign_binds_tighter_than_power", "-2^2", "4"},
    {"sign_after_bracket", "2*(-3)", "-6"},
    {"operator_then_sign", "2*-3", "syntax 2"},
    {"double_sign", "- -3", "syntax 2"},
    {"plus_sign", "+3-1", "2"},
    {"precedence", "1+2*3-4/2", "5"},
    {"div", "7 div 2", "3"},
    {"div_negative", "-7 div 2", "-3"},
    {"mod_negative", "-7 mod 3", "-1"},
    {"div_rounds_half_to_even_up", "7.5 div 1", "8"},
    {"mod_rounds_half_to_even_down", "6.5 mod 4", "2"},
    {"div_upper_case", "7 DIV 2", "3"},
    {"mod_mixed_case", "7 Mod 4", "3"},
    {"div_by_rounded_zero", "5 div 0.4", "calc 9"},
    {"div_beyond_int64", "1e19 div 1", "calc 10"},
    {"zero_to_zero", "0^0", "1"},
    {"zero_to_negative", "0^(-1)", "calc 6"},
    {"zero_to_signed_negative", "0^-1", "syntax 2"},
    {"negative_base_fraction", "(-8)^(1/3)", "calc 10"},
    {"negative_base_whole", "(-2)^3", "-8"},
    {"zero_to_fraction", "0^0.5", "0"},
    {"negative_whole_power", "2^(-2)", "0.25"},
    {"fractional_power", "4^0.5", "2"},
    {"power_overflow", "10^400", "calc 6"},
    {"multiply_overflow", "1e308*10", "calc 8"},
    {"divide_by_zero", "1/0", "calc 3"},
    {"divide_by_zero_then_more", "1/0+5", "calc 4"},
    {"zero_by_zero", "0/0", "calc 3"},
    {"subtraction_chain", "10-2-3", "5"},
    {"point_one_plus_point_two", "0.1+0.2", "0.3"},
};
INSTANTIATE_TEST_SUITE_P(Operators, Language, ::testing::ValuesIn(Operators), CaseName);

const Case Functions[] = {
    {"round_half_even_down", "round(2.5)", "2"},
    {"round_half_even_up", "round(3.5)", "4"},
    {"round_to_step", "round(1234.5678, 0.01)", "1234.57"},
    {"round_step_zero", "round(5, 0)", "calc 11"},
    {"round_three_arguments", "round(1,2,3)", "syntax 10"},
    {"round_beyond_int64", "round(1e300)", "calc 12"},
    {"trunc_negative", "trunc(-2.7)", "-2"},
    {"trunc_step", "trunc(17, 5)", "15"},
    {"trunc_beyond_int64", "trunc(1e19)", "calc 11"},
    {"frac_negative", "frac(-2.5)", "-0.5"},
    {"frac_step", "frac(7, 2)", "1"},
    {"min_three", "min(3, 1, 2)", "1"},
    {"max_one", "max(5)", "5"},
    {"min_empty", "min()", "syntax 5"},
    {"max_many", "max(1, 9, -3, 9)", "9"},
    {"atan_two_arguments", "atan(1, 0)", "1.5707963267949"},
    {"atan_needs_two", "atan(1)", "syntax 7"},
    {"log_base", "log(2, 8)", "3"},
    {"log_needs_two", "log(10)", "syntax 7"},
    {"log_base_one", "log(1, 5)", "calc 9"},
    {"log_of_zero", "log(2, 0)", "calc 9"},
    {"lg", "lg(1000)", "3"},
    {"ln", "ln(e)", "1"},
    {"ln_of_zero", "ln(0)", "calc 5"},
    {"lg_of_negative", "lg(-1)", "calc 6"},
    {"exp", "exp(1)", "2.71828182845905"},
    {"exp_overflow", "exp(1000)", "calc 9"},
    {"sqr", "sqr(-3)", "9"},
    {"sqrt", "sqrt(2)", "1.4142135623731"},
    {"sqrt_negative", "sqrt(-1)", "calc 8"},
    {"abs", "abs(-2.5)", "2.5"},
    {"sign_negative", "sign(-3)", "-1"},
    {"sign_zero", "sign(0)", "0"},
    {"sign_positive", "sign(0.1)", "1"},
    {"cos", "cos(pi)", "-1"},
    {"sin_zero", "Sin(0)", "0"},
    {"tg", "tg(pi/4)", "1"},
    {"ctg", "ctg(pi/4)", "1"},
    {"ctg_zero", "ctg(0)", "calc 6"},
    {"cos_huge_gives_zero", "cos(1e19)", "0"},
    {"sin_huge_gives_zero", "sin(-1e19)", "0"},
    {"tg_huge_fails", "tg(1e19)", "calc 8"},
    {"arccos", "arccos(0.5)", "1.0471975511966"},
    {"arccos_outside", "arccos(-1.5)", "calc 12"},
    {"arcsin", "arcsin(1)", "1.5707963267949"},
    {"arcsin_outside", "arcsin(2)", "calc 9"},
    {"arctg", "arctg(1)", "0.785398163397448"},
    {"arcctg_negative", "arcctg(-1)", "2.35619449019234"},
    {"ch", "ch(0)", "1"},
    {"sh", "sh(1)", "1.1752011936438"},
    {"th", "th(0.5)", "0.46211715726001"},
    {"th_overflow", "th(400)", "calc 7"},
    {"th_large_negative", "th(-400)", "-1"},
    {"cth", "cth(1)", "1.31303528549933"},
    {"cth_zero", "cth(0)", "calc 6"},
    {"arcch", "arcch(1)", "0"},
    {"arcch_below_one", "arcch(0.5)", "calc 10"},
    {"arcch_huge", "arcch(1e200)", "461.210165779369"},  // ln 2 + 200 ln 10
    {"arcsh", "arcsh(1)", "0.881373587019543"},
    {"arcth", "arcth(0.5)", "0.549306144334055"},
    {"arcth_one", "arcth(1)", "calc 8"},
    {"arcth_outside", "arcth(2)", "calc 8"},
    {"arccth", "arccth(2)", "0.549306144334055"},
    {"arccth_one", "arccth(1)", "calc 9"},
    {"one_argument_then_comma", "sin(1,2)", "syntax 6"},
    {"function_without_bracket", "sin 1", "syntax 5"},
    {"function_upper_case", "SQRT(4)", "2"},
    {"unknown_function", "foo(1)", "syntax 3"},
    {"nested", "sqrt(sqr(3)+sqr(4))", "5"},
};
INSTANTIATE_TEST_SUITE_P(Functions, Language, ::testing::ValuesIn(Functions), CaseName);

const Case Scanner[] = {
    {"empty", "", "syntax 0"},
    {"blanks_only", "  \t ", "syntax 4"},
    {"unknown_name", "abc", "syntax 3"},
    {"operand_missing", "2+", "syntax 2"},
    {"bracket_missing", "(1", "syntax 2"},
    {"extra_bracket", "(1))", "syntax 4"},
    {"two_numbers", "1 2", "syntax 3"},
    {"exponent", "1e3", "1000"},
    {"exponent_with_blanks", "1 e 3", "1000"},
    {"exponent_sign_with_blanks", "1 e - 3", "0.001"},
    {"exponent_without_digits", "1e", "syntax 2"},
    {"exponent_without_digits_2", "2e", "syntax 2"},
    {"constant_e", "2*e", "5.43656365691809"},
    {"leading_point", ".5", "0.5"},
    {"trailing_point", "5.", "5"},
    {"lone_point", ".", "syntax 1"},
    {"hex_dollar", "$ff", "255"},
    {"hex_0x", "0xFF", "255"},
    {"hex_capital_x", "0XFF", "syntax 4"},
    {"hex_all_ones", "$FFFFFFFF", "-1"},
    {"hex_last_eight_digits", "$1FFFFFFFF", "-1"},
    {"hex_without_digits", "$", "syntax 1"},
    {"hex_0x_without_digits", "0x", "syntax 2"},
    {"pi_upper_case", "PI", "3.14159265358979"},
    {"cyrillic_name", "пи", "syntax 2"},
    {"pi_with_brackets", "pi()", "syntax 3"},
    {"tab_is_blank", "1\t+\t2", "3"},
    {"line_break", "1\n+2", "syntax 1"},
    {"carriage_return", "1+\r2", "syntax 2"},
    {"number_overflow", "1e400", "calc 5"},
    {"number_overflow_later", "1+1e400*0", "calc 7"},
    {"nul_byte",
     std::string("1+\0"
                 "2",
                 4),
     "syntax 2"},
    {"marker_byte_inside", "1\x01+2", "syntax 1"},
    {"high_byte", "1+\xC2\xA0", "syntax 2"},  // no-break space: byte 0xA0
    {"argument_with_blank", "% 0", "0"},
    {"argument_real_number", "%1.5", "syntax 4"},
    {"argument_beyond_count", "%16", "syntax 3"},
    {"argument_without_number", "%x", "syntax 2"},
    {"argument_wrapping_negative", "%4294967295", "syntax 11"},
    {"previous_result_is_default", "%0", "0"},
    {"argument_then_blank", "%1 +%2", "0"},
    {"argument_number_with_blank", "%1 2", "syntax 4"},
    {"argument_leading_zero", "%01", "0"},
    {"argument_hex_number", "%0x1", "syntax 4"},
    {"argument_then_bracket", "%1)", "syntax 3"},
};
INSTANTIATE_TEST_SUITE_P(Scanner, Language, ::testing::ValuesIn(Scanner), CaseName);

TEST(LanguageDegrees, AngleFactorAppliesToCircularFunctionsOnly) {
    EvaluatorHarness h(TAngleMode::Degrees);
    EXPECT_EQ(h.Run("atan(1, 0)"), "90");
    EXPECT_EQ(h.Run("sin(30)"), "0.5");
    EXPECT_EQ(h.Run("cos(60)"), "0.5");
    EXPECT_EQ(h.Run("arctg(1)"), "45");
    EXPECT_EQ(h.Run("arcctg(-1)"), "135");
    EXPECT_EQ(h.Run("exp(1)"), "2.71828182845905");
    EXPECT_EQ(h.Run("sh(1)"), "1.1752011936438");
}

// A cached argument belongs to the calculation whose number it carries;
// when the numbers come round, a value cached long ago, or none at all,
// must not pass for one read in this calculation.
TEST(LanguageArguments, TheCacheNumbersComeRoundWithoutAStaleValue) {
    test::DispatchScope dispatch;
    test::Source a = test::Source::Real(7);
    TCalcState s;
    s.SetArgCount(1);
    s.argLinks[0] = a.Link(0);
    s.SetExpressionText("%1+%1");
    s.calculation = std::numeric_limits<std::uint32_t>::max();
    for (int round = 0; round < 2; ++round) {
        s.NewCalculation();
        s.position = 1;
        EXPECT_EQ(Evaluate(s), 14.0);
        EXPECT_EQ(a.reads, round + 1);
    }
}

TEST(LanguageLimits, DeepNestingIsASyntaxErrorNotACrash) {
    EvaluatorHarness h;
    const auto nest = [](int n, const std::string& open) {
        return std::string() +
               [&] {
                   std::string s;
                   for (int i = 0; i < n; ++i) s += open;
                   return s;
               }() +
               "1" + std::string(static_cast<std::size_t>(n), ')');
    };
    EXPECT_EQ(h.Run(nest(MaxNesting, "(")), "1");
    EXPECT_EQ(h.Run(nest(MaxNesting + 1, "(")), "syntax " + std::to_string(MaxNesting + 1));
    EXPECT_EQ(h.Run(std::string(100000, '(')), "syntax " + std::to_string(MaxNesting + 1));
    EXPECT_EQ(h.Run(nest(MaxNesting, "abs(")), "1");
    EXPECT_EQ(h.Run(nest(MaxNesting + 1, "abs(")).substr(0, 7), "syntax ");
}

TEST(LanguageLimits, LongTextsAreAddressedPastSixteenBits) {
    EvaluatorHarness h;
    std::string sum = "1";
    for (int i = 0; i < 20000; ++i) sum += "+1";  // 40001 characters
    EXPECT_EQ(h.Run(sum), "20001");
    EXPECT_EQ(h.Run(sum + "+"), "syntax 40002");
    EXPECT_EQ(h.Run(sum + "/0"), "calc 40003");
}

TEST(LanguageLimits, EveryByteEndsInAResultOrAnError) {
    EvaluatorHarness h;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (const std::string& pattern : {std::string(1, c), std::string{'1', c, '2'}, std::string{'(', c, c, c}}) {
            const std::string out = h.Run(pattern);
            double value = 0;
            const bool isResult = TryTextToReal(out, value) || out == "NAN" || out == "INF" || out == "-INF";
            EXPECT_TRUE(isResult || out.starts_with("syntax ") || out.starts_with("calc ")) << b << ": " << out;
        }
    }
}

// Random texts built from the language's own pieces, with arguments that
// answer every kind of value: each must end in a result or an error, the
// same compiled as parsed. Under
// the sanitizers this also checks for undefined behaviour.
TEST(LanguageLimits, RandomTextsEndInAResultOrAnError) {
    const char* const pieces[] = {
        "0",     "1",    "7",     "99999999999", ".",   "5.",   ".5",  "e",   "E",     "1e",     "e-",   "$",   "$ff",
        "0x",    "0x1F", "%",     "%0",          "%1",  "%2",   "%3",  "%15", "%16",   "(",      ")",    "[",   "]",
        ",",     "+",    "-",     "*",           "/",   "^",    " ",   "\t",  "div",   "mod",    "pi",   "sin", "ctg",
        "arcch", "log",  "round", "min",         "max", "sqrt", "exp", "th",  "1e308", "1e-320", "\x01", "\n",  "\xC0"};
    EvaluatorHarness h, parsed;
    parsed.parser.SetEvaluation(TELMathParse::TEvaluation::Parsed);
    TData answers[6];
    SetReal(answers[0], 1e308);
    SetText(answers[1], "1e400");
    SetInteger(answers[2], -2147483647 - 1);
    answers[3].Kind = dkBreak;
    answers[4].Text = "MathParse Exception";
    answers[4].IntValue = 1;
    SetText(answers[5], "-0,5e-3");
    test::Source sources[3];
    test::Random next(88172645463325252ULL);
    for (int k = 0; k < 3; ++k) {
        h.parser.Arg(k + 1) = sources[k].Link(static_cast<std::uint16_t>(k));
        parsed.parser.Arg(k + 1) = sources[k].Link(static_cast<std::uint16_t>(k));
    }
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const auto n = next() % 12;
        for (std::uint64_t i = 0; i < n; ++i) {
            text += pieces[next() % std::size(pieces)];
        }
        for (auto& s : sources) s.answer = answers[next() % std::size(answers)];
        ASSERT_EQ(h.Run(text), parsed.Run(text)) << text;
        const std::string out = h.Run(text);
        ASSERT_EQ(out, parsed.Run(text)) << text;  // compiled and parsed agree
        ASSERT_TRUE(out.rfind("syntax ", 0) == 0 || out.rfind("calc ", 0) == 0 ||
                    out.find_first_not_of("-0123456789.") == std::string::npos)
            << text << " -> " << out;
    }
}

using test::BoundOutcome;
using test::RunBound;
using test::TBoundWay;

// Machine code is written for the fast form on x86-64 alone.
#if defined(__x86_64__) || defined(_M_X64)
constexpr bool MachineCodeHere = true;
#else
constexpr bool MachineCodeHere = false;
#endif

// The failures the fast form must not miss, each where an infinity or NaN
// appears on the way (and one that a division would hide), and values it
// must give bit for bit: as machine code and as its tree of nodes.
TEST(LanguageBound, TheFastFormGivesTheCheckedResultOrLetsItFail) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::string expression;
        std::vector<double> args;
        std::string expected;
    } rows[] = {
        {"thickness", "%1*%2*%3*%4/(%2*(%5+%1*%3))", {0.6, 1, 1.1, 530, 152.17}, "2.28881764051561 at 28"},
        {"divide_by_zero", "%1/%2", {1, 0}, "calc 6"},
        {"zero_by_zero", "%1/%2", {0, 0}, "calc 6"},
        {"divide_by_minus_zero", "%1/%2", {1, -0.0}, "calc 6"},
        {"overflow_hidden_by_a_division", "%1/(%2*%3)", {1, 1e308, 10}, "calc 11"},
        {"infinity_hidden_by_a_division", "%1/%2", {1, Inf}, "0 at 6"},
        {"infinite_argument_alone", "%1", {Inf}, "calc 3"},
        {"nan_argument_negated", "-%1", {NaN}, "calc 4"},
        {"infinity_minus_itself", "%1-%1", {Inf}, "calc 6"},
        {"zero_times_infinity", "0*%1", {Inf}, "calc 5"},
        {"subtraction_overflows", "%1-%2", {-1e308, 1e308}, "calc 6"},
        {"minus_zero_kept", "-%1*1", {0.0}, "-0 at 6"},
        {"constants_only", "(1+2)*3/4", {}, "2.25 at 10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BoundOutcome fast = RunBound(row.expression, row.args, TBoundWay::Fast);
        EXPECT_TRUE(fast.fast);
        EXPECT_EQ(fast.machine, MachineCodeHere);
        EXPECT_EQ(fast.Text(), row.expected);
        EXPECT_EQ(fast, RunBound(row.expression, row.args, TBoundWay::Tree));
        EXPECT_EQ(fast, RunBound(row.expression, row.args, TBoundWay::Checked));
    }
    // A function, div, mod or power leaves the program to its checked steps.
    for (const char* text : {"sqrt(%1)", "%1 div 2", "%1 mod 2", "%1^2", "%0+1"})
        EXPECT_FALSE(RunBound(text, {4}, TBoundWay::Fast).fast) << text;
}

// Trees the fast form's limits are for: a chain too deep for the tree's
// recursion keeps its checked steps (it overflowed the stack once), and
// one that needs more registers than the machine code may use keeps its
// tree of nodes; both give the checked outcome.
TEST(LanguageBound, LargeTreesKeepASlowerFormThatGivesTheSameResult) {
    std::string chain = "%1", nested = "%2";
    for (int k = 0; k < 300000; ++k) chain += "+%1";
    for (int k = 0; k < 8; ++k) nested = "%1/(" + nested + "+%2)";
    const struct {
        const char* name;
        const std::string& expression;
        bool fast, machine;
        std::string expected;
    } rows[] = {
        {"chain_of_300001", chain, false, false, "150000.5 at 900003"},
        {"eight_nested_divisions", nested, true, false, "0.158312395238694 at 67"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BoundOutcome fast = RunBound(row.expression, {0.5, 3}, TBoundWay::Fast);
        EXPECT_EQ(fast.fast, row.fast);
        EXPECT_EQ(fast.machine, row.machine);
        EXPECT_EQ(fast.Text(), row.expected);
        EXPECT_EQ(fast, RunBound(row.expression, {0.5, 3}, TBoundWay::Checked));
        EXPECT_EQ(fast, RunBound(row.expression, {0.5, 3}, TBoundWay::Tree));
    }
}

// Random arithmetic on four arguments that take the awkward values.
class RandomArithmetic {
public:
    explicit RandomArithmetic(std::uint32_t seed) : rng_(seed) {}
    std::uint32_t operator()() { return static_cast<std::uint32_t>(rng_()); }
    // An expression of negations and the four operations, `depth` deep at
    // most, on %1 … %4 and constants.
    std::string Expression(int depth) {
        static const char* constants[] = {"0", "2", "0.1", "1e308", "1e-300"};
        const auto pick = rng_() % (depth == 0 ? 2 : 7);
        if (pick == 0) return "%" + std::to_string(1 + rng_() % 4);
        if (pick == 1) return constants[rng_() % std::size(constants)];
        if (pick == 2) return "(-" + Expression(depth - 1) + ")";
        const std::string a = Expression(depth - 1);
        return "(" + a + "+-*/"[pick - 3] + Expression(depth - 1) + ")";
    }
    std::vector<double> Arguments() {
        constexpr double Inf = std::numeric_limits<double>::infinity();
        static const double values[] = {0.0,    -0.0,  1.0,    -1.0, 0.1,  3.0,
                                        1e-310, 1e308, -1e308, Inf,  -Inf, std::numeric_limits<double>::quiet_NaN(),
                                        1e-300, 7e15};
        std::vector<double> args(4);
        for (double& a : args) a = values[rng_() % std::size(values)];
        return args;
    }

private:
    std::mt19937 rng_;
};

// Random arithmetic over kept arguments that take the awkward values: the
// machine code, the tree of nodes and the checked steps agree on every
// outcome.
TEST(LanguageBound, RandomArithmeticRunsAlikeFastAndChecked) {
    RandomArithmetic random(20261214U);
    int failures = 0, fastForms = 0, machineCodes = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = random.Expression(1 + static_cast<int>(random() % 5));
        const std::vector<double> args = random.Arguments();
        const BoundOutcome checked = RunBound(text, args, TBoundWay::Checked);
        for (const TBoundWay way : {TBoundWay::Fast, TBoundWay::Tree}) {
            const BoundOutcome fast = RunBound(text, args, way);
            ASSERT_EQ(fast, checked) << text << (way == TBoundWay::Tree ? " (tree)" : "") << " with " << args[0] << ", "
                                     << args[1] << ", " << args[2] << ", " << args[3];
            fastForms += fast.fast && way == TBoundWay::Fast ? 1 : 0;
            machineCodes += fast.machine && way == TBoundWay::Fast ? 1 : 0;
        }
        failures += checked.failed ? 1 : 0;
    }
    // Both outcomes well represented, every program had a fast form, and
    // nearly all of them machine code.
    EXPECT_GT(failures, 2000);
    EXPECT_LT(failures, 18000);
    EXPECT_EQ(fastForms, 20000);
    if (MachineCodeHere) {
        EXPECT_GT(machineCodes, 19000);
    }
}

// Programs run as one piece of machine code in a sequence, each value
// stored where the later ones may read it: where the sequence says that
// every value is good, the values and the stores are those of the programs
// run one by one; where one of those fails, the sequence says so.
TEST(LanguageBound, ASequenceRunsAsItsProgramsOneByOne) {
    if (!MachineCodeHere) GTEST_SKIP() << "no machine code on this processor";
    RandomArithmetic random(20261215U);
    int failures = 0, codes = 0;
    for (int round = 0; round < 5000; ++round) {
        TCalcState s;
        s.SetArgCount(4);
        std::vector<TProgram> programs(1 + random() % 4);
        std::vector<TSequenced> sequence;
        std::string texts;
        for (TProgram& p : programs) {
            const std::string text = random.Expression(1 + static_cast<int>(random() % 4));
            texts += text + " ";
            s.SetExpressionText(text);
            p = Compile(s, s.argCount);
            ASSERT_TRUE(CanRunFast(p, s));
            sequence.push_back({&p, random() % 3 == 0 ? -1 : static_cast<std::int32_t>(random() % 4)});
        }
        const TFastSequence code = FastSequence(sequence);
        if (!code) continue;  // a program needs more registers than a sequence has
        ++codes;
        const std::vector<double> args = random.Arguments();
        std::copy(args.begin(), args.end(), s.cacheValues.begin());
        std::vector<double> values(programs.size());
        const double witness = code.entry(values.data(), s.cacheValues.data());
        const std::vector<double> stored(s.cacheValues.begin(), s.cacheValues.begin() + 4);

        std::copy(args.begin(), args.end(), s.cacheValues.begin());
        bool failed = false;
        for (std::size_t k = 0; k < programs.size() && !failed; ++k) {
            SCOPED_TRACE(texts + "program " + std::to_string(k));
            try {
                const double v = elvix::Run(programs[k], s);
                if (sequence[k].store >= 0) s.cacheValues[static_cast<std::size_t>(sequence[k].store)] = v;
                if (witness == witness) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(values[k]));
                }
            } catch (const EMathError&) {
                failed = true;
            }
        }
        // A failure is never missed; a NaN witness without one is the
        // caution of a division by a value that is not finite, which the
        // checked run then decides.
        if (failed) {
            ASSERT_NE(witness, witness) << texts;
        } else if (witness == witness) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(witness), 0u) << texts;  // +0
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(stored[k]), std::bit_cast<std::uint64_t>(s.cacheValues[k]))
                    << texts;
        }
        failures += failed ? 1 : 0;
    }
    // Most sequences had machine code, and both outcomes are well
    // represented.
    EXPECT_GT(codes, 4500);
    EXPECT_GT(failures, 500);
    EXPECT_LT(failures, codes - 500);
}

}  // namespace
}  // namespace elvix
