// The formula block and the element kinds it is made of, without windows.
#include "values/NumberGrammar.h"
#include "elements/elCounter.h"
#include "elements/elDoData.h"
#include "elements/elGlobalVar.h"
#include "elements/elMessage.h"
#include "elements/elMultiElementEx.h"
#include "schemas/CompiledBlock.h"
#include "schemas/FormulaBlock.h"
#include "support/Fixtures.h"
#include "support/Oracle.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace elvix {
namespace {

using test::DispatchScope;
using test::Int;
using test::MessageBoxRecorder;
using test::Recorder;
using test::Source;
using test::Text;

// Each text is sorted into exactly one verdict. Trailing blanks may follow a mantissa but not
// exponent digits, so "5 " passes and "1e5 " fails. Blanks may sit between e, its sign and its
// digits. A text is Unfinished when more typing could still make it pass: "1 02" needs one more
// digit to become the group in "1 020". Digit groups are exactly three digits after one blank, so
// "0 123" and "1234 567" fail.
TEST(NumberGrammar, PassingUnfinishedAndFailingTexts) {
    enum Verdict { Pass, Unfinished, Fail };
    const struct {
        const char* text;
        Verdict verdict;
    } rows[] = {
        {"0.2", Pass},
        {"200", Pass},
        {"-.5", Pass},
        {"+1", Pass},
        {"5.", Pass},
        {"5 ", Pass},
        {"5 \t", Pass},
        {"200E3", Pass},
        {"1e5", Pass},
        {"1E-5", Pass},
        {"1 e - 5", Pass},
        {"1e+ 5", Pass},
        {".5e2", Pass},
        {"", Unfinished},
        {"-", Unfinished},
        {"+", Unfinished},
        {".", Unfinished},
        {"-.", Unfinished},
        {"1e", Unfinished},
        {"1e-", Unfinished},
        {"200E", Unfinished},
        {"1e ", Unfinished},
        {" 5", Fail},
        {"1e5 ", Fail},
        {"1.2.3", Fail},
        {"1,5", Fail},
        {"..", Fail},
        {"abc", Fail},
        {"5-", Fail},
        {"--5", Fail},
        {"1e5e", Fail},
        {"e5", Fail},
        {"1x", Fail},
        {"1e--5", Fail},
        {"+-1", Fail},
        // digit groups of three after a blank
        {"1 020", Pass},
        {"-12 345.5", Pass},
        {"1 000 000", Pass},
        {"1 020 e3", Pass},
        {"999 999", Pass},
        {"1 0", Unfinished},
        {"1 02", Unfinished},
        {"12 3", Unfinished},
        {"1 000 0", Unfinished},
        {"1 0200", Fail},
        {"1234 567", Fail},
        {"0 123", Fail},
        {"01 234", Fail},
        {"1  020", Fail},
        {"1.5 000", Fail},
        {"1e3 000", Fail},
        {"1\t020", Fail},
        {"1 020.5 5", Fail},
    };
    // The two predicates are checked together: Pass means IsRealNumber only, Unfinished means
    // IsUnfinishedRealNumber only, and Fail means neither is true.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("«") + row.text + "»");
        EXPECT_EQ(IsRealNumber(row.text), row.verdict == Pass);
        EXPECT_EQ(IsUnfinishedRealNumber(row.text), row.verdict == Unfinished);
    }
}

// Only the blanks inside digit groups go. A trailing blank, the blank before e and blanks inside
// the exponent stay, so "-1 000 000.25 e 3" keeps " e 3".
TEST(NumberGrammar, DigitGroupsGoBeforeTheValueIsRead) {
    EXPECT_EQ(WithoutDigitGroups("1 020"), "1020");
    EXPECT_EQ(WithoutDigitGroups("-1 000 000.25 e 3"), "-1000000.25 e 3");
    EXPECT_EQ(WithoutDigitGroups("5 "), "5 ");
    EXPECT_EQ(WithoutDigitGroups("1e- 3"), "1e- 3");
}

