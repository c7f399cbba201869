// Fuzz target: the batch companion's CSV reading and writing on any bytes.
// Every record read is written and read back the same; the whole batch run
// on the same bytes never crashes, ends with one of its exit codes, and
// writes rows that are all as wide as its header line (below the lines it
// kept from above the header).
#include "batch/Batch.h"
#include "batch/Header.h"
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

void RoundTrip(const std::string& input, std::size_t piece) {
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
}

// What the run takes as the table's start: the lines it keeps from above
// the header (as in the file), whether there is a byte-order mark, and the
// delimiter, found on the input the way the run finds them.
struct TStart {
    std::string kept;
    bool bom = false;
    char delimiter = ',';
};

TStart TableStart(const std::string& input, std::size_t piece) {
    TStart start;
    try {
        TMemorySource in(input, piece);
        TCsvReader reader(in, 0, TEncoding::Detect);
        start.kept = reader
                         .SkipPreamble([&](const std::vector<std::string>& fields) {
                             for (const std::string& f : fields)
                                 if (NamesAnInput(HeaderText(f, reader.Encoding() != TEncoding::Cp1251))) return true;
                             return false;
                         })
                         .bytes;
        std::vector<std::string> header;
        reader.Next(header, TCsvReader::MaxColumns);
        start.delimiter = reader.Delimiter();
        start.bom = reader.HadByteOrderMark();
    } catch (const TCsvError&) {
    }
    return start;
}

void WholeRun(const std::string& input, std::size_t piece) {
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
    // The output begins with the lines kept from above the header, as they
    // were, and then reads back, in the run's delimiter, as a table whose
    // rows all have the header's width.
    const TStart start = TableStart(input, piece);
    const std::string begin = (start.bom ? "\xEF\xBB\xBF" : "") + start.kept;
    Check(out.bytes.compare(0, begin.size(), begin) == 0);
    TMemorySource written(out.bytes.substr(begin.size()));
    TCsvReader reader(written, start.delimiter, TEncoding::Detect);
    std::vector<std::string> header, row;
    Check(reader.Next(header, 1 << 13));
    while (reader.Next(row, 1 << 13)) Check(row.size() == header.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = Piece(bytes);
    const std::string input = bytes.empty() ? bytes : bytes.substr(1);
    RoundTrip(input, piece);
    WholeRun(input, piece);
    return 0;
}
