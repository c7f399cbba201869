#include "expr/FastForm.h"

#include "expr/FastCode.h"
#include "expr/FastShape.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace elvix {

namespace {

// The operations as the checked program computes them (Arithmetic), less
// the checks; a division poisons its result where its divisor is not
// finite (b - b is +0 for every finite b, and q - +0 is q bit for bit).
template <TFastOp Op>
[[gnu::always_inline]] inline double Apply(double a, double b) {
    if constexpr (Op == TFastOp::Add) return a + b;
    else if constexpr (Op == TFastOp::Subtract) return a - b;
    else if constexpr (Op == TFastOp::Multiply) return a * b;
    else return a / b - (b - b);
}

// A pair taken into the node: the commonest leaves of a formula cost no
// call of their own.
template <TFrom From>
[[gnu::always_inline]] inline double Get(const TFastNode::TOperand& o, const double* r) {
    if constexpr (From == TFrom::Place) return r[o.place];
    else if constexpr (From == TFrom::Constant) return o.constant;
    else if constexpr (From == TFrom::Node) return o.node->eval(o.node, r);
    else return Apply<PairOp(From)>(r[o.pair.x], r[o.pair.y]);
}

template <TFastOp Op, TFrom A, TFrom B>
double Eval(const TFastNode* n, const double* r) {
    if constexpr (Op == TFastOp::Value) return Get<A>(n->a, r);
    else if constexpr (Op == TFastOp::Negate) return -Get<A>(n->a, r);
    else if constexpr (A == TFrom::Node && B != TFrom::Node) {
        // The leaf first: across the call only its value is kept, not the
        // node and the cache.
        const double b = Get<B>(n->b, r);
        return Apply<Op>(Get<A>(n->a, r), b);
    } else {
        const double a = Get<A>(n->a, r);
        return Apply<Op>(a, Get<B>(n->b, r));
    }
}

// Eval for each operation and pair of sources, by their numbers.
template <int Op, int A, int B>
constexpr TFastNode::TEval EvalOf() {
    return &Eval<static_cast<TFastOp>(Op), static_cast<TFrom>(A), static_cast<TFrom>(B)>;
}
template <int Op, int... I>
constexpr std::array<TFastNode::TEval, FromCount * FromCount> RowOf(std::integer_sequence<int, I...>) {
    return {EvalOf<Op, I / FromCount, I % FromCount>()...};
}
template <int... Op>
constexpr std::array<std::array<TFastNode::TEval, FromCount * FromCount>, FastOpCount> TableOf(
    std::integer_sequence<int, Op...>) {
    return {RowOf<Op>(std::make_integer_sequence<int, FromCount * FromCount>())...};
}
constexpr auto Evals = TableOf(std::make_integer_sequence<int, FastOpCount>());

// The tree's nodes run by recursion, so a deeper tree (a long chain such as
// %1+%1+…+%1) keeps its checked steps, whose run needs no stack of its own.
constexpr int MaxDepth = 200;

// The program's steps as shapes, in the steps' order, each after the ones
// it takes its values from; the last is the root. False where the program
// has no fast form.
bool Shapes(const TProgram& p, std::vector<TFastShape>& shapes) {
    if (p.steps.empty() || p.usesPrevious) return false;
    // Places below the constants are arguments kept in the cache.
    std::vector<TFastSource> places(static_cast<std::size_t>(p.registers));
    for (std::int32_t k = 0; k < p.constantsAt; ++k) places[static_cast<std::size_t>(k)].x = k;
    for (std::size_t k = 0; k < p.constants.size(); ++k) {
        TFastSource& c = places[static_cast<std::size_t>(p.constantsAt) + k];
        c.from = TFrom::Constant;
        c.constant = p.constants[k];
    }
    for (const TStep& step : p.steps) {
        TFastShape shape;
        shape.a = places[static_cast<std::size_t>(step.a)];
        switch (step.code) {
        case TOperation::Negate: shape.op = TFastOp::Negate; break;
        case TOperation::Add: shape.op = TFastOp::Add; break;
        case TOperation::Subtract: shape.op = TFastOp::Subtract; break;
        case TOperation::Multiply: shape.op = TFastOp::Multiply; break;
        case TOperation::Divide: shape.op = TFastOp::Divide; break;
        case TOperation::End: break;  // its value, when the root is no operation
        default: return false;        // a read, a function, div, mod or power
        }
        if (shape.op >= TFastOp::Add) shape.b = places[static_cast<std::size_t>(step.b)];
        if (step.code == TOperation::End) {
            // A root that is a node already is the last shape.
            if (shape.a.from != TFrom::Node || shape.a.x + 1 != static_cast<std::int32_t>(shapes.size()))
                shapes.push_back(shape);
            return !shapes.empty();
        }
        TFastSource& to = places[static_cast<std::size_t>(step.to)];
        if (shape.op >= TFastOp::Add && shape.a.from == TFrom::Place && shape.b.from == TFrom::Place) {
            // An operation on two places becomes its parent's source.
            to = {PairOf(shape.op), shape.a.x, shape.b.x, 0.0, 1};
            continue;
        }
        const int depth = std::max(shape.a.depth, shape.b.depth) + 1;
        if (depth > MaxDepth) return false;
        shapes.push_back(shape);
        to = {TFrom::Node, static_cast<std::int32_t>(shapes.size() - 1), 0, 0.0, depth};
    }
    return false;  // a program always ends in End
}

TFastNode::TOperand Operand(const TFastSource& s, const TFastNode* nodes) {
    TFastNode::TOperand o{};
    switch (s.from) {
    case TFrom::Place: o.place = s.x; break;
    case TFrom::Constant: o.constant = s.constant; break;
    case TFrom::Node: o.node = nodes + s.x; break;
    default: o.pair = {s.x, s.y}; break;
    }
    return o;
}

}  // namespace

void AddFastForm(TProgram& p) {
    std::vector<TFastShape> shapes;
    if (!Shapes(p, shapes)) return;
    auto nodes = std::make_shared<TFastNode[]>(shapes.size() + 1);
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const TFastShape& s = shapes[k];
        TFastNode& n = nodes[k];
        n.eval = Evals[static_cast<std::size_t>(s.op)]
                      [static_cast<std::size_t>(s.a.from) * FromCount + static_cast<std::size_t>(s.b.from)];
        n.a = Operand(s.a, nodes.get());
        n.b = Operand(s.b, nodes.get());
    }
    p.fastTree = &nodes[shapes.size() - 1];
    p.fast = p.fastTree;
    // The machine code, where there is one, is the root of a node of its
    // own, the last.
    if (const auto code = MachineCode(shapes)) {
        nodes[shapes.size()].eval = code.entry;
        p.fast = &nodes[shapes.size()];
        p.fastCode = code.memory;
    }
    for (const TStep& step : p.steps)
        if (step.code == TOperation::End) p.endPosition = step.position;
    p.fastNodes = std::move(nodes);
    p.fastPlaces = static_cast<std::size_t>(p.constantsAt);
}

TFastSequence FastSequence(const std::vector<TSequenced>& programs) {
    std::vector<TFastPart> parts(programs.size());
    for (std::size_t k = 0; k < programs.size(); ++k) {
        if (!Shapes(*programs[k].program, parts[k].shapes)) return {};
        parts[k].store = programs[k].store;
    }
    return SequenceCode(parts);
}

}  // namespace elvix