// A pasted text becomes the number it shows, or is refused; nothing is
// guessed. The same cases run through both windows in the behaviour tests.
TEST(NumberGrammar, APasteIsTheNumberItShowsOrRefused) {
    using K = TPastedNumber;
    // desktopMark is the desktop's decimal mark. With '.', "1,020" is Ambiguous because three
    // digits after the comma could be a group. "0,55" and "0,450" are read as decimal commas,
    // since a group has three digits and is never led by a zero. Text is empty whenever kind is
    // not Number.
    const struct {
        const char* pasted;
        char desktopMark;
        K::TKind kind;
        const char* text;
    } rows[] = {
        {"530", '.', K::Number, "530"},
        {"530\n", '.', K::Number, "530"},  // a copied spreadsheet cell
        {"530\r\n", ',', K::Number, "530"},
        {" 530 ", '.', K::Number, "530"},
        {"\t0.6\t", '.', K::Number, "0.6"},
        {"1 020", '.', K::Number, "1020"},
        {"1\u00A0020,5", ',', K::Number, "1020.5"},            // no-break space, as a Russian spreadsheet groups
        {"1\u202F020", '.', K::Number, "1020"},                // narrow no-break space
        {"12\u2009345\u2009678", '.', K::Number, "12345678"},  // thin spaces
        {"\u22120,6", ',', K::Number, "-0.6"},                 // the minus sign
        {"-0,6", '.', K::Number, "-0.6"},
        {"0,55", '.', K::Number, "0.55"},
        {"1,5e3", '.', K::Number, "1.5e3"},
        {"0,450", '.', K::Number, "0.450"},         // a group is never led by a zero
        {"1 020,500", '.', K::Number, "1020.500"},  // blanks group, so the comma is decimal
        {"1,020", ',', K::Number, "1.020"},         // the desktop's own decimal comma
        {"1,020", '.', K::Ambiguous, ""},           // 1.02 or 1020?
        {"-12,500", '.', K::Ambiguous, ""},
        {"530 мм", '.', K::NotANumber, ""},
        {"10 20", '.', K::NotANumber, ""},
        {"1,020.5", '.', K::NotANumber, ""},
        {"1,2,3", '.', K::NotANumber, ""},
        {"55%", '.', K::NotANumber, ""},
        {"5\n6", '.', K::NotANumber, ""},
        {"", '.', K::NotANumber, ""},
        {" \n", '.', K::NotANumber, ""},
        {"\xC0\xAE", '.', K::NotANumber, ""},  // not UTF-8
        {"\u2013"
         "5",
         '.', K::NotANumber, ""},  // a dash is no minus
    };
    // Kind and text are compared for every row, so a refused paste must also leave its text empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("«") + row.pasted + "» " + row.desktopMark);
        const TPastedNumber p = PastedNumber(row.pasted, row.desktopMark);
        EXPECT_EQ(p.kind, row.kind);
        EXPECT_EQ(p.text, row.text);
    }
}

