// Fuzz target: the evaluator element. The input is cut into settings, an
// expression and the answers of the fifteen argument data points (every
// kind, arrays and matrices included); each input runs two calculations,
// each both ways: parsed afresh and compiled, which must agree; then the
// text on bound values, fast and checked, which must agree too.
#include "expr/elMathParse.h"
#include "support/BoundRun.h"
#include "support/Evaluator.h"
#include "values/Convert.h"
#include "values/Handles.h"
#include "values/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace elvix;

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int32_t Int() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return static_cast<std::int32_t>(v);
    }
    double Real() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string Text(std::size_t length) {
        const std::size_t n = std::min(length, size_ - pos_);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class Items : public IArrayObject {
public:
    bool ok = true;
    bool ReadItem(const TData& index, TData& result) override {
        if (!ok) return false;
        SetReal(result, index.RealValue * 2);
        return true;
    }
};

class Cells : public IMatrixObject {
public:
    bool null = false;
    TData ReadCell(std::int32_t i, std::int32_t j) override {
        TData d;
        if (!null) SetInteger(d, i ^ j);
        return d;
    }
};

// Every real result is finite.
void CheckResults(const test::Recorder& results) {
    for (const TData& value : results.values)
        if (value.BaseKind() == dkReal && !std::isfinite(value.RealValue)) std::abort();
}

// The same values, bit for bit.
bool SameValues(const test::Recorder& a, const test::Recorder& b) {
    if (a.values.size() != b.values.size()) return false;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        const TData &x = a.values[i], &y = b.values[i];
        if (x.Kind != y.Kind || x.IntValue != y.IntValue ||
            std::memcmp(&x.RealValue, &y.RealValue, sizeof x.RealValue) != 0)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = [] {
        SetMessageBoxFunction([](const std::string&, const std::string&, bool) {});
        return true;
    }();
    (void)setUp;
    Input in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::size_t length = in.Byte() | (static_cast<std::size_t>(in.Byte()) << 8);
    const std::string expression = in.Text(length);

    // The same input through a parse afresh and through the compiled
    // program: the same results, errors, positions and argument reads.
    const auto angle = (flags & 4) != 0 ? TAngleMode::Degrees : TAngleMode::Radians;
    const auto type = (flags & 1) != 0 ? TResultType::Integer : TResultType::Real;
    test::EvaluatorHarness parsed(angle, type), compiled(angle, type);
    parsed.parser.SetEvaluation(TELMathParse::TEvaluation::Parsed);

    Items items;
    Cells cells;
    items.ok = (flags & 16) == 0;
    cells.null = (flags & 32) != 0;
    const std::int32_t arrayHandle = RegisterArray(&items);
    const std::int32_t matrixHandle = RegisterMatrix(&cells);
    std::vector<std::unique_ptr<test::Source>> answers;
    for (int k = 1; k <= 15; ++k) {
        const std::uint8_t kind = in.Byte();
        if (kind % 9 == 8) continue;  // unlinked
        auto a = std::make_unique<test::Source>();
        switch (kind % 9) {
        case 0: break;  // NULL
        case 1: SetInteger(a->answer, in.Int()); break;
        case 2: SetText(a->answer, in.Text(in.Byte())); break;
        case 3: SetReal(a->answer, in.Real()); break;
        case 4: a->answer.Kind = dkBreak; break;
        case 5:
            a->answer.Text = "MathParse Exception";
            a->answer.IntValue = in.Int();
            break;
        case 6:
            a->answer.Kind = dkArray;
            a->answer.IntValue = arrayHandle;
            break;
        default:
            a->answer.Kind = dkMatrix;
            a->answer.IntValue = (kind & 0x80) != 0 ? in.Int() : matrixHandle;
            break;
        }
        for (test::EvaluatorHarness* h : {&parsed, &compiled})
            h->parser.Arg(k) = a->Link(static_cast<std::uint16_t>(k - 1));
        answers.push_back(std::move(a));
    }

    TData text;
    SetText(text, expression);
    for (test::EvaluatorHarness* h : {&parsed, &compiled}) {
        if ((flags & 2) != 0) h->parser.SetDefault(5.0);
        if ((flags & 8) != 0) h->parser.OnError = TEventLink{};  // an unlinked error output shows the box
        h->parser.SetExpression(text, 1);
    }
    const auto reads = [&answers] {
        std::vector<int> counts;
        for (const auto& a : answers) counts.push_back(a->reads);
        return counts;
    };
    for (int run = 0; run < 2; ++run) {
        std::vector<int> readsBy[2];
        for (int way = 0; way < 2; ++way) {
            test::EvaluatorHarness& h = way == 0 ? parsed : compiled;
            // The chained event value that unlinked arguments consume.
            TData second;
            SetReal(second, 2.5);
            TData event;
            SetInteger(event, 3);
            event.Next = &second;
            const std::vector<int> before = reads();
            FireEvent(MakeLink<&TELMathParse::Calc>(0, &h.parser), event);
            readsBy[way] = reads();
            for (std::size_t i = 0; i < before.size(); ++i) readsBy[way][i] -= before[i];
            const auto position = h.parser.ScanPosition();
            if (position < -1 || position > static_cast<std::int64_t>(expression.size())) std::abort();
            CheckResults(h.results);
        }
        if (parsed.parser.ScanPosition() != compiled.parser.ScanPosition() ||
            parsed.parser.LastErrorClass() != compiled.parser.LastErrorClass() || readsBy[0] != readsBy[1] ||
            !SameValues(parsed.results, compiled.results) || !SameValues(parsed.errors, compiled.errors))
            std::abort();
    }
    UnregisterHandle(arrayHandle);
    UnregisterHandle(matrixHandle);

    // The third way: bound values, as the batch companion runs a formula,
    // every argument kept in the cache. The program's fast form (where it
    // has one: machine code, or its tree of nodes) and its checked steps
    // give the same value, bit for bit, or the same failure at the same
    // position.
    std::vector<double> bound(15);
    for (double& v : bound) v = in.Real();
    const test::BoundOutcome checked = test::RunBound(expression, bound, test::TBoundWay::Checked);
    if (!(test::RunBound(expression, bound, test::TBoundWay::Fast) == checked) ||
        !(test::RunBound(expression, bound, test::TBoundWay::Tree) == checked))
        std::abort();
    return 0;
}
