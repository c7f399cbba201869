// The batch companion: the formula block run over the rows of a table.
#pragma once

#include "batch/Csv.h"
#include "batch/Io.h"
#include "elements/elGlobalVar.h"
#include "elements/elMultiElementEx.h"
#include "schemas/Calculation.h"
#include "values/MessageBox.h"

#include <array>
#include <iosfwd>
#include <string>

namespace elvix::batch {

// A field of the table as the formula block reads it: a number the run
// has already checked.
class TFieldPoint : public TElement {
public:
    void SetValue(double value) { value_ = value; }
    void Value(TData& value, std::uint16_t index);

private:
    double value_ = 0;
};

struct TRowResult {
    std::array<std::string, ResultCount> texts;  // as the results group writes them
    int failedFormula = 0;                       // 0 when all five gave results
};

// One formula block, with its data points wired to the fields of a row.
class TCalculator {
public:
    TCalculator();
    ~TCalculator();
    TCalculator(const TCalculator&) = delete;
    TCalculator& operator=(const TCalculator&) = delete;
    std::array<TFieldPoint, InputCount> Fields;  // by input; Run reads what they were last given
    TRowResult Run();

private:
    TELMultiElementEx container_;
    TELGlobalVar readRu_, readRy_;
    std::array<TELGlobalVar, ResultCount> results_;
    bool failed_ = false;
    TMessageBoxFunction previous_;
};

enum class TDecimalMark { Detect, Comma, Point };

struct TBatchOptions {
    char delimiter = 0;  // 0: found from the header line
    TEncoding encoding = TEncoding::Detect;
    // Detect: a decimal comma when the delimiter is not ",".
    TDecimalMark decimal = TDecimalMark::Detect;
};

// Exit codes of a run.
enum : int {
    ExitAllComputed = 0,   // every row computed, no status
    ExitSomeStatus = 1,    // every row written, some with a status
    ExitStopped = 2,       // malformed input, or a read or write error
    ExitBrokenPipe = 141,  // the reader of the output went away
};

// Reads the table from `in` and writes it with the results to `out`;
// messages go to `err`. Returns one of the exit codes above.
int RunBatch(TByteSource& in, TByteSink& out, std::ostream& err, const TBatchOptions& options = {});

}  // namespace elvix::batch