// One writer stores a Real, and five readers show which names reach it. The name must match byte
// for byte, except that Latin capitals fold.
TEST(GlobalVar, NamesAreSharedAndFoldedForLatinCapitalsOnly) {
    DispatchScope on;
    TELGlobalVar writer, sameName, lowerLatin, noBlank, upperCyrillic, nameless;
    writer.SetName(Cp("Предел текучести Ry "));
    sameName.SetName(Cp("Предел текучести Ry "));
    lowerLatin.SetName(Cp("Предел текучести ry "));
    noBlank.SetName(Cp("Предел текучести Ry"));
    upperCyrillic.SetName(Cp("ПРЕДЕЛ ТЕКУЧЕСТИ Ry "));
    nameless.SetName("");
    TData v = test::Real(127.5);
    writer.Set(v, 0);
    const struct {
        const char* name;
        TELGlobalVar* reader;
        bool sees;
    } rows[] = {{"same", &sameName, true},
                {"latin folded", &lowerLatin, true},
                {"no trailing blank", &noBlank, false},
                {"cyrillic not folded", &upperCyrillic, false},
                {"no name", &nameless, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The record starts as an Integer, so a reader that sees nothing passes as long as it
        // yields no Real; the check does not require it to write the record.
        TData out = Int(5);
        row.reader->Value(out, 0);
        if (row.sees) {
            EXPECT_EQ(out.Kind, dkReal);
            EXPECT_EQ(out.RealValue, 127.5);
        } else {
            EXPECT_NE(out.Kind, dkReal);
        }
    }
    TELGlobalVar neverSet;
    neverSet.SetName("never stored under this name");
    TData out = Int(1);
    neverSet.Value(out, 0);
    // A name never stored reads as NULL, overwriting the Integer the caller passed in.
    EXPECT_EQ(out.Kind, dkNULL);
    // The one reset of the process's state empties every named value; an
    // element keeps its name and sees the next value stored.
    ResetProcessState();
    out = Int(1);
    sameName.Value(out, 0);
    EXPECT_EQ(out.Kind, dkNULL);
    EXPECT_FALSE(SchemaStarted);
    // A new store under the same name reaches the existing reader without any renaming.
    v = test::Real(3);
    writer.Set(v, 0);
    sameName.Value(out, 0);
    EXPECT_EQ(out.RealValue, 3);
}

TEST(Counter, StepsWrapsAndResets) {
    DispatchScope on;
    TELCounter up;
    // With Max 2 the count runs 0, 1, 2 and then wraps. Four Next events from Start(0) give 1, 2,
    // 0, 1.
    up.Max = 2;
    up.Start(0);
    std::vector<std::int32_t> counts;
    for (int i = 0; i < 4; ++i) {
        TData v;
        // Next is fired through a link at index 0, the way the dispatcher would deliver it.
        FireEvent(MakeLink<&TELCounter::Next>(0, &up), v);
        counts.push_back(up.CurrentCount());
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 0, 1}));  // past Max: back to 0
    TData v;
    // Reset is called directly with index 2, and the count goes back to 0 whatever the index.
    up.Reset(v, 2);
    EXPECT_EQ(up.CurrentCount(), 0);
    TData count;
    // Count answers an Integer record that holds the current count.
    up.Count(count, 0);
    EXPECT_EQ(count.Kind, dkInteger);
    EXPECT_EQ(count.IntValue, 0);

    // A count started at the top of the range wraps instead of overflowing.
    TELCounter top;
    // Max and Start both at INT32_MAX: one Next must give 0, not a signed overflow.
    top.Max = INT32_MAX;
    top.Start(INT32_MAX);
    top.Next(v, 0);
    EXPECT_EQ(top.CurrentCount(), 0);
}

TEST(DoData, SendsItsValueNeverTheIncomingOne) {
    DispatchScope on;
    TELDoData sender;
    // The text "%1" is sent as it stands, with no substitution, and the incoming 9 is ignored.
    sender.Value = Text("%1");
    Recorder out;
    sender.OnData = out.Link();
    TData incoming = Int(9);
    FireEvent(MakeLink<&TELDoData::Send>(0, &sender), incoming);
    ASSERT_EQ(out.values.size(), 1u);
    EXPECT_EQ(out.values[0].Text, "%1");
    // Once a Source is linked, the sent value comes from it (4) instead of the Value text.
    Source source(Int(4));
    sender.Source = source.Link();
    FireEvent(MakeLink<&TELDoData::Send>(0, &sender), incoming = Int(9));
    EXPECT_EQ(out.values[1].IntValue, 4);
    // With neither a Value nor a Source, Send delivers a NULL record.
    TELDoData empty;
    empty.OnData = out.Link();
    FireEvent(MakeLink<&TELDoData::Send>(0, &empty), incoming = Int(9));
    EXPECT_EQ(out.values[2].Kind, dkNULL);
}

TEST(Message, ShowsTheBoxThenGoesOnToOK) {
    DispatchScope on;
    MessageBoxRecorder boxes;
    TELMessage m;
    m.Text = "text";
    m.Caption = "caption";
    Recorder ok;
    // OnOK is linked at index 1. It fires once after the box, carrying NULL rather than the
    // incoming Integer 1.
    m.OnOK = ok.Link(1);
    TData v = Int(1);
    FireEvent(MakeLink<&TELMessage::Show>(0, &m), v);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "text");
    EXPECT_EQ(boxes.boxes[0].caption, "caption");
    // owned records whether the box was shown with an owner window.
    EXPECT_TRUE(boxes.boxes[0].owned);
    ASSERT_EQ(ok.values.size(), 1u);
    EXPECT_EQ(ok.values[0].Kind, dkNULL);
}

