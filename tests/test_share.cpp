/*
 * Exercises the dispatch layer through small elements whose handlers record what they did: firing
 * through links, forwarding chains, switching dispatch off, the readers that fall back from a link
 * to a default to the event's chained value, value setters and tests, font records, startup
 * handlers and the handle registry for arrays and matrices. Most tests open a DispatchScope so
 * that events are delivered. One test calls ResetDispatchState instead and expects nothing to be
 * delivered after it. Each test checks both the order of the calls and the state left in the
 * shared TData record.
 */
#include "support/Fixtures.h"
#include "values/Handles.h"
#include "values/Share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace elvix {
namespace {

using test::DispatchScope;
using test::Int;
using test::Recorder;
using test::Source;
using test::Text;

// Forwards the value to `next` after appending its name to the record's
// text, and logs when its handler starts and ends.
class Forwarder : public TElement {
public:
    // The log is held by reference, so the vector must outlive every Forwarder that writes to it.
    Forwarder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // ForwardTo only marks the record for the next link; the test below shows that the next
    // handler starts after this one has logged "out".
    void Handle(TData& value, std::uint16_t) {
        log_.push_back(name_ + " in");
        value.Text += name_;
        ForwardTo(value, next);
        log_.push_back(name_ + " out");
    }
    // A default-constructed link is unset and ends the chain.
    TEventLink next;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Firing an unset link reaches no handler, so the record keeps kind integer and value 7.
TEST(Dispatch, UnsetLinkLeavesTheValueAlone) {
    DispatchScope on;
    TData v = Int(7);
    FireEvent(TEventLink{}, v);
    EXPECT_EQ(v.Kind, dkInteger);
    EXPECT_EQ(v.IntValue, 7);
}

// The log is in/out pairs, not nested ins: FireEvent itself runs each forward after the previous
// handler has returned.
TEST(Dispatch, ForwardingRunsAsALoopNotNested) {
    DispatchScope on;
    std::vector<std::string> log;
    Forwarder a("A", log), b("B", log), c("C", log);
    a.next = MakeLink<&Forwarder::Handle>(0, &b);
    b.next = MakeLink<&Forwarder::Handle>(0, &c);
    TData v = Text("");
    FireEvent(MakeLink<&Forwarder::Handle>(0, &a), v);
    EXPECT_EQ(log, (std::vector<std::string>{"A in", "A out", "B in", "B out", "C in", "C out"}));
    // All three worked on the caller's record; the last forward went to an
    // unset link, so the flag is gone and the value stays with the caller.
    EXPECT_EQ(v.Text, "ABC");
    EXPECT_EQ(v.Kind, dkString);
}

// ForwardReal stores the real, ORs ForwardFlag into Kind, keeps the address of the target link and
// drops the chained value; ForwardCopy takes its kind and payload from another record.
TEST(Dispatch, ForwardVariantsSetTheValueAndTheLink) {
    DispatchScope on;
    Recorder r;
    TEventLink target = r.Link(3);
    TData chained = Int(9);
    TData v = Text("x");
    // The chain is set here so that the null Next checked below shows ForwardReal clears it.
    v.Next = &chained;

    ForwardReal(v, target, 2.5);
    EXPECT_EQ(v.Kind, dkReal | ForwardFlag);
    EXPECT_EQ(v.ForwardLink, &target);
    EXPECT_EQ(v.Next, nullptr);

    ForwardCopy(v, target, chained);
    EXPECT_EQ(v.Kind, dkInteger | ForwardFlag);
    EXPECT_EQ(v.IntValue, 9);
}

// Switches dispatch off in the middle of a forwarding chain, as the main
// window's close does.
class Closer : public TElement {
public:
    TEventLink next;
    // Forwarding first and then disabling dispatch must stop the pending forward: the test expects
    // the next element never to receive it.
    void Handle(TData& value, std::uint16_t) {
        ForwardTo(value, next);
        DisableDispatch();
    }
};

TEST(Dispatch, NothingRunsAfterDispatchIsSwitchedOff) {
    DispatchScope on;
    Closer closer;
    Recorder after;
    closer.next = after.Link();
    test::FireNullRecord(MakeLink<&Closer::Handle>(0, &closer));
    EXPECT_TRUE(after.values.empty());
    EXPECT_FALSE(DispatchEnabled());
}

// Each helper builds its own record, and the link's index (1, then 3) reaches the handler
// unchanged.
TEST(Dispatch, FireHelpersUseTheirOwnRecord) {
    DispatchScope on;
    Recorder r;
    FireInteger(r.Link(1), -4);
    const TData src = Int(5);
    FireCopy(r.Link(3), src);
    ASSERT_EQ(r.values.size(), 2u);
    EXPECT_EQ(r.values[0].IntValue, -4);
    EXPECT_EQ(r.values[1].IntValue, 5);
    EXPECT_EQ(r.indexes, (std::vector<std::uint16_t>{1, 3}));
}

TEST(Dispatch, NothingReachesAnElementWhileDispatchIsOff) {
    // Without a DispatchScope, dispatch stays off after this reset, which the empty recorder
    // confirms.
    ResetDispatchState();
    Recorder r;
    FireInteger(r.Link(), 1);
    EXPECT_TRUE(r.values.empty());

    Source s(Int(5));
    TData def = Int(42);
    TData event = Int(3);
    TData out = Int(1);
    // With dispatch off, a linked read gives a fresh NULL without asking the source, and the event
    // value 3 stays unconsumed.
    ReadValue(event, s.Link(), &def, out);
    EXPECT_EQ(out.Kind, dkNULL);  // linked: a fresh NULL, not the default
    EXPECT_EQ(s.reads, 0);
    EXPECT_EQ(event.IntValue, 3);
}

// With an unset link and an empty default, each read takes the event value and steps to Next: "a",
// then "b", then "" once the chain is used up, leaving Kind NULL.
TEST(Readers, ReadTextConsumesAChainedEventValue) {
    DispatchScope on;
    TData b = Text("b");
    TData event = Text("a");
    event.Next = &b;
    EXPECT_EQ(ReadText(event, TEventLink{}, ""), "a");
    EXPECT_EQ(ReadText(event, TEventLink{}, ""), "b");
    EXPECT_EQ(ReadText(event, TEventLink{}, ""), "");
    EXPECT_EQ(event.Kind, dkNULL);
}

// A non-empty text default or a non-zero integer default answers without touching the event value;
// a default of 0 takes the event's 7 and consumes it.
TEST(Readers, DefaultsDecideWhetherTheEventValueIsConsumed) {
    DispatchScope on;
    TData event = Int(7);
    EXPECT_EQ(ReadText(event, TEventLink{}, "dflt"), "dflt");
    EXPECT_EQ(event.Kind, dkInteger);  // a non-empty default never consumes
    EXPECT_EQ(ReadInteger(event, TEventLink{}, 5), 5);
    EXPECT_EQ(event.Kind, dkInteger);
    EXPECT_EQ(ReadInteger(event, TEventLink{}, 0), 7);  // default 0 does
    EXPECT_EQ(event.Kind, dkNULL);
    EXPECT_EQ(ReadInteger(event, TEventLink{}, 0), 0);
}

// The order is link, then default, then event value; a source answering Break counts as no link.
TEST(Readers, ReadValueFallsBackFromLinkToDefaultToEventValue) {
    DispatchScope on;
    Source linked(Int(11));
    TData breaker;
    breaker.Kind = dkBreak;
    Source silent(breaker);
    TData def = Text("d");
    TData second = Int(2);
    TData event = Int(1);
    event.Next = &second;
    TData out;

    ReadValue(event, linked.Link(), &def, out);
    EXPECT_EQ(out.IntValue, 11);
    ReadValue(event, silent.Link(), &def, out);  // Break counts as unlinked
    EXPECT_EQ(out.Text, "d");
    EXPECT_EQ(event.IntValue, 1);
    // With no default, the head value 1 is copied out with its Next cleared, and the event moves
    // on to 2.
    ReadValue(event, silent.Link(), nullptr, out);
    EXPECT_EQ(out.IntValue, 1);
    EXPECT_EQ(out.Next, nullptr);
    EXPECT_EQ(event.IntValue, 2);
    ReadValue(event, TEventLink{}, nullptr, out);
    EXPECT_EQ(out.IntValue, 2);
    EXPECT_EQ(event.Kind, dkNULL);
}

// A linked real 2.5 reads as the text "2.5" and as the integer 2, and the non-empty defaults are
// not used.
TEST(Readers, LinkedTextAndIntegerReadsConvert) {
    DispatchScope on;
    TData r;
    SetReal(r, 2.5);
    Source s(r);
    TData event;
    EXPECT_EQ(ReadText(event, s.Link(), "x"), "2.5");
    EXPECT_EQ(ReadInteger(event, s.Link(), 9), 2);
}

// The argument record goes to the source along with the link's index 4, and the same record then
// holds the answer 8; an unset link leaves it as Break.
TEST(Readers, ReadWithArgumentPassesTheArgumentIn) {
    DispatchScope on;
    Source s(Int(8));
    TData v = Text("arg");
    ReadWithArgument(v, s.Link(4));
    EXPECT_EQ(s.seen.Text, "arg");
    EXPECT_EQ(s.lastIndex, 4);
    EXPECT_EQ(v.IntValue, 8);
    ReadWithArgument(v, TEventLink{});
    EXPECT_EQ(v.Kind, dkBreak);
}

// SetNull changes only Kind and Next; the text and integer payloads stay as they were.
TEST(Values, SettersAndTests) {
    TData chained;
    TData v = Text("keep");
    v.IntValue = 3;
    v.Next = &chained;
    SetNull(v);
    EXPECT_EQ(v.Kind, dkNULL);
    EXPECT_EQ(v.Text, "keep");  // payloads untouched
    EXPECT_EQ(v.IntValue, 3);
    EXPECT_EQ(v.Next, nullptr);

    struct Row {
        TData value;
        bool nonZero;
    };
    TData realZero;
    SetReal(realZero, 0.0);
    // Of these rows, only integer 0 counts as zero; NULL, -1, real 0.0 and empty text all count as
    // non-zero.
    const Row rows[] = {{TData{}, true}, {Int(0), false}, {Int(-1), true}, {realZero, true}, {Text(""), true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int{row.value.Kind});
        EXPECT_EQ(IsNonZero(row.value), row.nonZero);
    }
}

// fsBold|fsItalic gives style bits 3, and 0x000000FF equals MakeRGB(255,0,0). The pixel heights
// are negated and rounded: 8*96/72 = 10.67 gives -11, and 10*120/72 = 16.67 gives -17.
TEST(Values, KindNamesAndRecords) {
    const TFontRec f = MakeFont("MS Sans Serif", 8, fsBold | fsItalic, 0x000000FF, 204);
    EXPECT_EQ(f.FaceName, "MS Sans Serif");
    EXPECT_EQ(f.PointSize, 8);
    EXPECT_EQ(f.StyleBits, 3);
    EXPECT_EQ(f.TextColor, MakeRGB(255, 0, 0));
    EXPECT_EQ(f.CharSet, 204);
    EXPECT_EQ(FontPixelHeight(8, 96), -11);
    EXPECT_EQ(FontPixelHeight(10, 120), -17);
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(0x00FFFFFF));
}

// This log is shared by every Starter and cleared by the test before each run.
std::vector<std::string> startupLog;
class Starter : public TElement {
public:
    Starter(std::string n, bool queue) : name(std::move(n)), queueAnother(queue) {}
    std::string name;
    bool queueAnother;
    // Start is a plain function taking the element; when queueAnother is set, it queues the
    // function-local static "late" while the run is in progress.
    static void Start(TElement* e) {
        auto* self = static_cast<Starter*>(e);
        startupLog.push_back(self->name);
        if (self->queueAnother) {
            static Starter late("late", false);
            AddStartupHandler(&Starter::Start, &late);
        }
    }
};

// The run also handles "late", which was queued during it, after "second"; a second run finds the
// queue empty and adds nothing.
TEST(Startup, HandlersRunInOrderIncludingOnesQueuedDuringTheRun) {
    DispatchScope on;
    startupLog.clear();
    Starter first("first", true), second("second", false);
    AddStartupHandler(&Starter::Start, &first);
    AddStartupHandler(&Starter::Start, &second);
    EXPECT_FALSE(SchemaStarted);
    RunStartupHandlers();
    EXPECT_EQ(startupLog, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_TRUE(SchemaStarted);
    RunStartupHandlers();  // the queue was emptied
    EXPECT_EQ(startupLog.size(), 3u);
}

// Only real indexes from 0 to 2 inclusive are accepted, answering ten times the index; any other
// index returns false.
class TestArray : public IArrayObject {
public:
    bool ReadItem(const TData& index, TData& result) override {
        if (index.Kind != dkReal || index.RealValue < 0 || index.RealValue > 2) return false;
        SetReal(result, 10 * index.RealValue);
        return true;
    }
};

// Only row 1 gets an integer, 10*i+j, so (1,2) gives 12; other rows return the record as
// default-constructed.
class TestMatrix : public IMatrixObject {
public:
    TData ReadCell(std::int32_t i, std::int32_t j) override {
        TData d;
        if (i == 1) SetInteger(d, 10 * i + j);
        return d;
    }
};

// A registered handle travels in IntValue. Each reader checks both the record's kind and the kind
// of object registered, and after UnregisterHandle both readers give null.
TEST(Handles, ArraysAndMatricesAreFoundThroughTheirHandles) {
    DispatchScope on;
    TestArray array;
    TestMatrix matrix;
    TData a;
    a.Kind = dkArray;
    a.IntValue = RegisterArray(&array);
    TData m;
    m.Kind = dkMatrix;
    m.IntValue = RegisterMatrix(&matrix);
    Source arraySource(a), matrixSource(m);

    EXPECT_EQ(ReadArray(arraySource.Link()), &array);
    EXPECT_EQ(ReadMatrix(matrixSource.Link()), &matrix);
    EXPECT_EQ(ReadMatrix(arraySource.Link()), nullptr);  // wrong kind
    EXPECT_EQ(ReadArray(matrixSource.Link()), nullptr);  // handle of a matrix
    EXPECT_EQ(ReadArray(TEventLink{}), nullptr);

    UnregisterHandle(a.IntValue);
    UnregisterHandle(m.IntValue);
    EXPECT_EQ(ReadArray(arraySource.Link()), nullptr);
    EXPECT_EQ(ReadMatrix(matrixSource.Link()), nullptr);
}

}  // namespace
}  // namespace elvix
