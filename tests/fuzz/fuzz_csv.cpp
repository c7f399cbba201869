// Fuzz target: the batch companion's CSV reading and writing on any bytes.
// Every record read is written and read back the same; the whole batch run
// on the same bytes never crashes, ends with one of its exit codes, and
// writes rows that are all as wide as its header line.
#include "batch/Batch.h"
#include "support/CsvRecord.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace elvix::batch;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr std::size_t MaxFields = 64;

// The first byte chooses how the input arrives: in pieces of 1 to 64 bytes,
// so that every buffer boundary is met.
std::size_t Piece(const std::string& bytes) {
    return bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 64;
}

// Answers the delimiter that the reader found.
char RoundTrip(const std::string& input, std::size_t piece) {
    std::vector<std::vector<std::string>> records;
    char delimiter = ',';
    try {
        TMemorySource in(input, piece);
        TCsvReader reader(in, 0, TEncoding::Detect);
        std::vector<std::string> fields;
        while (reader.Next(fields, MaxFields) && fields.size() <= MaxFields) records.push_back(fields);
        delimiter = reader.Delimiter();
    } catch (const TCsvError&) {
    }
    std::string written;
    for (const auto& record : records) elvix::test::AppendRecord(written, record, delimiter);
    TMemorySource again(written, piece);
    TCsvReader reader(again, delimiter, TEncoding::Detect);
    std::vector<std::string> back;
    for (const auto& record : records) {
        Check(reader.Next(back, MaxFields));
        Check(back == record);
    }
    Check(!reader.Next(back, MaxFields));
    return delimiter;
}

void WholeRun(const std::string& input, std::size_t piece, char delimiter) {
    TMemorySource in(input, piece);
    TMemorySink out;
    std::ostringstream err;
    // The design data a table leaves out, as --set gives it, so that a
    // table of any columns gets as far as its rows.
    TBatchOptions options;
    for (const elvix::TInput i : {elvix::Pressure, elvix::Diameter, elvix::Yield, elvix::Tensile})
        options.settings.push_back({elvix::Inputs[i].column, elvix::Inputs[i].initial});
    const int code = RunBatch(in, out, err, options);
    Check(code == ExitAllComputed || code == ExitSomeStatus || code == ExitStopped);
    if (code == ExitStopped || out.bytes.empty()) return;
    // The output reads back, in the input's delimiter, as a table whose rows
    // all have the header's width.
    TMemorySource written(out.bytes);
    TCsvReader reader(written, delimiter, TEncoding::Detect);
    std::vector<std::string> header, row;
    Check(reader.Next(header, 1 << 13));
    while (reader.Next(row, 1 << 13)) Check(row.size() == header.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = Piece(bytes);
    const std::string input = bytes.empty() ? bytes : bytes.substr(1);
    WholeRun(input, piece, RoundTrip(input, piece));
    return 0;
}