// The formula block with its fourteen data points answering fixed values.
class FormulaBlock : public ::testing::Test {
protected:
    void SetUp() override {
        // Fourteen data points are set before the child factory runs, so the block is built with
        // all of them available.
        container.SetDataCount(14);
        container.SetChildFactory(&BuildFormulaBlock);
        // The child schema is the built formula block, kept here so tests can reach its
        // ResultIndex counter.
        block = static_cast<TClassMultiElementEx_196A370*>(container.ChildSchema());
        // The window's initial values, named in the oracle, at the arguments
        // the inputs answer.
        const test::Inputs in;
        // The order of these values follows Inputs, so values[i] belongs to Inputs[i].
        const double values[InputCount] = {in.p,        in.d,           in.y,        in.t,
                                           in.material, in.pipeCorr,    in.fitCorr,  in.importance,
                                           in.working,  in.pipeFitting, in.capacity, in.load};
        for (std::size_t i = 0; i < InputCount; ++i)
            fields[Inputs[i].argument] = std::make_unique<Source>(Source::Real(values[i]));
        // The two readers are named after the Ru and Ry results and handed to WireFormulaBlockData
        // beside the input links.
        readRu.SetName(ResultName(ResultRu));
        readRy.SetName(ResultName(ResultRy));
        // Each input gets its field's link at index 0.
        WireFormulaBlockData(
            container, [&](TInput i) { return fields[Inputs[i].argument]->Link(0); }, readRu, readRy);
    }

    // One run; the five names as the results group would show them.
    std::vector<std::string> Run() {
        TData v;
        // One Work event on the container runs all five formulas in turn.
        FireEvent(MakeLink<&TELMultiElementEx::Work>(0, &container), v);
        std::vector<std::string> shown;
        for (std::size_t r = 0; r < ResultCount; ++r)
            shown.push_back(ToText(*NamedValue(ResultName(static_cast<TResult>(r)))));
        return shown;
    }

    DispatchScope dispatch;
    MessageBoxRecorder boxes;
    TELMultiElementEx container;
    TClassMultiElementEx_196A370* block = nullptr;
    std::map<int, std::unique_ptr<Source>> fields;
    TELGlobalVar readRu, readRy;
};

// The oracle's results for the window's initial values, as the results
// group shows them.
const std::vector<std::string> DefaultResults = [] {
    // The oracle is called with default inputs, and its numbers are formatted the same way as in
    // Run, so the two sets of text can be compared directly.
    std::vector<std::string> texts;
    for (double v : test::Results({})) texts.push_back(RealToText(v));
    return texts;
}();

TEST_F(FormulaBlock, TheDefaultsGiveTheFiveResultsEveryRun) {
    EXPECT_EQ(Run(), DefaultResults);
    // ResultIndex counts the results produced, so 5 means every formula ran.
    EXPECT_EQ(block->ResultIndex->CurrentCount(), 5);
    EXPECT_EQ(Run(), DefaultResults);
    EXPECT_EQ(block->ResultIndex->CurrentCount(), 5);  // counted from 0 again
    EXPECT_TRUE(boxes.boxes.empty());
    // Each field was read once per formula that names it.
    EXPECT_EQ(fields[12]->reads, 2);
    EXPECT_EQ(fields[3]->reads, 4);
}

