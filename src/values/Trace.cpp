/*
 * Keeps three process-wide tables and turns one link into one trace line. The tables are element
 * names by element pointer, compiler signatures by handler, and the sink. TraceLine finds the
 * source point by asking each named element's NamePoints, with a TPointList, whether it holds the
 * link's address. It takes the target's name from the element table and the routine's name from
 * the tail of its compiler signature. It indents by a depth that TTraceDepth raises and lowers
 * around nested calls. StartTrace and StopTrace set the sink and the dispatch switch together.
 */
#include "values/Trace.h"

#include <cstring>
#include <unordered_map>
#include <utility>

namespace elvix {

namespace {

struct TElementName {
    const char* schema;
    const char* name;
};

// Built on first use, so the table already exists when NameHandler is called during other files'
// static initialisation, before main.
std::unordered_map<const TElement*, TElementName>& ElementNames() {
    static std::unordered_map<const TElement*, TElementName> names;
    return names;
}

std::unordered_map<THandler, const char*>& HandlerSignatures() {
    static std::unordered_map<THandler, const char*> signatures;
    return signatures;
}

TTraceSink& Sink() {
    static TTraceSink sink;
    return sink;
}

// Nesting level of the fire or read being traced; each level is two spaces of indent, and
// StartTrace resets it to 0.
int depth = 0;

// "…[with auto Method = &elvix::TELHub::Distribute]" (g++) or
// "…[Method = &elvix::TELHub::Distribute]" (clang): the last name.
std::string RoutineName(THandler handler) {
    // A handler never passed to NameHandler is shown as "?". Example: "…[with auto Method =
    // &elvix::TELHub::Distribute]" becomes "&elvix::TELHub::Distribute]" after "Method = ", then
    // "&elvix::TELHub::Distribute" at the first ']' or ';', then "Distribute" after the last "::".
    const auto found = HandlerSignatures().find(handler);
    if (found == HandlerSignatures().end()) return "?";
    std::string s = found->second;
    const std::size_t at = s.rfind("Method = ");
    if (at == std::string::npos) return "?";
    s = s.substr(at + std::strlen("Method = "));
    s = s.substr(0, s.find_first_of("];"));
    const std::size_t last = s.rfind("::");
    return last == std::string::npos ? s : s.substr(last + 2);
}

// The element that holds `link` among its points, with the point's name.
std::string PointName(const TEventLink& link, const char** schema) {
    // A linear scan: every named element's NamePoints runs until one claims the link, so each line
    // costs time in proportion to the number of elements. That is paid only while a trace is
    // written.
    for (const auto& [element, name] : ElementNames()) {
        // A fresh list for each element, so a match can only come from the element that holds the
        // link.
        TPointList points(&link);
        element->NamePoints(points);
        if (points.Found()) {
            *schema = name.schema;
            return std::string(name.name) + "." + points.Name();
        }
    }
    *schema = nullptr;
    return "?";
}

}  // namespace

void TPointList::Add(const TEventLink& point, const char* name) {
    // Matched by address, not by content, so two equal links in different points are told apart.
    if (&point != wanted_) return;
    name_ = name;
    indexed_ = false;
}

void TPointList::Add(const std::vector<TEventLink>& points, const char* name, long first) {
    // Only a link lying inside this vector's storage matches. Example: first = 1 and wanted_ at
    // points.data() + 2 give index 3, named "Work(3)".
    if (points.empty() || wanted_ < points.data() || wanted_ >= points.data() + points.size()) return;
    name_ = name;
    indexed_ = true;
    index_ = first + static_cast<long>(wanted_ - points.data());
}

std::string TPointList::Name() const {
    // No Add call matched the wanted link.
    if (name_ == nullptr) return "?";
    return indexed_ ? std::string(name_) + "(" + std::to_string(index_) + ")" : std::string(name_);
}

void NameElement(const TElement* element, const char* schema, const char* name) {
    // Naming the same element again replaces its earlier schema and name.
    ElementNames()[element] = {schema, name};
}

void ForgetElement(const TElement* element) { ElementNames().erase(element); }

const char* ElementName(const TElement* element) {
    const auto found = ElementNames().find(element);
    return found == ElementNames().end() ? nullptr : found->second.name;
}

void StartTrace(TTraceSink sink) {
    Sink() = std::move(sink);
    depth = 0;
    // The trace switch goes on only for a non-empty sink; an empty std::function leaves the press
    // untraced.
    detail::SetDispatchSwitches(DispatchEnabled(), static_cast<bool>(Sink()));
}

void StopTrace() {
    // The switch goes off before the sink is emptied, so dispatchers stop taking the traced way
    // first; TraceLine's own empty-sink test covers any call in between.
    detail::SetDispatchSwitches(DispatchEnabled(), false);
    Sink() = nullptr;
}

namespace detail {

// Returns true only so its result can initialise TMemberHandler::named; a second call for the same
// handler replaces the signature.
bool NameHandler(THandler handler, const char* signature) {
    HandlerSignatures()[handler] = signature;
    return true;
}

// "  Formula.SequenceHub.Out(0) → StartHub.Distribute": the target's schema
// is named only where it is not the source's.
void TraceLine(const char* what, const TEventLink& link) {
    if (!Sink()) return;
    const char* sourceSchema = nullptr;
    const std::string source = PointName(link, &sourceSchema);
    std::string target = "?";
    const char* targetSchema = nullptr;
    // The target is found directly by pointer; only the source needs the scan over points.
    const auto named = ElementNames().find(link.Target);
    if (named != ElementNames().end()) {
        targetSchema = named->second.schema;
        target = named->second.name;
    }
    // Example: a link from Formula.SequenceHub to an element of schema Main is shown as
    // "Main.StartHub"; within Formula it is just "StartHub".
    if (targetSchema != nullptr && (sourceSchema == nullptr || std::strcmp(sourceSchema, targetSchema) != 0))
        target = std::string(targetSchema) + "." + target;
    target += "." + RoutineName(link.Handler);
    // Index 0 is left out, so most links show no brackets.
    if (link.Index != 0) target += "[" + std::to_string(link.Index) + "]";

    // Example: depth 2 gives four leading spaces.
    std::string line(static_cast<std::size_t>(2 * depth), ' ');
    line += what;
    if (sourceSchema != nullptr) line += std::string(sourceSchema) + ".";
    line += source + " \xE2\x86\x92 " + target;  // "→" in UTF-8
    Sink()(line);
}

// Made by the traced dispatchers around a nested call, so the lines of everything that call fires
// are one level deeper; the destructor restores the depth even when the call throws.
TTraceDepth::TTraceDepth() { ++depth; }
TTraceDepth::~TTraceDepth() { --depth; }

}  // namespace detail

}  // namespace elvix
