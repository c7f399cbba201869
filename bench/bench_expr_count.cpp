// bench_expr_count WHO K N: evaluates formula K (0..4) N times, compiled
// once, by WHO: ours, exprtk, muparser, muparserx, fparser or matheval; by ours as
// the batch companion runs it, on bound values (ours-bound); or by ours
// with a text it has not kept before every Calc (ours-each-time), and so
// parsing every text afresh as it did before it compiled
// (ours-parsed-each-time); or one row of the batch companion, the five
// formulas in their order with the inputs bound and the stored results
// fed on (ours-row, exprtk-row; K is not used). Under
// callgrind, (instructions for N - instructions for 1) / (N - 1) is the
// cost of one evaluation.
#include "ExprTkPeer.h"
#include "Peers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class Peer>
double Peers(const char* text, long n) {
    Peer peer;
    peer.Compile(bench::PeerText(text));
    double sum = 0;
    for (long i = 0; i < n; ++i) sum += peer.Eval();
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_expr_count WHO K N\n");
        return 2;
    }
    const std::string who = argv[1];
    const int k = std::atoi(argv[2]);
    const long n = std::atol(argv[3]);
    if (k < 0 || k > 4 || n < 1) return 2;
    const char* text = elvix::Formulas[static_cast<std::size_t>(k)].text;
    double sum = 0;
    if (who == "ours" || who == "ours-each-time" || who == "ours-parsed-each-time") {
        bench::Rig rig;
        if (who == "ours-parsed-each-time") rig.parser.SetEvaluation(elvix::TELMathParse::TEvaluation::Parsed);
        const auto texts = bench::Spellings(text);
        rig.parser.SetExpressionText(text);
        if (who == "ours") {
            for (long i = 0; i < n; ++i) sum += rig.Calc();
        } else {
            for (long i = 0; i < n; ++i) {
                rig.parser.SetExpressionText(texts[static_cast<std::size_t>(i) % texts.size()]);
                sum += rig.Calc();
            }
        }
    } else if (who == "ours-row") {
        bench::OursRow ours;
        for (long i = 0; i < n; ++i) sum += ours.Row();
    } else if (who == "exprtk-row") {
        bench::ExprTkRow peer;
        for (long i = 0; i < n; ++i) sum += peer.Row();
    } else if (who == "ours-bound") {
        bench::OursBound ours;
        ours.Compile(text);
        for (long i = 0; i < n; ++i) sum += ours.Eval();
    } else if (who == "muparser") {
        sum = Peers<bench::MuParser>(text, n);
    } else if (who == "muparserx") {
        sum = Peers<bench::MuParserX>(text, n);
    } else if (who == "fparser") {
        sum = Peers<bench::FParser>(text, n);
    } else if (who == "matheval") {
        sum = Peers<bench::MathEval>(text, n);
    } else if (who == "exprtk") {
        sum = Peers<bench::ExprTk>(text, n);
    } else {
        return 2;
    }
    std::printf("%.17g\n", sum / static_cast<double>(n));
    return 0;
}
