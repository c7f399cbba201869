// The evaluator element: holds one expression and evaluates it each time
// its Calc input fires.
#pragma once

#include "expr/Parser.h"
#include "expr/Scanner.h"
#include "values/Share.h"
#include "values/Trace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace elvix {

enum class TResultType { Integer, Real };
enum class TAngleMode { Radians, Degrees };

class TELMathParse : public TElement {
public:
    // Settings, each assigned once by the owning schema after creation.
    void SetArgCount(std::int32_t n);  // before the argument links are filled
    void SetExpressionText(const std::string& text);
    void SetResultType(TResultType type);
    void SetDefault(double d);
    void SetAngleMode(TAngleMode mode);

    // How Calc evaluates: by the text's compiled program (the usual way) or
    // by parsing the text afresh each time, which gives the same results
    // and errors; the tests compare the two.
    enum class TEvaluation { Compiled, Parsed };
    void SetEvaluation(TEvaluation how) { evaluation_ = how; }

    // Input points. Calc is not re-entrant: a Calc that arrives while this
    // element calculates (from a data point it reads) does nothing.
    void Calc(TData& value, std::uint16_t index);
    void SetExpression(TData& value, std::uint16_t index);

    // Output points.
    TEventLink OnResult;
    TEventLink OnError;

    // Data point Arg<k>, 1 <= k <= ArgCount.
    TEventLink& Arg(std::int32_t k) { return IndexedPoint(state_.argLinks, k, 1, "TELMathParse::Arg"); }
    void NamePoints(TPointList& points) const override {
        points.Add(OnResult, "OnResult");
        points.Add(OnError, "OnError");
        points.Add(state_.argLinks, "Arg", 1);
    }

    // What the last calculation left: the reported position (scan position
    // minus one) after a failure, -1 after a success.
    std::int64_t ScanPosition() const { return state_.position; }
    TErrorClass LastErrorClass() const { return errorClass_; }
    std::string ExpressionText() const {
        return std::string(state_.expression.substr(0, state_.expression.size() - 1));
    }
    std::int32_t ArgumentCount() const { return state_.argCount; }

private:
    // Takes a new text: the kept one if it is kept, else it takes a place.
    void UseText(const std::string& text);
    // One calculation of the current text, compiled or parsed as above.
    double Calculate();
    // One calculation parsing the text as it goes, with no argument read yet.
    double Parse();

    TCalcState state_;
    TEvaluation evaluation_ = TEvaluation::Compiled;
    // The last texts this element was given, with their programs: a
    // formula block that sends the same few texts again and again compiles
    // each once. A text is compiled the second time it is calculated; the
    // first time it is parsed as it goes, which is quicker for a text that
    // never comes back. The oldest gives way when all places are taken.
    // The state reads the current text where it is kept.
    static constexpr std::size_t TextsKept = 8;
    // A longer text is not kept: it is parsed each time (a program takes
    // some fifty bytes for each byte of its text).
    static constexpr std::size_t TextBytesKept = std::size_t{16} << 10;
    struct TKept {
        std::string expression;  // with the end marker
        bool calculated = false;
        bool compiled = false;
        TProgram program;
    };
    std::vector<TKept> kept_;
    // A byte per place, place k in byte k: its text's length tag, 0 for an
    // empty place.
    std::uint64_t keptTags_ = 0;
    static_assert(TextsKept <= 8, "a byte per place in keptTags_");
    static std::uint8_t LengthTag(std::size_t length) { return static_cast<std::uint8_t>(length % 255 + 1); }
    std::size_t nextPlace_ = 0;
    TKept* current_ = nullptr;  // the current text's place; none before a text is given
    double default_ = 0.0;
    TErrorClass errorClass_ = TErrorClass::None;
    bool resultIsReal_ = true;
    // A text that arrives while a calculation runs (from a data point the
    // calculation reads) waits until the calculation is over, because the
    // scanner is reading the current one.
    bool calculating_ = false;
    bool hasPending_ = false;
    std::string pending_;
};

}  // namespace elvix
