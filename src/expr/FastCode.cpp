#include "expr/FastCode.h"

#include "machine/CodeMemory.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace elvix {

#if defined(__x86_64__) || defined(_M_X64)

namespace {

// Opcodes: the SSE2 scalar double instructions (F2 0F op) and the two
// packed ones used on whole registers (66 0F op).
enum : std::uint8_t {
    MovSd = 0x10,
    MovSdStore = 0x11,
    AddSd = 0x58,
    MulSd = 0x59,
    SubSd = 0x5C,
    DivSd = 0x5E,
    MovApd = 0x28,
    XorPd = 0x57,
};

std::uint8_t Opcode(TFastOp op) {
    switch (op) {
    case TFastOp::Add: return AddSd;
    case TFastOp::Subtract: return SubSd;
    case TFastOp::Multiply: return MulSd;
    default: return DivSd;
    }
}

// The cache's address arrives in the second argument's register.
// A sequence's values' array arrives in the first.
#ifdef _WIN32
constexpr int Values = 1;  // rcx
constexpr int Cache = 2;   // rdx
#else
constexpr int Values = 7;  // rdi
constexpr int Cache = 6;   // rsi
#endif
// xmm0 … xmm4 hold values (xmm0 the result), xmm5 is scratch; a sequence
// keeps its witness in xmm4. Both calling conventions let a function
// change these six without saving them.
constexpr int Witness = 4;
constexpr int Scratch = 5;
// Beyond this the tree of nodes is used: a formula so large gains nothing
// from machine code (and where the places are stored, the code is short).
constexpr std::size_t MaxCode = 64 * 1024;
// A place's byte offset is a 32-bit displacement.
constexpr std::int32_t MaxPlace = (1 << 28) - 1;

bool IsLeaf(const TFastSource& s) { return s.from == TFrom::Place || s.from == TFrom::Constant; }

bool PlacesFit(const std::vector<TFastShape>& shapes) {
    for (const TFastShape& n : shapes)
        for (const TFastSource* s : {&n.a, &n.b})
            if (s->from != TFrom::Constant && s->from != TFrom::Node && (s->x > MaxPlace || s->y > MaxPlace))
                return false;
    return true;
}

class TWriter {
public:
    // One program: the root's value into xmm0, return.
    bool Write(const std::vector<TFastShape>& shapes) {
        if (!PlacesFit(shapes) || !Node(shapes, shapes.back(), 0)) return false;
        code_.push_back(0xC3);  // ret
        return Finish();
    }

    // Programs one after another: each value into xmm0, then to the
    // values' array (the first argument) and, where the part says so, to
    // its place of the cache; the witness (xmm4) is +0 while every value is
    // finite and NaN after the first that is not ((w + v) - v); it is
    // returned. A program's values have one register fewer.
    bool Write(const std::vector<TFastPart>& parts) {
        valueRegisters_ = Witness;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const TFastPart& part = parts[k];
            if (part.shapes.empty() || part.store > MaxPlace || !PlacesFit(part.shapes) ||
                !Node(part.shapes, part.shapes.back(), 0))
                return false;
            Memory(MovSdStore, 0, Values, static_cast<std::int32_t>(k));
            if (part.store >= 0) Memory(MovSdStore, 0, Cache, part.store);
            if (k == 0) {
                Packed(MovApd, Witness, 0);
            } else {
                Scalar(AddSd, Witness, 0);
            }
            Scalar(SubSd, Witness, 0);
        }
        Packed(MovApd, 0, Witness);
        code_.push_back(0xC3);  // ret
        return Finish();
    }
    const std::vector<std::uint8_t>& Bytes() const { return code_; }

private:
    // The constants after the code.
    bool Finish() {
        while (code_.size() % sizeof(double) != 0) code_.push_back(0xCC);
        const std::size_t table = code_.size();
        for (const double c : constants_) {
            std::uint8_t bytes[sizeof c];
            std::memcpy(bytes, &c, sizeof c);
            code_.insert(code_.end(), bytes, bytes + sizeof c);
        }
        // Each load of a constant is relative to the end of its instruction,
        // which its 32-bit displacement ends.
        for (const auto& [at, index] : fixups_)
            Put32(at, static_cast<std::int32_t>(table + index * sizeof(double) - (at + 4)));
        return code_.size() <= MaxCode;
    }

