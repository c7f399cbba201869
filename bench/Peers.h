// The evaluators that Debian packages, beside ours, each set up in its
// natural way for the strength formulas: the arguments %k become variables
// ak bound to the same values the program's evaluator reads. Each peer can
// compile a text (Compile) and evaluate what it compiled (Eval).
#pragma once

#include "StrengthFormulas.h"
#include "expr/Parser.h"
#include "schemas/CompiledBlock.h"

#include <fparser.hh>
#include <matheval.h>
#include <muParser.h>
#include <muparserx/mpParser.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The formula with %k written as ak, which every peer reads.
inline std::string PeerText(const char* formula) {
    std::string out;
    for (const char* p = formula; *p != '\0'; ++p) out += (*p == '%') ? 'a' : *p;
    return out;
}

inline std::string PeerVariable(std::size_t k) { return "a" + std::to_string(k); }

// The arguments' values, a1 .. a14, from the program's own rig.
struct PeerValues {
    std::array<double, elvix::ArgumentCount> values{};
    PeerValues() {
        const Rig rig;
        for (std::size_t k = 0; k < values.size(); ++k) values[k] = rig.Argument(k + 1);
    }
};

// Ours in the batch companion's use, the same as the peers': the program
// compiled once with every argument at hand, and run on the values in the
// argument cache, with no element and no link in between. It takes the
// program's own text (%k), not PeerText.
class OursBound : PeerValues {
public:
    OursBound() { state_.SetArgCount(elvix::EvaluatorArgCount); }
    void Compile(const std::string& text) {
        state_.SetExpressionText(text);
        program_ = elvix::Compile(state_, elvix::ArgumentCount);
        std::copy(values.begin(), values.end(), state_.cacheValues.begin());
    }
    double Eval() { return elvix::Run(program_, state_); }

private:
    elvix::TCalcState state_;
    elvix::TProgram program_;
};

// One row of the batch companion, as it runs: the twelve inputs bound,
// the five formulas computed in their order, each stored result where the
// later ones read it (the compiled block). Row() gives the thickness.
class OursRow : PeerValues {
public:
    OursRow() {
        for (std::size_t i = 0; i < elvix::InputCount; ++i)
            block_.SetInput(i, values[static_cast<std::size_t>(elvix::Inputs[i].argument - 1)]);
    }
    double Row() { return block_.Run().values[elvix::ResultThickness]; }

private:
    elvix::TCompiledBlock block_;
};

class MuParser : PeerValues {
public:
    MuParser() {
        for (std::size_t k = 0; k < values.size(); ++k) parser_.DefineVar(PeerVariable(k + 1), &values[k]);
    }
    void Compile(const std::string& text) { parser_.SetExpr(text); }
    double Eval() { return parser_.Eval(); }

private:
    mu::Parser parser_;
};

class MuParserX : PeerValues {
public:
    MuParserX() {
        for (std::size_t k = 0; k < values.size(); ++k) {
            variables_.push_back(std::make_unique<mup::Value>(values[k]));
            parser_.DefineVar(PeerVariable(k + 1), mup::Variable(variables_.back().get()));
        }
    }
    void Compile(const std::string& text) { parser_.SetExpr(text); }
    double Eval() { return parser_.Eval().GetFloat(); }

private:
    mup::ParserX parser_;
    std::vector<std::unique_ptr<mup::Value>> variables_;
};

class FParser : PeerValues {
public:
    FParser() {
        for (std::size_t k = 0; k < values.size(); ++k) names_ += (k == 0 ? "" : ",") + PeerVariable(k + 1);
    }
    // Compiled once: parsed and optimised, fparser's fastest use.
    void Compile(const std::string& text) {
        parser_.Parse(text, names_);
        parser_.Optimize();
    }
    // A text each time: parsed only, as one would use it so (Optimize is
    // an optional step that costs some fifty times a parse).
    void ParseOnly(const std::string& text) { parser_.Parse(text, names_); }
    double Eval() { return parser_.Eval(values.data()); }

private:
    FunctionParser parser_;
    std::string names_;
};

class MathEval : PeerValues {
public:
    MathEval() {
        for (std::size_t k = 0; k < values.size(); ++k) names_.push_back(PeerVariable(k + 1));
        for (std::string& n : names_) pointers_.push_back(n.data());
    }
    ~MathEval() {
        if (f_ != nullptr) evaluator_destroy(f_);
    }
    MathEval(const MathEval&) = delete;
    MathEval& operator=(const MathEval&) = delete;
    void Compile(const std::string& text) {
        if (f_ != nullptr) evaluator_destroy(f_);
        f_ = evaluator_create(const_cast<char*>(text.c_str()));
    }
    double Eval() { return evaluator_evaluate(f_, static_cast<int>(names_.size()), pointers_.data(), values.data()); }

private:
    void* f_ = nullptr;
    std::vector<std::string> names_;
    std::vector<char*> pointers_;
};

}  // namespace bench
