/*
 * Carries events between elements. A link pairs a handler with a target and an index. Fire follows
 * forward requests in a loop: a handler marks the value with ForwardFlag and a ForwardLink instead
 * of calling the next element, which keeps the stack flat. The readers take a value from a linked
 * data point, else from a default, else from the head of the event value's chain. Global switches
 * derive dispatchState. The startup queue, drained by RunStartupHandlers, sets SchemaStarted, and
 * ResetDispatchState clears both again.
 */
#include "values/Share.h"

#include <stdexcept>

#include "values/Convert.h"
#include "values/Trace.h"

#include <utility>
#include <vector>

namespace elvix {

namespace {

// A queued startup call: the handler and the element it is called with.
struct StartupEntry {
    TStartupHandler handler;
    TElement* element;
};
std::vector<StartupEntry>& StartupQueue() {
    static std::vector<StartupEntry> queue;
    return queue;
}

// Consumes one value of the event value's chain: the next value takes its
// place, or it becomes NULL when the chain is used up.
void ConsumeEventValue(TData& eventValue) {
    // A NULL value ends the chain even when Next is set. Example: for the chain 1→2, one call
    // leaves 2, carrying 2's own Next, and the next call leaves NULL.
    if (eventValue.BaseKind() == dkNULL) eventValue.Next = nullptr;
    if (eventValue.Next != nullptr) {
        TData next = *eventValue.Next;  // copy first: Next may alias parts of eventValue
        eventValue = std::move(next);
    } else {
        eventValue.Kind = dkNULL;
    }
}

}  // namespace

bool SchemaStarted = false;

TEventLink MakeLink(std::uint16_t index, THandler handler, TElement* target) {
    TEventLink link;
    link.Handler = handler;
    link.Target = target;
    link.Index = index;
    return link;
}

TFontRec MakeFont(const std::string& faceName, std::uint8_t pointSize, std::uint8_t styleBits, std::uint32_t textColor,
                  std::uint8_t charSet) {
    TFontRec f;
    f.FaceName = faceName;
    f.PointSize = pointSize;
    f.StyleBits = styleBits;
    f.TextColor = textColor;
    f.CharSet = charSet;
    return f;
}

// Only the Integer 0 is false here. A Real 0.0, a String or a NULL value all count as non-zero.
bool IsNonZero(const TData& v) { return !(v.BaseKind() == dkInteger && v.IntValue == 0); }

namespace {

// Tail forwarding runs as a loop, so a long chain of forwarding elements
// does not nest. A handler that switches dispatch off ends the chain. The
// traced form writes a line for each link and indents what it calls.
template <bool Traced>
void Fire(const TEventLink& link, TData& value) {
    const TEventLink* current = &link;
    // The dispatch state is checked again before every link, so a handler that switches dispatch
    // off stops the chain at once.
    while (current != nullptr && current->IsSet() && detail::dispatchState != detail::DispatchOff) {
        if constexpr (Traced) {
            detail::TraceLine("", *current);
            detail::TTraceDepth deeper;
            current->Handler(current->Target, value, current->Index);
        } else {
            current->Handler(current->Target, value, current->Index);
        }
        // The flag is cleared before the next link runs. Otherwise a next handler that does not
        // forward would still look as if it did, and the loop would never end.
        if ((value.Kind & ForwardFlag) == 0) return;
        value.Kind &= static_cast<std::uint8_t>(~ForwardFlag);
        // ForwardLink points at a link owned elsewhere, set by ForwardTo, and must still exist
        // when it is followed here.
        current = value.ForwardLink;
    }
}

}  // namespace

void FireEvent(const TEventLink& link, TData& value) {
    // With DispatchOff neither branch runs, so events are dropped.
    if (detail::dispatchState == detail::Dispatching) return Fire<false>(link, value);
    if (detail::dispatchState == detail::DispatchingTraced) Fire<true>(link, value);
}

// This acts only while tracing and when the link is set.
void detail::ReadOtherwise(const TEventLink& link, TData& value) {
    if (dispatchState != DispatchingTraced || !link.IsSet()) return;
    TraceLine("read ", link);
    TTraceDepth deeper;
    link.Handler(link.Target, value, link.Index);
}

namespace {
bool dispatchOn = false;
bool traceOn = false;
}  // namespace

// dispatchOn and traceOn are kept on their own so that DisableDispatch followed by EnableDispatch
// restores the trace setting. Example: (true, false) gives Dispatching, and (false, true) gives
// DispatchOff.
void detail::SetDispatchSwitches(bool dispatch, bool trace) {
    dispatchOn = dispatch;
    traceOn = trace;
    dispatchState = !dispatch ? DispatchOff : trace ? DispatchingTraced : Dispatching;
}

void FireInteger(const TEventLink& link, std::int32_t n) {
    TData v;
    SetInteger(v, n);
    FireEvent(link, v);
}

// The handler gets a copy, so its changes, forward marking included, never reach `source`.
void FireCopy(const TEventLink& link, const TData& source) {
    TData v = source;
    FireEvent(link, v);
}

void ForwardTo(TData& value, const TEventLink& link) {
    value.Kind |= ForwardFlag;
    value.ForwardLink = &link;
}

void ForwardNull(TData& value, const TEventLink& link) {
    SetNull(value);
    ForwardTo(value, link);
}

void ForwardInteger(TData& value, const TEventLink& link, std::int32_t n) {
    SetInteger(value, n);
    ForwardTo(value, link);
}

void ForwardReal(TData& value, const TEventLink& link, double x) {
    SetReal(value, x);
    ForwardTo(value, link);
}

void ForwardCopy(TData& value, const TEventLink& link, const TData& source) {
    // The self-check lets a handler forward the very value it received.
    if (&value != &source) value = source;
    ForwardTo(value, link);
}

// A data point answering Break counts as no answer. Next is cleared so the caller receives one
// value, not a chain. Example: with an unset link, no default and the event chain 5→7, out is 5
// and the event value becomes 7.
void ReadValue(TData& eventValue, const TEventLink& link, const TData* defaultValue, TData& out) {
    if (link.IsSet()) {
        TData answer;
        ReadDataPoint(link, answer);
        answer.Next = nullptr;
        if (answer.BaseKind() != dkBreak) {
            out = std::move(answer);
            return;
        }
    }
    if (defaultValue != nullptr && defaultValue->BaseKind() != dkNULL) {
        out = *defaultValue;
        return;
    }
    TData taken = eventValue;
    taken.Next = nullptr;
    ConsumeEventValue(eventValue);
    out = std::move(taken);
}

std::string ReadText(TData& eventValue, const TEventLink& link, const std::string& defaultText) {
    if (link.IsSet()) {
        TData answer;
        ReadDataPoint(link, answer);
        if (answer.BaseKind() != dkBreak) return ToText(answer);
    }
    // A non-empty default wins, so an empty default falls through to the event value. A NULL event
    // value is not consumed and gives the default text.
    if (!defaultText.empty() || eventValue.BaseKind() == dkNULL) return defaultText;
    std::string result = ToText(eventValue);
    ConsumeEventValue(eventValue);
    return result;
}

std::int32_t ReadInteger(TData& eventValue, const TEventLink& link, std::int32_t defaultValue) {
    if (link.IsSet()) {
        TData answer;
        ReadDataPoint(link, answer);
        if (answer.BaseKind() != dkBreak) return ToInteger(answer);
    }
    // A default of 0 counts as no default, so in that case the event value is taken and consumed.
    if (defaultValue != 0 || eventValue.BaseKind() == dkNULL) return defaultValue;
    std::int32_t result = ToInteger(eventValue);
    ConsumeEventValue(eventValue);
    return result;
}

void ReadWithArgument(TData& value, const TEventLink& link) {
    if (link.IsSet()) {
        ReadDataPoint(link, value);
    } else {
        // An unset link answers Break, the kind the readers treat as no answer.
        value.Kind = dkBreak;
    }
}

void EnableDispatch() { detail::SetDispatchSwitches(true, traceOn); }
void DisableDispatch() { detail::SetDispatchSwitches(false, traceOn); }
bool DispatchEnabled() { return dispatchOn; }

void AddStartupHandler(TStartupHandler handler, TElement* element) { StartupQueue().push_back({handler, element}); }

void RunStartupHandlers() {
    auto& queue = StartupQueue();
    // The length is checked before every call: handlers queued while the
    // queue runs are run in the same pass. Entries are copied out because
    // the vector may grow underneath.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        StartupEntry entry = queue[i];
        if (entry.handler != nullptr) entry.handler(entry.element);
    }
    // The queue is cleared only after the whole pass, and only then is SchemaStarted set.
    queue.clear();
    SchemaStarted = true;
}

// The trace switch survives a reset; dispatch goes off, the queue empties and SchemaStarted is
// cleared.
void ResetDispatchState() {
    detail::SetDispatchSwitches(false, traceOn);
    StartupQueue().clear();
    SchemaStarted = false;
}

TEventLink& IndexedPoint(std::vector<TEventLink>& points, long index, long first, const char* point) {
    const long count = static_cast<long>(points.size());
    // Indices count from `first`. Example: with first = 1 and three points, 1 to 3 are valid, and
    // 4 throws "X(4) does not exist; the element has X(1) to X(3)". With no points the message
    // says the element has none.
    if (index < first || index >= first + count) {
        const std::string name(point);
        throw std::out_of_range("wiring fault: " + name + "(" + std::to_string(index) + ") does not exist; " +
                                (count == 0 ? "the element has no " + name + " points"
                                            : "the element has " + name + "(" + std::to_string(first) + ") to " + name +
                                                  "(" + std::to_string(first + count - 1) + ")"));
    }
    return points[static_cast<std::size_t>(index - first)];
}

}  // namespace elvix