    // A node's value into register `reg`.
    bool Node(const std::vector<TFastShape>& shapes, const TFastShape& n, int reg) {
        if (code_.size() > MaxCode) return false;
        TFastSource a = n.a, b = n.b;
        // Addition and multiplication give the same finite value either way
        // round: the node below first, so that the leaf is read straight
        // from memory by the operation.
        if ((n.op == TFastOp::Add || n.op == TFastOp::Multiply) && IsLeaf(a) && !IsLeaf(b)) std::swap(a, b);
        if (!Value(shapes, a, reg)) return false;
        switch (n.op) {
        case TFastOp::Value: return true;
        case TFastOp::Negate:
            Constant(MovSd, Scratch, -0.0);  // the sign bit alone
            Packed(XorPd, reg, Scratch);
            return true;
        default: return Apply(shapes, n.op, reg, b);
        }
    }

    // A source's value into register `reg`.
    bool Value(const std::vector<TFastShape>& shapes, const TFastSource& s, int reg) {
        if (reg >= valueRegisters_) return false;
        switch (s.from) {
        case TFrom::Place: Place(MovSd, reg, s.x); return true;
        case TFrom::Constant: Constant(MovSd, reg, s.constant); return true;
        case TFrom::Node: return Node(shapes, shapes[static_cast<std::size_t>(s.x)], reg);
        default: {
            Place(MovSd, reg, s.x);
            TFastSource y;
            y.x = s.y;
            return Apply(shapes, PairOp(s.from), reg, y);
        }
        }
    }

    // Register `reg` op= the value of `b`. A division by a computed value
    // that is not finite poisons the result, as the tree's does; an
    // argument or a constant is no operation that could have failed, and
    // the checked program divides by an infinite one without failing.
    bool Apply(const std::vector<TFastShape>& shapes, TFastOp op, int reg, const TFastSource& b) {
        if (b.from == TFrom::Place) {
            Place(Opcode(op), reg, b.x);
            return true;
        }
        if (b.from == TFrom::Constant) {
            Constant(Opcode(op), reg, b.constant);
            return true;
        }
        const int other = reg + 1;
        if (!Value(shapes, b, other)) return false;
        if (op == TFastOp::Divide) {
            Packed(MovApd, Scratch, other);
            Scalar(SubSd, Scratch, other);  // b - b
            Scalar(DivSd, reg, other);
            Scalar(SubSd, reg, Scratch);
        } else {
            Scalar(Opcode(op), reg, other);
        }
        return true;
    }

    // op xmm(reg), [cache + 8 * place]
    void Place(std::uint8_t op, int reg, std::int32_t place) { Memory(op, reg, Cache, place); }
    // op xmm(reg), [base + 8 * index]
    void Memory(std::uint8_t op, int reg, int base, std::int32_t index) {
        Prefix(0xF2, op);
        Modrm(2, reg, base);
        code_.resize(code_.size() + 4);
        Put32(code_.size() - 4, index * static_cast<std::int32_t>(sizeof(double)));
    }
    // op xmm(reg), [rip + the constant's place in the table]
    void Constant(std::uint8_t op, int reg, double value) {
        Prefix(0xF2, op);
        Modrm(0, reg, 5);
        fixups_.emplace_back(code_.size(), constants_.size());
        code_.resize(code_.size() + 4);
        constants_.push_back(value);
    }
    void Scalar(std::uint8_t op, int to, int from) {
        Prefix(0xF2, op);
        Modrm(3, to, from);
    }
    void Packed(std::uint8_t op, int to, int from) {
        Prefix(0x66, op);
        Modrm(3, to, from);
    }
    void Prefix(std::uint8_t prefix, std::uint8_t op) { code_.insert(code_.end(), {prefix, 0x0F, op}); }
    void Modrm(int mod, int reg, int rm) { code_.push_back(static_cast<std::uint8_t>(mod << 6 | reg << 3 | rm)); }
    void Put32(std::size_t at, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) code_[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(u >> (8 * k));
    }

    int valueRegisters_ = Witness + 1;
    std::vector<std::uint8_t> code_;
    std::vector<double> constants_;
    std::vector<std::pair<std::size_t, std::size_t>> fixups_;  // a displacement's offset, its constant
};

template <class TCode, class TWhat>
TCode Code(const TWhat& what) {
    TWriter writer;
    if (what.empty() || !writer.Write(what)) return {};
    TCode code;
    code.memory = ExecutableCopy(writer.Bytes().data(), writer.Bytes().size());
    if (!code.memory) return {};
    const void* start = code.memory.get();
    static_assert(sizeof code.entry == sizeof start);
    std::memcpy(&code.entry, &start, sizeof start);
    return code;
}

}  // namespace

TMachineCode MachineCode(const std::vector<TFastShape>& shapes) { return Code<TMachineCode>(shapes); }
TFastSequence SequenceCode(const std::vector<TFastPart>& parts) { return Code<TFastSequence>(parts); }

#else

TMachineCode MachineCode(const std::vector<TFastShape>&) { return {}; }
TFastSequence SequenceCode(const std::vector<TFastPart>&) { return {}; }

#endif

}  // namespace elvix
