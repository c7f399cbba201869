#include "expr/FastForm.h"

#include <array>
#include <memory>
#include <vector>

namespace elvix {

namespace {

// The operations as the checked program computes them (Arithmetic), less
// the checks; a division poisons its result where its divisor is not
// finite (b - b is +0 for every finite b, and q - +0 is q bit for bit).
enum class TFastOp : std::uint8_t { Value, Negate, Add, Subtract, Multiply, Divide };
constexpr int FastOpCount = 6;

template <TFastOp Op>
[[gnu::always_inline]] inline double Apply(double a, double b) {
    if constexpr (Op == TFastOp::Add) return a + b;
    else if constexpr (Op == TFastOp::Subtract) return a - b;
    else if constexpr (Op == TFastOp::Multiply) return a * b;
    else return a / b - (b - b);
}

// Where a node's value comes from: a place, a constant, a node below, or
// one of the four operations on two places (taken into the node: the
// commonest leaves of a formula cost no call of their own).
enum class TFrom : std::uint8_t { Place, Constant, Node, AddPair, SubtractPair, MultiplyPair, DividePair };
constexpr int FromCount = 7;

template <TFrom From>
[[gnu::always_inline]] inline double Get(const TFastNode::TOperand& o, const double* r) {
    if constexpr (From == TFrom::Place) return r[o.place];
    else if constexpr (From == TFrom::Constant) return o.constant;
    else if constexpr (From == TFrom::Node) return o.node->eval(o.node, r);
    else {
        constexpr auto op = static_cast<TFastOp>(static_cast<int>(From) - static_cast<int>(TFrom::AddPair) +
                                                 static_cast<int>(TFastOp::Add));
        return Apply<op>(r[o.pair.x], r[o.pair.y]);
    }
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

struct TSource {
    TFrom from = TFrom::Place;
    TFastNode::TOperand operand{};
};

}  // namespace

void AddFastForm(TProgram& p) {
    if (p.steps.empty() || p.usesPrevious) return;
    std::size_t nodes = 0;
    for (const TStep& step : p.steps) {
        switch (step.code) {
        case TOperation::Negate:
        case TOperation::Add:
        case TOperation::Subtract:
        case TOperation::Multiply:
        case TOperation::Divide:
        case TOperation::End: ++nodes; break;  // End: its value, when the root is no operation
        default: return;                       // a read, a function, div, mod or power
        }
    }
    // The nodes are made in the steps' order, each after the ones it takes
    // its values from; the last is the root. Places below the constants are
    // arguments kept in the cache.
    auto made = std::make_shared<TFastNode[]>(nodes);
    std::vector<TSource> places(static_cast<std::size_t>(p.registers));
    for (std::int32_t k = 0; k < p.constantsAt; ++k) places[static_cast<std::size_t>(k)].operand.place = k;
    for (std::size_t k = 0; k < p.constants.size(); ++k) {
        TSource& c = places[static_cast<std::size_t>(p.constantsAt) + k];
        c.from = TFrom::Constant;
        c.operand.constant = p.constants[k];
    }
    std::size_t next = 0;
    const TFastNode* root = nullptr;
    for (const TStep& step : p.steps) {
        const TSource a = places[static_cast<std::size_t>(step.a)];
        TSource b;
        TFastOp op = TFastOp::Value;
        switch (step.code) {
        case TOperation::Negate: op = TFastOp::Negate; break;
        case TOperation::Add: op = TFastOp::Add; break;
        case TOperation::Subtract: op = TFastOp::Subtract; break;
        case TOperation::Multiply: op = TFastOp::Multiply; break;
        case TOperation::Divide: op = TFastOp::Divide; break;
        default: break;  // End
        }
        if (op >= TFastOp::Add) b = places[static_cast<std::size_t>(step.b)];
        // An operation on two places becomes its parent's operand.
        if (op >= TFastOp::Add && a.from == TFrom::Place && b.from == TFrom::Place) {
            TSource& to = places[static_cast<std::size_t>(step.to)];
            to.from = static_cast<TFrom>(static_cast<int>(op) - static_cast<int>(TFastOp::Add) +
                                         static_cast<int>(TFrom::AddPair));
            to.operand.pair = {static_cast<std::int32_t>(a.operand.place), static_cast<std::int32_t>(b.operand.place)};
            continue;
        }
        if (step.code == TOperation::End) {
            p.endPosition = step.position;
            if (a.from == TFrom::Node) {
                root = a.operand.node;
                break;
            }
        }
        TFastNode& n = made[next++];
        n.eval = Evals[static_cast<std::size_t>(op)]
                      [static_cast<std::size_t>(a.from) * FromCount + static_cast<std::size_t>(b.from)];
        n.a = a.operand;
        n.b = b.operand;
        if (step.code == TOperation::End) {
            root = &n;
            break;
        }
        TSource& to = places[static_cast<std::size_t>(step.to)];
        to.from = TFrom::Node;
        to.operand.node = &n;
    }
    p.fastNodes = std::move(made);
    p.fast = root;
    p.fastPlaces = static_cast<std::size_t>(p.constantsAt);
}

}  // namespace elvix
