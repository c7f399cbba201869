// exprtk beside the other peers (Peers.h), in its natural use: the
// variables a1 … a14 bound to the same values in a symbol table, the text
// compiled once into an expression (with exprtk's own optimisations, on by
// default), then `value()` each time. Kept apart from Peers.h because the
// header is large: only the two evaluator benchmarks include it.
#pragma once

#include "Peers.h"

#include <exprtk.hpp>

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

}  // namespace bench
