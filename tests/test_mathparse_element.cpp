// The evaluator element: settings, Calc and SetExpression, the argument
// data points, the outputs and the message box.
#include "expr/elMathParse.h"
#include "support/Evaluator.h"
#include "support/Fixtures.h"
#include "values/Cp1251.h"
#include "values/Handles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace elvix {
namespace {

using test::DispatchScope;
using test::EvaluatorHarness;
using test::Int;
using test::MessageBoxRecorder;
using test::Recorder;
using test::Source;
using test::Text;

// An evaluator with no OnError link, as the message-box path needs.
struct Unlinked {
    DispatchScope dispatch;
    TELMathParse parser;
    Recorder results;
    MessageBoxRecorder boxes;
    Unlinked() {
        SetUpEvaluator(parser);
        // Only OnResult is linked. With OnError unlinked, errors show the message box instead.
        parser.OnResult = results.Link();
    }
    TData Calc(const std::string& expression) {
        parser.SetExpressionText(expression);
        // The record starts as Integer 77 so that each test can see whether Calc wrote into the
        // caller's record.
        TData value = Int(77);
        FireEvent(MakeLink<&TELMathParse::Calc>(0, &parser), value);
        return value;
    }
};

// An empty text is a syntax error at position 0. No result is sent, and the caller's record keeps
// its 77.
TEST(MathParseElement, EmptyExpressionShowsTheSyntaxBoxAtZero) {
    Unlinked u;
    const TData after = u.Calc("");
    ASSERT_EQ(u.boxes.boxes.size(), 1u);
    EXPECT_EQ(u.boxes.boxes[0].text, Cp("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 0"));
    EXPECT_EQ(u.boxes.boxes[0].caption, "String-Debug");
    EXPECT_TRUE(u.boxes.boxes[0].owned);
    EXPECT_TRUE(u.results.values.empty());
    EXPECT_EQ(after.Kind, dkInteger);  // the caller's record is left as it came
    EXPECT_EQ(after.IntValue, 77);
}

TEST(MathParseElement, CalculationErrorBoxCarriesThePosition) {
    Unlinked u;
    Source a = Source::Real(343), b = Source::Real(0), c = Source::Real(1.15);
    u.parser.Arg(1) = a.Link(0);
    u.parser.Arg(2) = b.Link(1);
    u.parser.Arg(3) = c.Link(2);
    // b is 0, so %2*%3 is 0 and the division fails. Position 10 is the end of the ten-character
    // text, where the division is done.
    u.Calc("%1/(%2*%3)");
    ASSERT_EQ(u.boxes.boxes.size(), 1u);
    EXPECT_EQ(u.boxes.boxes[0].text, Cp("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 10"));
    // ScanPosition and LastErrorClass keep the failure's details after the box is shown.
    EXPECT_EQ(u.parser.ScanPosition(), 10);
    EXPECT_EQ(u.parser.LastErrorClass(), TErrorClass::Calculation);
}

TEST(MathParseElement, LinkedErrorOutputGetsTheClassAndNoBoxIsShown) {
    MessageBoxRecorder boxes;
    EvaluatorHarness h;
    // EvaluatorHarness links OnError, so Run reports the class and position as text. "1+" fails at
    // 2, the end of the text.
    EXPECT_EQ(h.Run("1+"), "syntax 2");
    EXPECT_EQ(h.last.Kind, dkInteger);  // the caller's record holds what OnError got
    EXPECT_EQ(h.last.IntValue, 0);
    EXPECT_TRUE(h.results.values.empty());
    // OnError's record carries 0 for a syntax error and 1 for a calculation error.
    EXPECT_EQ(h.Run("1/0"), "calc 3");
    EXPECT_EQ(h.last.IntValue, 1);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(h.Run("1.5"), "1.5");
    EXPECT_EQ(h.last.Kind, dkReal);
    EXPECT_EQ(h.last.RealValue, 1.5);
    // After a successful calculation, ScanPosition reads -1.
    EXPECT_EQ(h.parser.ScanPosition(), -1);
}

TEST(MathParseElement, SetExpressionTakesOnlyTexts) {
    EvaluatorHarness h;
    h.parser.SetExpressionText("1+1");
    TData v = Int(5);
    // Integer and Real records are ignored: the text stays "1+1" and the passed record is not
    // touched.
    h.parser.SetExpression(v, 1);
    TData r;
    SetReal(r, 2.0);
    h.parser.SetExpression(r, 1);
    EXPECT_EQ(h.parser.ExpressionText(), "1+1");
    EXPECT_EQ(v.IntValue, 5);  // left unchanged
    // An empty text is still a text and replaces the expression.
    TData empty = Text("");
    h.parser.SetExpression(empty, 1);
    EXPECT_EQ(h.parser.ExpressionText(), "");
}

// %0 is the previous result, starting from 0. After a failure it starts again from the default, so
// the run after "syntax 3" gives 1.
TEST(MathParseElement, PreviousResultCountsUpAndRestartsAfterAFailure) {
    EvaluatorHarness h;
    EXPECT_EQ(h.Run("%0+1"), "1");
    EXPECT_EQ(h.Run("%0+1"), "2");
    EXPECT_EQ(h.Run("%0+1"), "3");
    EXPECT_EQ(h.Run("%0+"), "syntax 3");
    EXPECT_EQ(h.Run("%0+1"), "1");
    EXPECT_EQ(h.Run("%0*10"), "10");
}

// SetDefault sets what %0 answers before the first run and again after a failure: "1/0" fails, and
// %0 is back to 5.
TEST(MathParseElement, DefaultIsThePreviousResultBeforeTheFirstRun) {
    EvaluatorHarness h;
    h.parser.SetDefault(5);
    EXPECT_EQ(h.Run("%0"), "5");
    EXPECT_EQ(h.Run("%0+1"), "6");
    EXPECT_EQ(h.Run("1/0"), "calc 3");
    EXPECT_EQ(h.Run("%0"), "5");
}

TEST(MathParseElement, IntegerResultsRoundHalvesToEven) {
    EvaluatorHarness h(TAngleMode::Radians, TResultType::Integer);
    // Integer mode rounds halves to even: 2.5 gives 2 and 3.5 gives 4. 4294967297, which is
    // 2^32+1, shows 1, while 1e19 is a calculation error at 4.
    const struct {
        const char* expression;
        const char* expected;
    } rows[] = {{"2.5", "2"},        {"3.5", "4"},       {"-2.5", "-2"}, {"-3.5", "-4"},
                {"4294967297", "1"}, {"1e19", "calc 4"}, {"7/2", "4"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        EXPECT_EQ(h.Run(row.expression), row.expected);
    }
    EXPECT_EQ(h.last.Kind, dkInteger);
}

TEST(MathParseElement, UnlinkedArgumentsConsumeTheEventChain) {
    EvaluatorHarness h;
    TData four = Int(4);
    TData event = Int(3);
    event.Next = &four;
    // Unlinked arguments take successive records from the event's Next chain: %1 gets 3 and %2
    // gets 4.
    EXPECT_EQ(h.Run("%1+%2", event), "7");
    // Without a second record in the chain, %2 counts as 0, so the result is 3.
    EXPECT_EQ(h.Run("%1+%2", Int(3)), "3");
    // Order of first mention, not of number.
    TData second = Int(10);
    TData first = Int(1);
    first.Next = &second;
    // Values are handed out in order of first mention: %2 is met first and takes 1, %1 takes 10,
    // so 1-10+1 gives -8.
    EXPECT_EQ(h.Run("%2-%1+%2", first), "-8");
}

TEST(MathParseElement, PlainArgumentsAreReadOncePerCalculation) {
    EvaluatorHarness h;
    Source load = Source::Real(1.1), capacity = Source::Real(1), pressure = Source::Real(0.2),
           diameter = Source::Real(200), ry = Source::Real(127.950310559006);
    h.parser.Arg(10) = ry.Link(9);
    h.parser.Arg(11) = load.Link(10);
    h.parser.Arg(12) = capacity.Link(11);
    h.parser.Arg(13) = pressure.Link(12);
    h.parser.Arg(14) = diameter.Link(13);
    // %12 appears twice but is read once. lastIndex shows that the link's own index, 11, was
    // passed. ry here is the fifteen-digit text of the quotient, so the last digit differs from
    // the same formula in TheFiveStrengthFormulas.
    EXPECT_EQ(h.Run("%11*%12*%13*%14/(%12*(%10+%11*%13))"), "0.343293230765355");
    EXPECT_EQ(capacity.reads, 1);
    EXPECT_EQ(load.reads, 1);
    EXPECT_EQ(pressure.reads, 1);
    EXPECT_EQ(capacity.lastIndex, 11);
    // A new calculation reads again, even though both mentions fall within one text.
    h.Run("%12+%12");
    EXPECT_EQ(capacity.reads, 2);  // the cache starts afresh every calculation
}

// The evaluator keeps the programs of the texts it was given: each text,
// given again among others, more than it keeps, still computes its own
// value, and arguments are read afresh every calculation. A new argument
// count compiles again, since the numbers allowed change.
TEST(MathParseElement, KeptProgramsFollowTheTextAndTheArgumentCount) {
    EvaluatorHarness h;
    Source a = Source::Real(2);
    h.parser.Arg(1) = a.Link(0);
    for (int round = 0; round < 3; ++round) {
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            a.answer.RealValue = round;
            // Twelve texts over three rounds. Each run reads %1 again, since a kept program keeps
            // no argument values, which makes 36 reads.
            EXPECT_EQ(h.Run("%1*100+" + std::to_string(k)), std::to_string(round * 100 + k));
        }
    }
    EXPECT_EQ(a.reads, 36);
    // Texts in a random order, some again at once, more than are kept:
    // each gives what a parse of it gives.
    EvaluatorHarness parsed;
    // The Parsed evaluation serves as the reference that each compiled text is checked against.
    parsed.parser.SetEvaluation(TELMathParse::TEvaluation::Parsed);
    parsed.parser.Arg(1) = a.Link(0);
    test::Random next(7);
    for (int i = 0; i < 2000; ++i) {
        // The multipliers 0 to 11 and divisors 1 to 3 give 36 distinct texts, some repeated back
        // to back.
        const std::string text = "%1*" + std::to_string(next() % 12) + "+1/" + std::to_string(1 + next() % 3);
        a.answer.RealValue = static_cast<double>(next() % 5);
        ASSERT_EQ(h.Run(text), parsed.Run(text)) << i << ": " << text;
    }
    // With one argument allowed, %2 is a syntax error at the end of "%2", even for a text already
    // compiled under a larger count.
    h.parser.SetArgCount(1);
    EXPECT_EQ(h.Run("%2"), "syntax 2");
    h.parser.SetArgCount(2);
    Source b = Source::Real(5);
    h.parser.Arg(2) = b.Link(1);
    EXPECT_EQ(h.Run("%2"), "5");
    h.parser.SetArgCount(1);
    EXPECT_EQ(h.Run("%2"), "syntax 2");
    // The text given before a new count is still the one calculated.
    a.answer.RealValue = 4;
    h.parser.Arg(1) = a.Link(0);
    EXPECT_EQ(h.Run("%1*3"), "12");
    h.parser.SetArgCount(1);
    h.parser.Arg(1) = a.Link(0);
    EXPECT_EQ(h.parser.ExpressionText(), "%1*3");
    // Again recalculates the kept text, "%1*3", with a = 4, giving 12 each time.
    EXPECT_EQ(h.Again(), "12");
    EXPECT_EQ(h.Again(), "12");
}

TEST(MathParseElement, ArgumentAnswersOfEveryKind) {
    EvaluatorHarness h;
    TData exceptionAnswer;
    exceptionAnswer.Text = "MathParse Exception";
    const struct {
        const char* name;
        TData answer;
        int exceptionCode;  // IntValue of a "MathParse Exception" answer
        const char* expected;
    } rows[] = {
        {"real",
         [] {
             TData d;
             SetReal(d, 2.5);
             return d;
         }(),
         0, "5"},
        {"integer", Int(-3), 0, "-6"},
        {"text_skips_other_characters", Text("1,5"), 0, "30"},
        {"text_overflow", Text("1e400"), 0, "calc 3"},
        {"infinity",
         [] {
             TData d;
             SetReal(d, HUGE_VAL);
             return d;
         }(),
         0, "calc 4"},
        {"not_a_number",
         [] {
             TData d;
             SetReal(d, std::nan(""));
             return d;
         }(),
         0, "calc 4"},
        {"null_counts_as_zero", TData{}, 0, "0"},
        {"exception_positive_is_calculation", exceptionAnswer, 1, "calc 3"},
        {"exception_zero_is_syntax", exceptionAnswer, 0, "syntax 3"},
        {"exception_negative_is_syntax", exceptionAnswer, -4, "syntax 3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Source s(row.answer);
        // NULL rows get their IntValue from exceptionCode. This gives the "MathParse Exception"
        // text its sign and leaves a plain NULL with 0.
        s.answer.IntValue = row.answer.Kind == dkNULL ? row.exceptionCode : row.answer.IntValue;
        h.parser.Arg(1) = s.Link();
        // Each answer goes through "%1*2": 2.5 gives 5, -3 gives -6, the text "1,5" reads as 15
        // because the comma is skipped, giving 30, and a plain NULL gives 0. An exception answer
        // with a positive code is a calculation error at 3; zero or negative is a syntax error.
        EXPECT_EQ(h.Run("%1*2"), row.expected);
    }
}

TEST(MathParseElement, ANonFiniteArgumentIsNoResultEvenUntouched) {
    EvaluatorHarness h;
    Source infinite = Source::Real(HUGE_VAL);
    h.parser.Arg(1) = infinite.Link();
    EXPECT_EQ(h.Run("%1"), "calc 2");
    // max would not use the infinite value, yet the calculation still fails at the end of the
    // text, position 10, and sends no result.
    EXPECT_EQ(h.Run("max(1, %1)"), "calc 10");
    EXPECT_TRUE(h.results.values.empty());
}

// A number beyond the double range from a data point is a calculation
// error; any other fault in a data point (a wiring fault, memory running
// out) is no calculation's and goes on to the program's top, the element
// left ready for the next calculation.
TEST(MathParseElement, OnlyACalculationsOwnFailureIsACalculationError) {
    struct Throwing : TElement {
        bool overflow = true;
        void Value(TData&, std::uint16_t) {
            // EConvertOverflow stands for a number beyond the double range. Any other exception
            // stands for a fault that is not the calculation's.
            if (overflow) throw EConvertOverflow();
            throw std::runtime_error("broken");
        }
    } thrower;
    EvaluatorHarness h;
    h.parser.Arg(2) = MakeLink<&Throwing::Value>(1, &thrower);
    EXPECT_EQ(h.Run("1+%2"), "calc 4");
    thrower.overflow = false;
    // A non-calculation fault propagates out of Run instead of becoming an OnError class.
    EXPECT_THROW(h.Run("1+%2"), std::runtime_error);
    // Once the throwing link is removed, the same element calculates normally, showing it was left
    // ready.
    h.parser.Arg(2) = TEventLink();
    EXPECT_EQ(h.Run("1+2"), "3");
}

// A data point that sets a new expression and fires Calc on the element
// that is reading it.
class Meddler : public TElement {
public:
    TELMathParse* parser = nullptr;
    // The data point replaces the expression with a thousand '1's and calls Calc on the element
    // that is reading it, then answers 2.
    void Value(TData& value, std::uint16_t) {
        TData text;
        SetText(text, std::string(1000, '1'));
        parser->SetExpression(text, 1);
        TData inner;
        parser->Calc(inner, 0);
        SetReal(value, 2);
    }
};

TEST(MathParseElement, ARunningCalculationIsNotDisturbedByItsDataPoints) {
    EvaluatorHarness h;
    Meddler meddler;
    meddler.parser = &h.parser;
    h.parser.Arg(1) = MakeLink<&Meddler::Value>(0, &meddler);
    // The outer calculation keeps its own text: 2*10+1 gives 21, and only one result reaches
    // OnResult.
    EXPECT_EQ(h.Run("%1*10+1"), "21");
    EXPECT_EQ(h.results.values.size(), 1u);
    EXPECT_EQ(h.parser.ExpressionText(), std::string(1000, '1'));  // applied afterwards
}

TEST(MathParseElement, ArgumentCallsPassTheirArgument) {
    EvaluatorHarness h;
    Source doubler = Source::Real(42);
    h.parser.Arg(3) = doubler.Link(2);
    // A call passes its bracketed value to the source each time. Source answers 42 for both calls,
    // so the sum is 84, and seen holds the last argument, 5.
    EXPECT_EQ(h.Run("%3(1+1)+%3(5)"), "84");
    EXPECT_EQ(doubler.reads, 2);  // calls are never cached
    EXPECT_EQ(doubler.seen.Kind, dkReal);
    EXPECT_EQ(doubler.seen.RealValue, 5);
    // An unlinked call answers Break, which counts as 0.
    EXPECT_EQ(h.Run("%4(1)"), "0");  // unlinked: Break, which counts as 0
    Source nothing;
    // A linked Source that was given no answer makes the call a calculation error, at 5, just
    // after ")".
    h.parser.Arg(4) = nothing.Link();
    EXPECT_EQ(h.Run("%4(1)+1"), "calc 5");  // raised before the token after ")"
    EXPECT_EQ(h.Run("%3(1"), "syntax 4");
}

class Squares : public IArrayObject {
public:
    // Items 0 to 9 answer their square. Any other index reports that it cannot be read.
    bool ReadItem(const TData& index, TData& result) override {
        if (index.RealValue < 0 || index.RealValue > 9) return false;
        SetReal(result, index.RealValue * index.RealValue);
        return true;
    }
};
class Table : public IMatrixObject {
public:
    TData ReadCell(std::int32_t i, std::int32_t j) override {
        TData d;
        // Cells in the 3 by 3 range answer the Integer 10*i+j. Outside it, the record stays NULL.
        if (i >= 0 && j >= 0 && i < 3 && j < 3) SetInteger(d, 10 * i + j);
        return d;
    }
};

TEST(MathParseElement, IndexedArgumentsReadArraysAndMatrices) {
    EvaluatorHarness h;
    Squares squares;
    Table table;
    TData a, m;
    a.Kind = dkArray;
    // The registered handle goes in IntValue, tagged by Kind as an array or a matrix.
    a.IntValue = RegisterArray(&squares);
    m.Kind = dkMatrix;
    m.IntValue = RegisterMatrix(&table);
    Source arraySource(a), matrixSource(m);
    h.parser.Arg(1) = arraySource.Link(0);
    h.parser.Arg(2) = matrixSource.Link(1);

    EXPECT_EQ(h.Run("%1[3]"), "9");
    // %1[2] is 4, and %2[2, 2] is 22 after 1.5 rounds to 2, so the sum is 26.
    EXPECT_EQ(h.Run("%1[1+1] + %2[2, 1.5]"), "26");  // 1.5 rounds to 2
    // Each error here is at the end of its text, for example position 6 for "%1[10]".
    EXPECT_EQ(h.Run("%1[10]"), "calc 6");            // the item cannot be read
    EXPECT_EQ(h.Run("%2[5, 0]"), "calc 8");          // a NULL cell
    EXPECT_EQ(h.Run("%2[1]"), "calc 5");             // no array behind argument 2
    EXPECT_EQ(h.Run("%1[1, 1]"), "calc 5");          // no matrix behind argument 1
    EXPECT_EQ(h.Run("%3[1]"), "calc 5");             // unlinked
    EXPECT_EQ(h.Run("%1[1"), "syntax 4");
    EXPECT_EQ(h.Run("%2[1, 1"), "syntax 7");
    // The handles are released so that no registered object outlives the locals it points to.
    UnregisterHandle(a.IntValue);
    UnregisterHandle(m.IntValue);
}

TEST(MathParseElement, TheFiveStrengthFormulas) {
    EvaluatorHarness h;
    Source tensile = Source::Real(343), pipeCorr = Source::Real(1), material = Source::Real(1.15),
           yield = Source::Real(206), fitCorr = Source::Real(1.4), working = Source::Real(0.55),
           importance = Source::Real(1), pipeFitting = Source::Real(1.3), load = Source::Real(1.1),
           capacity = Source::Real(1), pressure = Source::Real(0.2), diameter = Source::Real(200);
    // ru and ry are computed the same way as formulas 1 and 2, so formulas 3 to 5 see the full
    // quotients.
    Source ru = Source::Real(343 / (1 * 1.15)), ry = Source::Real(206 / (1.4 * 1.15));
    Source* sources[] = {&tensile,    &pipeCorr,    &material, &yield, &fitCorr,  &ru,       &working,
                         &importance, &pipeFitting, &ry,       &load,  &capacity, &pressure, &diameter};
    for (int k = 1; k <= 14; ++k) h.parser.Arg(k) = sources[k - 1]->Link(static_cast<std::uint16_t>(k - 1));
    // 343/(1*1.15) is 298.2608695652174, shown to fifteen significant digits.
    EXPECT_EQ(h.Run("%1/(%2*%3)"), "298.260869565217");
    EXPECT_EQ(h.Run("%4/(%5*%3)"), "127.950310559006");
    // The text is 126.1872909699 because trailing zeros of the fifteen digits are dropped.
    EXPECT_EQ(h.Run("%6*%7/(%8*%9)"), "126.1872909699");
    EXPECT_EQ(h.Run("%10*%8/(%6*%7)"), "0.779978039453258");
    // 1.1 * 0.2 * 200 / (127.95031055900623 + 0.22) = 0.34329323076535395
    EXPECT_EQ(h.Run("%11*%12*%13*%14/(%12*(%10+%11*%13))"), "0.343293230765354");
    capacity.answer.RealValue = 0;  // cancels algebraically, yet 0/0
    // The numerator and %12*(...) are both 0, so the division is 0/0, failing at 35, the length of
    // the text.
    EXPECT_EQ(h.Run("%11*%12*%13*%14/(%12*(%10+%11*%13))"), "calc 35");
}

}  // namespace
}  // namespace elvix
