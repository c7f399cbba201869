// A formula run on bound values, as the batch companion runs it: every
// argument kept in the cache. A program of arithmetic runs its fast form,
// unchecked, and its checked steps only when that shows a failure; a run
// can be made to take the tree of nodes instead of the machine code, or the
// checked steps alone, to compare them.
#pragma once

#include "expr/Parser.h"
#include "values/Convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace elvix::test {

// One run's outcome: the value's bits and the position the run left, or
// the error's class and position.
struct BoundOutcome {
    static constexpr int OtherFailure = -2;  // an exception that is no EMathError
    bool failed = false;
    std::uint64_t bits = 0;
    int errorClass = 0;
    std::int64_t position = 0;
    bool fast = false;     // the program has a fast form
    bool machine = false;  // and that is machine code
    bool operator==(const BoundOutcome& o) const {
        return failed == o.failed && bits == o.bits && errorClass == o.errorClass && position == o.position;
    }
    std::string Text() const {
        if (failed)
            return (errorClass == 0              ? "syntax "
                    : errorClass == OtherFailure ? "other "
                                                 : "calc ") +
                   std::to_string(position);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return (v == 0 && std::signbit(v) ? "-0" : RealToText(v)) + " at " + std::to_string(position);
    }
};
inline void PrintTo(const BoundOutcome& o, std::ostream* os) { *os << o.Text(); }

// How a bound program is run: its fast form as it is (machine code where
// there is some), its tree of nodes, or its checked steps alone.
enum class TBoundWay { Fast, Tree, Checked };

// `text` compiled for as many arguments as `args` holds, all kept, and run
// once with them the given way.
inline BoundOutcome RunBound(const std::string& text, const std::vector<double>& args, TBoundWay way) {
    TCalcState s;
    s.SetArgCount(static_cast<std::int32_t>(args.size()));
    s.SetExpressionText(text);
    TProgram program = Compile(s, s.argCount);
    BoundOutcome o;
    o.fast = program.fast != nullptr;
    o.machine = program.fastCode != nullptr;
    if (way == TBoundWay::Tree) program.fast = program.fastTree;
    if (way == TBoundWay::Checked) program.fastPlaces = TProgram::NoFastForm;
    std::copy(args.begin(), args.end(), s.cacheValues.begin());
    try {
        const double v = Run(program, s);
        std::memcpy(&o.bits, &v, sizeof v);
        o.position = s.position;
    } catch (const EMathError& e) {
        o.failed = true;
        o.errorClass = static_cast<int>(e.errorClass);
        o.position = e.position;
    } catch (...) {
        o.failed = true;
        o.errorClass = BoundOutcome::OtherFailure;
        o.position = s.position;
    }
    return o;
}

}  // namespace elvix::test