TEST_F(FormulaBlock, AFailureShowsOneBoxAndLeavesItsNameAndTheLaterOnesEmpty) {
    // Each row zeroes one field, which makes one formula divide by zero. That formula's name and
    // every later name come back empty, while earlier ones keep their results: zeroing field 5
    // keeps only result 1.
    const struct {
        const char* name;
        int field;
        std::vector<std::string> expected;
    } rows[] = {
        {"capacity_0_fails_formula_5",
         12,
         {DefaultResults[0], DefaultResults[1], DefaultResults[2], DefaultResults[3], ""}},
        {"pipe_correction_0_fails_formula_1", 2, {"", "", "", "", ""}},
        {"fitting_correction_0_fails_formula_2", 5, {DefaultResults[0], "", "", "", ""}},
        {"importance_0_fails_formula_3", 8, {DefaultResults[0], DefaultResults[1], "", "", ""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts with a good run, so an empty name can only come from this row's failure
        // and not from a leftover of the previous row.
        EXPECT_EQ(Run(), DefaultResults);  // a good run first: nothing stale may stay
        boxes.boxes.clear();
        fields[row.field]->answer = test::Real(0);
        EXPECT_EQ(Run(), row.expected);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, Cp("Проверьте правильность исходных данных!"));
        EXPECT_EQ(boxes.boxes[0].caption, Cp("ОШИБКА!!!"));
        // A nonzero answer is put back so that the next row's opening run can match DefaultResults
        // again.
        fields[row.field]->answer = test::Real(row.field == 5 ? 1.4 : row.field == 8 ? 1 : 1);
        boxes.boxes.clear();
    }
}

// Pressure multiplies the numerator of formula 5 and also sits inside its denominator. Null counts
// as 0, giving 0 / (capacity*(Ry+0)), which shows "0" and raises no error box.
TEST_F(FormulaBlock, ANullFieldCountsAsZero) {
    fields[13]->answer = TData{};  // pressure field that does not pass its filter
    const auto shown = Run();
    EXPECT_EQ(shown[4], "0");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MultiElementEx, DataPointsReachTheOuterLinks) {
    DispatchScope on;
    // alive counts the Child objects that exist, so the test can see how many children the factory
    // built.
    static int alive = 0;
    struct Child : TSchema {
        explicit Child(platform::TWindow* = nullptr) : TSchema("Child") {
            ++alive;
            // The side element gets one work point, wired to reader, so that Work on the container
            // can be observed arriving inside the child.
            side = Make<TELEditMultiEx>("side");
            side->SetWorkCount(1);
            reader = Make<Recorder>("reader");
            side->OnWork(1) = reader->Link();
            side->Owner = this;
        }
        ~Child() override { --alive; }
        TELEditMultiEx* side;
        Recorder* reader;
    };
    Source two(Int(2));
    TELMultiElementEx kept;
    kept.SetDataCount(3);
    kept.DataLink(2) = two.Link(7);
    // MakeChild is given the member pointer to side, the element through which the container's
    // data and work points reach the child.
    kept.SetChildFactory([](platform::TWindow* p) { return MakeChild<Child>(p, &Child::side); });
    // Setting the factory builds the child at once: exactly one exists.
    EXPECT_EQ(alive, 1);
    TData d;
    // Data point 1 is the second one. It answers from the outer link wired at that slot and passes
    // the link's own index, 7.
    kept.Child()->Data(d, 1);  // Data2
    EXPECT_EQ(d.IntValue, 2);
    EXPECT_EQ(two.lastIndex, 7);
    kept.Child()->Data(d, 2);  // Data3, unwired
    // A data point with no outer link answers a Break record.
    EXPECT_EQ(d.Kind, dkBreak);
    TData v = Int(1);
    // Work on the container must reach the reader through the child's side element exactly once.
    FireEvent(MakeLink<&TELMultiElementEx::Work>(0, &kept), v);
    ASSERT_EQ(static_cast<Child*>(kept.ChildSchema())->reader->values.size(), 1u);
}

// The compiled block the batch companion runs gives what the block of
// elements gives: the same five texts and the same stop at the first
// failing formula, on random inputs with zeros, negatives, tiny and huge
// values among them.
TEST_F(FormulaBlock, TheCompiledBlockGivesWhatTheElementsGive) {
    TCompiledBlock compiled;
    // A fixed seed makes every round reproducible, so a failing round number can be replayed.
    test::Random next(20261213);
    // The edge values cover zero, a negative, tiny and huge magnitudes, and a value just past the
    // 32-bit signed range.
    const double edges[] = {0, -1, 1e-300, 1e300, 7e200, 1e-5, 0.5, 1.15, 343, 2147483648.0};
    int failed = 0;
    for (int round = 0; round < 5000; ++round) {
        for (std::size_t i = 0; i < InputCount; ++i) {
            const double v =
                next() % 4 == 0 ? edges[next() % std::size(edges)] : static_cast<double>(next() % 1000000) / 997.0;
            fields[Inputs[i].argument]->answer = test::Real(v);
            // Both implementations receive the same value for each input, in Inputs order.
            compiled.SetInput(i, v);
        }
        const std::vector<std::string> shown = Run();
        const TBlockResult r = compiled.Run();
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < ResultCount; ++k)
            texts.push_back(k < r.computed ? RealToText(r.values[k]) : std::string());
        ASSERT_EQ(texts, shown) << "round " << round;
        // One box must be shown exactly when the compiled run reports a failure.
        ASSERT_EQ(boxes.boxes.size(), r.Failed() ? 1u : 0u) << "round " << round;
        failed += r.Failed() ? 1 : 0;
        boxes.boxes.clear();
    }
    // More than 100 failing rounds out of 5000 show that the stop point was actually compared, not
    // just the happy path.
    EXPECT_GT(failed, 100);  // the stop was compared too, not only results
}

}  // namespace
}  // namespace elvix
