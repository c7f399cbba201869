// pipestrength-batch [FILE]: the strength calculation for every row of a
// CSV table (UTF-8), written to standard output with the five results.
#include "batch/Batch.h"

#include <cstring>
#include <fstream>
#include <iostream>

namespace {

const char* const Usage =
    "usage: pipestrength-batch [FILE]\n"
    "Reads a CSV table (UTF-8) from FILE or standard input and writes it to standard\n"
    "output with the columns Ru, Ry, R, criterion, thickness and status added.\n"
    "Input columns: pressure, diameter, yield, tensile, material, pipe_correction,\n"
    "fitting_correction, importance, working, pipe_fitting, capacity, load; a missing\n"
    "column takes the window's initial value. An optional column grade (10, 20, 35, 45,\n"
    "10Г2, 15Х, 20Х, 40Х, 30ХГСА, 15ХМ) fills yield and tensile where the row leaves them\n"
    "empty. Other columns are passed through. Exit code 2 on bad input.\n";

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << Usage;
            return 0;
        }
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::cerr << "pipestrength-batch: unknown option " << argv[i] << "\n" << Usage;
            return 2;
        }
        if (file != nullptr) {
            std::cerr << "pipestrength-batch: one file at most\n" << Usage;
            return 2;
        }
        file = argv[i];
    }
    if (file == nullptr || std::strcmp(file, "-") == 0)
        return elvix::batch::RunBatch(std::cin, std::cout, std::cerr);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "pipestrength-batch: cannot read " << file << "\n";
        return 2;
    }
    return elvix::batch::RunBatch(in, std::cout, std::cerr);
}
