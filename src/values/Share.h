// The value record and the link record through which all elements talk,
// the two dispatchers, the fallback readers and the start-up queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace elvix {

class TPointList;

// Every element derives from this, so a link can call any element's routine
// and a schema can own its elements through one pointer type.
class TElement {
public:
    virtual ~TElement() = default;
    // Names the element's own output and data points for the press trace
    // (values/Trace.h). Every kind with a point lists all of them; it is
    // called only while a trace is being written.
    virtual void NamePoints(TPointList& points) const { (void)points; }
};

// The kinds a value can have, by their fixed codes. The elements make only
// NULL, Integer, String and Real, the evaluator reads Array and Matrix, and
// Break marks a point with no value; the other codes are kept so that every
// kind keeps its number (kept on purpose; see docs/ARCHITECTURE.md).
enum TDataKind : std::uint8_t {
    dkNULL = 0,
    dkInteger = 1,
    dkString = 2,
    dkData = 3,
    dkCombo = 4,
    dkStrList = 5,
    dkIcon = 6,
    dkReal = 7,
    dkColor = 8,
    dkScript = 9,
    dkStream = 10,
    dkBitmap = 11,
    dkWave = 12,
    dkArray = 13,
    dkComboEx = 14,
    dkFont = 15,
    dkMatrix = 16,
    dkJpeg = 17,
    dkMenu = 18,
    dkCode = 19,
    dkObject = 20,
    dkBreak = 21,
};
constexpr int DataKindCount = 22;

// Added to Kind only by the forwarding operations; FireEvent removes it.
constexpr std::uint8_t ForwardFlag = 0x80;

struct TEventLink;

// The value record. Only the payload that belongs to Kind is meaningful; the
// other payloads keep whatever they held. ForwardLink and Next are not owned.
struct TData {
    std::uint8_t Kind = dkNULL;
    std::int32_t IntValue = 0;
    std::string Text;  // CP1251 bytes
    double RealValue = 0.0;
    const TEventLink* ForwardLink = nullptr;
    TData* Next = nullptr;

    // The kind without ForwardFlag.
    std::uint8_t BaseKind() const { return Kind & 0x7F; }
};

// One routine shape for every input point and data point: its own element,
// the record it may read and overwrite, and the index of the link.
using THandler = void (*)(TElement* self, TData& value, std::uint16_t index);

struct TEventLink {
    THandler Handler = nullptr;
    TElement* Target = nullptr;
    std::uint16_t Index = 0;

    bool IsSet() const { return Handler != nullptr; }
};

TEventLink MakeLink(std::uint16_t index, THandler handler, TElement* target);

namespace detail {
// The compiler's own spelling of a routine's name, from which the trace
// takes the routine's name ("…Method = &elvix::TELHub::Distribute]").
template <auto Method>
const char* RoutineSignature() {
    return __PRETTY_FUNCTION__;
}
// Keeps a handler's routine name for the trace; called once per routine,
// before main, never while a press runs.
bool NameHandler(THandler handler, const char* signature);

template <auto Method, class T>
struct TMemberHandler {
    static void Call(TElement* self, TData& value, std::uint16_t i) { (static_cast<T*>(self)->*Method)(value, i); }
    inline static const bool named = NameHandler(&Call, RoutineSignature<Method>());
};
}  // namespace detail

// Links to a member routine `void T::Method(TData&, uint16_t)` without a
// hand-written static trampoline: MakeLink<&TELHub::Distribute>(0, hub).
// The trace knows the routine by its name.
template <auto Method, class T>
TEventLink MakeLink(std::uint16_t index, T* target) {
    (void)detail::TMemberHandler<Method, T>::named;
    return MakeLink(index, &detail::TMemberHandler<Method, T>::Call, target);
}

// The indexed points of the element kinds, and where they count from:
//   TELHub::Out(i), TELIndexToChanel::Channel(i)      from 0
//   OnWork(n) of the container sides, TELMultiElementEx::DataLink(n),
//   TELMathParse::Arg(k)                               from 1, as the
//   points' names (Work1, Data1, Arg1) do.
// An index outside a point's range is a fault in the program's wiring: it
// throws std::out_of_range naming the point and the range, and never
// reaches past the end.
TEventLink& IndexedPoint(std::vector<TEventLink>& points, long index, long first, const char* point);

// Fonts and colours as the schema classes set them on their elements.
struct TFontRec {
    std::string FaceName;  // CP1251
    std::uint8_t PointSize = 8;
    std::uint8_t StyleBits = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint32_t TextColor = 0;
    std::uint8_t CharSet = 1;
};
TFontRec MakeFont(const std::string& faceName, std::uint8_t pointSize, std::uint8_t styleBits, std::uint32_t textColor,
                  std::uint8_t charSet);

// The forms' face, and their usual font: 8 points, plain, in `color`.
inline constexpr const char* FormFace = "MS Sans Serif";
inline TFontRec FormFont(std::uint32_t color = 0) { return MakeFont(FormFace, 8, 0, color, 1); }

