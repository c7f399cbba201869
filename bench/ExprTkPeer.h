// exprtk beside the other peers (Peers.h), in its natural use: the
// variables a1 … a14 bound to the same values in a symbol table, the text
// compiled once into an expression (with exprtk's own optimisations, on by
// default), then `value()` each time. Kept apart from Peers.h because the
// header is large: only the two evaluator benchmarks include it.
#pragma once

#include "Peers.h"

#include <exprtk.hpp>

#include <array>
#include <stdexcept>
#include <string>

namespace bench {

class ExprTk : PeerValues {
public:
    ExprTk() {
        for (std::size_t k = 0; k < values.size(); ++k) symbols_.add_variable(PeerVariable(k + 1), values[k]);
        expression_.register_symbol_table(symbols_);
    }
    void Compile(const std::string& text) {
        if (!parser_.compile(text, expression_)) throw std::runtime_error("exprtk: " + parser_.error());
    }
    double Eval() { return expression_.value(); }

private:
    exprtk::symbol_table<double> symbols_;
    exprtk::expression<double> expression_;
    exprtk::parser<double> parser_;
};

// The same row by exprtk (OursRow): the twelve input variables set, the
// five expressions evaluated in their order, each result stored in the
// variable the later ones read.
class ExprTkRow : PeerValues {
public:
    ExprTkRow() : inputs_(values) {
        for (std::size_t k = 0; k < values.size(); ++k) symbols_.add_variable(PeerVariable(k + 1), values[k]);
        for (std::size_t k = 0; k < elvix::ResultCount; ++k) {
            expressions_[k].register_symbol_table(symbols_);
            if (!parser_.compile(PeerText(elvix::Formulas[k].text), expressions_[k]))
                throw std::runtime_error("exprtk: " + parser_.error());
        }
    }
    double Row() {
        for (const elvix::TInputRow& input : elvix::Inputs) {
            const auto at = static_cast<std::size_t>(input.argument - 1);
            values[at] = inputs_[at];
        }
        double v = 0;
        for (std::size_t k = 0; k < elvix::ResultCount; ++k) {
            v = expressions_[k].value();
            if (elvix::Formulas[k].feeds != 0) values[static_cast<std::size_t>(elvix::Formulas[k].feeds - 1)] = v;
        }
        return v;
    }

private:
    std::array<double, elvix::ArgumentCount> inputs_;
    exprtk::symbol_table<double> symbols_;
    std::array<exprtk::expression<double>, elvix::ResultCount> expressions_;
    exprtk::parser<double> parser_;
};

}  // namespace bench
