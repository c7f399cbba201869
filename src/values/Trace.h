// The press trace: every fire and every read of a link, as
// "Schema.Element.Point(i) → Element.Routine", indented by how deep in the
// press it happens. Off unless started; the dispatchers tell a traced press
// by the test of the dispatch switch they make anyway, so an untraced press
// pays next to nothing for it (callgrind: one instruction per data-point
// read, about 1 % of a formula's run through its element).
//
// Names come from three places, none of them on the press's way:
//   the element's name in its schema  TSchema::Make (elements/Schema.h)
//   the point's name and index        TElement::NamePoints, per kind
//   the routine's name                MakeLink<&Kind::Routine>
#pragma once

#include "values/Share.h"

#include <functional>
#include <string>
#include <vector>

namespace elvix {

// What NamePoints hands its points to: it looks for one link among them.
class TPointList {
public:
    explicit TPointList(const TEventLink* wanted) : wanted_(wanted) {}
    // A single point: "OnClick".
    void Add(const TEventLink& point, const char* name);
    // An indexed point: "Out(i)", `first` being the index of points[0].
    void Add(const std::vector<TEventLink>& points, const char* name, long first);

    bool Found() const { return name_ != nullptr; }
    // "Out(3)", "OnClick".
    std::string Name() const;

private:
    const TEventLink* wanted_;
    const char* name_ = nullptr;
    long index_ = 0;
    bool indexed_ = false;
};

// Kept for every element a schema makes, forgotten when it goes. `schema`
// and `name` are texts that live as long as the program. The one home of
// the names: the trace reads them, and so does TSchema::Element.
void NameElement(const TElement* element, const char* schema, const char* name);
void ForgetElement(const TElement* element);
// The name an element was made under; nullptr for one no schema made.
const char* ElementName(const TElement* element);

using TTraceSink = std::function<void(const std::string& line)>;

// Starts writing the trace, one line per fire or read, to `sink`; a
// second start replaces the sink. Stop ends it.
void StartTrace(TTraceSink sink);
void StopTrace();

namespace detail {
// The dispatchers' traced ways (values/Share.cpp) write through these.
void TraceLine(const char* what, const TEventLink& link);
struct TTraceDepth {
    TTraceDepth();
    ~TTraceDepth();
};
}  // namespace detail

}  // namespace elvix
