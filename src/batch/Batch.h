// The batch companion: the formula block run over the rows of a table.
#pragma once

#include "batch/Csv.h"
#include "batch/Io.h"
#include "schemas/Calculation.h"

#include <array>
#include <csignal>
#include <iosfwd>
#include <string>
#include <vector>

namespace elvix::batch {

enum class TDecimalMark { Detect, Comma, Point };

// NAME=VALUE or NAME=HEADER as typed on the command line (UTF-8, or the
// system's code page where that is not UTF-8).
struct TAssignment {
    std::string name, value;
};

struct TBatchOptions {
    char delimiter = 0;  // 0: found from the header line
    TEncoding encoding = TEncoding::Detect;
    // Detect: a decimal comma when the delimiter is not ","; in a ","
    // table, quoted numbers with a decimal comma tell («"0,45"»).
    TDecimalMark decimal = TDecimalMark::Detect;
    // --set: an input's value for every row whose cell does not give it.
    std::vector<TAssignment> settings;
    // --column: the input a header stands for.
    std::vector<TAssignment> placements;
    // --pass: headers passed through unread.
    std::vector<std::string> passed;
    // Set (to the signal's number) when the run is to end at the next row
    // boundary.
    const volatile std::sig_atomic_t* interrupted = nullptr;
    // --note: where the calculation note goes (nullptr: none), and the date
    // it shows.
    TByteSink* note = nullptr;
    std::string noteDate;
};

// Exit codes of a run.
enum : int {
    ExitAllComputed = 0,   // every row computed, no status
    ExitSomeStatus = 1,    // every row written, some with a status
    ExitStopped = 2,       // malformed input, or a read or write error
    ExitBrokenPipe = 141,  // the reader of the output went away
    // 128 + the signal's number: interrupted (SIGINT 130, SIGTERM 143)
};

// Reads the table from `in` and writes it with the results to `out`;
// messages go to `err`. Returns one of the exit codes above.
int RunBatch(TByteSource& in, TByteSink& out, std::ostream& err, const TBatchOptions& options = {});

}  // namespace elvix::batch