// Character height in pixels for a point size at a screen resolution, as
// windowed elements use it: -(points * dpi + 36) / 72, truncated toward 0.
constexpr int FontPixelHeight(int pointSize, int dpi) { return -((pointSize * dpi + 36) / 72); }

constexpr std::uint8_t fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

// Mouse pointers by number: the default arrow, a text pointer, a pointing
// hand (every other number is the arrow).
constexpr int crDefault = 0;
constexpr int crText = 19;
constexpr int crHand = 45;

// Colours: 0x00BBGGRR below 0x1000000, or 0xFF000000 + a system colour number.
using TColor = std::uint32_t;
constexpr TColor SystemColorBase = 0xFF000000u;
constexpr TColor clWindow = SystemColorBase + 0x05;
constexpr TColor clHighlight = SystemColorBase + 0x0D;
constexpr TColor clHighlightText = SystemColorBase + 0x0E;
constexpr TColor clBtnFace = SystemColorBase + 0x0F;
constexpr TColor clBtnText = SystemColorBase + 0x12;
constexpr TColor clInactiveCaptionText = SystemColorBase + 0x13;
constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == SystemColorBase; }
constexpr TColor MakeRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

// Setters: each sets Kind and its payload and clears ForwardLink and Next.
inline void SetNull(TData& v) {
    v.Kind = dkNULL;
    v.ForwardLink = nullptr;
    v.Next = nullptr;
}
inline void SetInteger(TData& v, std::int32_t n) {
    v.Kind = dkInteger;
    v.IntValue = n;
    v.ForwardLink = nullptr;
    v.Next = nullptr;
}
inline void SetText(TData& v, const std::string& s) {
    v.Kind = dkString;
    v.Text = s;
    v.ForwardLink = nullptr;
    v.Next = nullptr;
}
inline void SetReal(TData& v, double x) {
    v.Kind = dkReal;
    v.RealValue = x;
    v.ForwardLink = nullptr;
    v.Next = nullptr;
}

// No only for an Integer 0; NULL and Real 0.0 count as non-zero.
bool IsNonZero(const TData& v);

// Dispatch. Both do nothing while dispatch is off.
void FireEvent(const TEventLink& link, TData& value);
void FireInteger(const TEventLink& link, std::int32_t n);
void FireCopy(const TEventLink& link, const TData& source);
namespace detail {
// The dispatch switch and the press trace's (values/Trace.h) in one byte,
// so that the dispatchers' one test of it also tells a traced press: an
// untraced press pays next to nothing for the trace. Read through DispatchEnabled()
// and set through EnableDispatch / DisableDispatch and the trace's
// StartTrace / StopTrace.
enum TDispatchState : std::uint8_t { DispatchOff = 0, Dispatching = 1, DispatchingTraced = 2 };
inline std::uint8_t dispatchState = DispatchOff;
void SetDispatchSwitches(bool dispatch, bool trace);
// The reads that are not the plain case: dispatch off, an unset link, a
// trace being written.
void ReadOtherwise(const TEventLink& link, TData& value);
}  // namespace detail

// One call of the link's handler; nothing when unset or dispatch is off.
inline void ReadDataPoint(const TEventLink& link, TData& value) {
    if (detail::dispatchState != detail::Dispatching || !link.IsSet()) return detail::ReadOtherwise(link, value);
    link.Handler(link.Target, value, link.Index);
}

// Used inside an input routine: the dispatcher fires `link` with this same
// record after the routine returns.
void ForwardTo(TData& value, const TEventLink& link);
void ForwardNull(TData& value, const TEventLink& link);
void ForwardInteger(TData& value, const TEventLink& link, std::int32_t n);
void ForwardReal(TData& value, const TEventLink& link, double x);
void ForwardCopy(TData& value, const TEventLink& link, const TData& source);

// Readers. An unlinked (or Break-answering) point falls back to the default,
// then to the event value, consuming one value of its chain.
void ReadValue(TData& eventValue, const TEventLink& link, const TData* defaultValue, TData& out);
std::string ReadText(TData& eventValue, const TEventLink& link, const std::string& defaultText);
std::int32_t ReadInteger(TData& eventValue, const TEventLink& link, std::int32_t defaultValue);
void ReadWithArgument(TData& value, const TEventLink& link);

// Start and stop of the whole schema.
void EnableDispatch();
void DisableDispatch();
bool DispatchEnabled();

using TStartupHandler = void (*)(TElement* element);
void AddStartupHandler(TStartupHandler handler, TElement* element);
void RunStartupHandlers();
// Set by RunStartupHandlers; a container that builds a child schema later
// clears it while building and runs the queue itself.
extern bool SchemaStarted;

// Brings the process-wide dispatch state back to program start (dispatch
// off, empty queue, not started). For tests and tools that build schemas
// repeatedly in one process.
void ResetDispatchState();

}  // namespace elvix
