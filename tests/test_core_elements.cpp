// The elements without a window: fan-out, channel router, container pair.
#include "elements/elHub.h"
#include "elements/elIndexToChanel.h"
#include "elements/elMultiElement.h"
#include "elements/elMultiElementEx.h"
#include "expr/elMathParse.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <string>
#include <vector>

namespace elvix {
namespace {

using test::DispatchScope;
using test::Int;
using test::Recorder;

// Shared log written by every Scribbler; the Hub test clears it before use.
std::vector<std::string> order;

// Records its name, then writes into the record it was given.
class Scribbler : public TElement {
public:
    explicit Scribbler(std::string n) : name(std::move(n)) {}
    std::string name;
    TEventLink next;
    // Logs its name and value, then fires a nested chain with a null record, then overwrites its
    // own record with 99. If the hub passed one record to all outputs, a later output would log
    // 99.
    void Receive(TData& value, std::uint16_t) {
        order.push_back(name + ":" + std::to_string(value.IntValue));
        test::FireNullRecord(next);  // a nested chain, which must finish first
        SetInteger(value, 99);
    }
};

// Fans one value out to outputs 0 and 2, with a nested chain hanging off the first.
TEST(Hub, FiresEveryOutputInOrderWithItsOwnCopy) {
    DispatchScope on;
    order.clear();
    TELHub hub;
    hub.SetOutCount(3);
    Scribbler a("a"), nested("nested"), c("c");
    a.next = MakeLink<&Scribbler::Receive>(0, &nested);
    hub.Out(0) = MakeLink<&Scribbler::Receive>(0, &a);
    hub.Out(2) = MakeLink<&Scribbler::Receive>(0, &c);  // output 1 unwired
    TData v = Int(5);
    hub.Distribute(v, 0);
    // The nested entry before "c" shows that a nested chain finishes before the next output fires,
    // and "c:5" shows that each output received its own copy.
    EXPECT_EQ(order, (std::vector<std::string>{"a:5", "nested:0", "c:5"}));
    EXPECT_EQ(v.IntValue, 5);  // the incoming value is left unchanged
    hub.SetOutCount(1000);
    // The output count is capped at 255.
    EXPECT_EQ(hub.OutCount(), 255);
}

// A link to a point an element does not have is a wiring fault: a clear
// failure that names the point and its range, never a write past the end.
TEST(IndexedPoints, AWrongIndexFailsWithTheNameAndTheRange) {
    // Indexing bases differ between elements: Out and Channel count from 0, while OnWork and
    // DataLink count from 1 (OnWork(0) fails, and DataLink(14) exists with 14 data points).
    TELHub hub;
    hub.SetOutCount(4);
    TELIndexToChanel router;
    router.SetChannelCount(2);
    TELEditMulti side;
    side.SetWorkCount(1);
    TELMultiElementEx block;
    block.SetDataCount(14);
    TELMathParse parser;
    parser.SetArgCount(15);
    const struct {
        const char* name;
        std::function<TEventLink&()> point;
        std::string message;  // empty: the point exists
    } rows[] = {
        {"last_hub_output", [&]() -> TEventLink& { return hub.Out(3); }, ""},
        {"one_hub_output_too_many", [&]() -> TEventLink& { return hub.Out(4); },
         "wiring fault: TELHub::Out(4) does not exist; the element has TELHub::Out(0) to TELHub::Out(3)"},
        {"negative_channel", [&]() -> TEventLink& { return router.Channel(-1); },
         "TELIndexToChanel::Channel(-1) does not exist; the element has TELIndexToChanel::Channel(0) to "
         "TELIndexToChanel::Channel(1)"},
        {"work_zero", [&]() -> TEventLink& { return side.OnWork(0); }, "TELEditMulti::OnWork(0) does not exist"},
        {"work_one", [&]() -> TEventLink& { return side.OnWork(1); }, ""},
        {"data_fourteen", [&]() -> TEventLink& { return block.DataLink(14); }, ""},
        {"data_fifteen", [&]() -> TEventLink& { return block.DataLink(15); },
         "TELMultiElementEx::DataLink(15) does not exist; the element has TELMultiElementEx::DataLink(1) to "
         "TELMultiElementEx::DataLink(14)"},
        {"argument_sixteen", [&]() -> TEventLink& { return parser.Arg(16); }, "TELMathParse::Arg(16) does not exist"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.message.empty()) {
            EXPECT_NO_THROW(row.point());
            continue;
        }
        // A row with a message must throw std::out_of_range whose text contains that message.
        try {
            row.point();
            ADD_FAILURE() << "no failure";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
    TELHub none;
    // An element with no outputs rejects even index 0.
    EXPECT_THROW(none.Out(0), std::out_of_range);
}

// The index is the chain's first value: null counts as 0, text "2" is parsed to 2, and 3 or -1 lie
// outside the three channels and fire nothing.
TEST(IndexToChanel, RoutesByTheFirstValueOfTheChain) {
    DispatchScope on;
    TELIndexToChanel router;
    router.SetChannelCount(3);
    Recorder channels[3];
    for (int i = 0; i < 3; ++i) router.Channel(i) = channels[i].Link(static_cast<std::uint16_t>(i));
    const struct {
        const char* name;
        TData value;
        int channel;  // -1: nothing fires
    } rows[] = {{"integer_1", Int(1), 1},
                {"null", TData{}, 0},
                {"integer_3", Int(3), -1},
                {"minus_1", Int(-1), -1},
                {"text_2", test::Text("2"), 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (auto& r : channels) r.values.clear();
        TData v = row.value;
        FireEvent(MakeLink<&TELIndexToChanel::Route>(0, &router), v);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(channels[i].values.size(), i == row.channel ? 1u : 0u);
            if (i == row.channel) {
                // The chain has no second value, so the chosen channel receives a null record.
                EXPECT_EQ(channels[i].values[0].Kind, dkNULL);
            }
        }
    }
}

TEST(IndexToChanel, DataPointsAndDefaultDecide) {
    DispatchScope on;
    TELIndexToChanel router;
    router.SetChannelCount(2);
    Recorder out;
    router.Channel(1) = out.Link();
    test::Source index(Int(1));
    // With IndexSource wired, the index comes from the source (1) and not from the fired value
    // (0), and DefaultValue is passed on because the chain has no second value.
    router.IndexSource = index.Link();
    router.DefaultValue = test::Text("dflt");
    TData v = Int(0);
    FireEvent(MakeLink<&TELIndexToChanel::Route>(0, &router), v);
    ASSERT_EQ(out.values.size(), 1u);
    EXPECT_EQ(out.values[0].Text, "dflt");
    // The second value of a chain is what is passed on.
    TELIndexToChanel plain;
    plain.SetChannelCount(2);
    plain.Channel(1) = out.Link();
    TData payload = test::Text("payload");
    TData chain = Int(1);
    // A two-value chain: the first value selects channel 1 and the second is what the channel
    // receives.
    chain.Next = &payload;
    FireEvent(MakeLink<&TELIndexToChanel::Route>(0, &plain), chain);
    ASSERT_EQ(out.values.size(), 2u);
    EXPECT_EQ(out.values[1].Text, "payload");
}

// A child schema: its TELEditMulti's OnWork1 leads to a recorder that
// writes an answer into the record.
class ChildSchema : public TSchema {
public:
    static int alive;
    // Counts live instances in alive, so a test can tell when a host has destroyed its child;
    // side's OnWork(1) leads to the recorder.
    explicit ChildSchema(platform::TWindow* = nullptr) : TSchema("Child") {
        ++alive;
        side = Make<TELEditMulti>("side");
        side->SetWorkCount(1);
        side->Owner = this;
        sink = Make<Recorder>("sink");
        side->OnWork(1) = sink->Link();
    }
    ~ChildSchema() override { --alive; }
    TELEditMulti* side;
    Recorder* sink;
};
int ChildSchema::alive = 0;

// The factory builds the child at once: alive is 1 before any event. Work(0) reaches the child's
// OnWork(1), and Work(1) reaches an output the child left unwired.
TEST(MultiElement, BuildsAtOnceAndOwnsTheChild) {
    DispatchScope on;
    {
        TELMultiElement host;
        host.SetChildFactory([](platform::TWindow* p) { return MakeChild<ChildSchema>(p, &ChildSchema::side); });
        EXPECT_EQ(ChildSchema::alive, 1);
        EXPECT_EQ(host.Child()->Container, &host);
        TData v = Int(4);
        FireEvent(MakeLink<&TELMultiElement::Work>(0, &host), v);
        auto* child = static_cast<ChildSchema*>(host.ChildSchema());
        ASSERT_EQ(child->sink->values.size(), 1u);
        EXPECT_EQ(child->sink->values[0].IntValue, 4);
        // Work2 has no output in the child: nothing happens.
        FireEvent(MakeLink<&TELMultiElement::Work>(1, &host), v);
        EXPECT_EQ(child->sink->values.size(), 1u);
    }
    // Leaving the scope destroys the host, and with it the child.
    EXPECT_EQ(ChildSchema::alive, 0);
}

// A child whose building queues a start handler.
class StartingChild : public TSchema {
public:
    static int started;
    explicit StartingChild(platform::TWindow* = nullptr) : TSchema("Child") {
        side = Make<TELEditMulti>("side");
        side->Owner = this;
        // The handler only counts its runs, so the test can see when the queued start handlers
        // fire.
        AddStartupHandler([](TElement*) { ++started; }, side);
    }
    TELEditMulti* side;
};
int StartingChild::started = 0;

TEST(MultiElement, AChildBuiltAfterTheStartRunsItsStartHandlersAtOnce) {
    DispatchScope on;
    StartingChild::started = 0;
    TELMultiElement before;
    before.SetChildFactory([](platform::TWindow* p) { return MakeChild<StartingChild>(p, &StartingChild::side); });
    // Before RunStartupHandlers the handler stays queued; once SchemaStarted is set, a child built
    // later runs its handler during SetChildFactory itself.
    EXPECT_EQ(StartingChild::started, 0);  // waits for the program's start
    RunStartupHandlers();
    EXPECT_EQ(StartingChild::started, 1);
    TELMultiElement after;
    after.SetChildFactory([](platform::TWindow* p) { return MakeChild<StartingChild>(p, &StartingChild::side); });
    EXPECT_EQ(StartingChild::started, 2);
    EXPECT_TRUE(SchemaStarted);
}

}  // namespace
}  // namespace elvix
