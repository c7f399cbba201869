// The output table of the batch companion: the header line and whole rows,
// in input order, in the output's encoding. Each row is written into the
// output's buffer in one pass as it comes; the buffer goes to the output
// in blocks of whole rows.
#pragma once

#include "batch/Csv.h"
#include "batch/Io.h"
#include "schemas/CompiledBlock.h"

#include <cstddef>
#include <string>
#include <vector>

namespace elvix::batch {

class TRowWriter {
public:
    // `encoding`: the output's, or Detect to take the input's when the
    // first text beyond ASCII is written.
    TRowWriter(TByteSink& out, TEncoding encoding);
    TRowWriter(const TRowWriter&) = delete;
    TRowWriter& operator=(const TRowWriter&) = delete;

    // Before the first row: the delimiter, the columns of the header, and
    // where the results' columns stand (-1: after them).
    void SetLayout(char delimiter, std::size_t columns, int results);

    // The header line, before any row: bytes as they are, and a field of
    // the file read in `input`'s encoding.
    void Append(const std::string& bytes) { output_ += bytes; }
    void Append(char byte) { output_.push_back(byte); }
    // `plain`: the field needs no look for quoting (TCsvReader's form 0).
    void PutField(const std::string& raw, TEncoding input, bool plain = false);

    // A row: its fields, the fields' forms as the reader gave them
    // (nullptr: not known, each field is looked at), its status, its
    // figures (nullptr: none), whether they take a decimal comma, and the
    // input's encoding when the row was read. Throws TIoError when a write
    // fails.
    void Row(const std::vector<std::string>& fields, const std::vector<char>* forms, const std::string& status,
             const TBlockResult* result, bool comma, TEncoding input);

    // Writes everything held and flushes; throws TIoError when a write
    // fails.
    void Finish();
    // Whether a write failed.
    bool Failed() const { return failed_; }
    // The rows whose bytes the output has taken.
    std::size_t RowsWritten() const { return rowsWritten_; }

private:
    TEncoding OutputEncoding(TEncoding input);
    std::string OutputText(const std::string& cp1251, TEncoding input);
    // Writes what is held once it is large, or all of it and flushes.
    void Flush(bool all);

    TByteSink& out_;
    TEncoding outEncoding_;
    char delimiter_ = ',';
    std::size_t columns_ = 0;
    int results_ = -1;
    std::string output_, text_;
    bool failed_ = false;
    std::size_t rowsHeld_ = 0;  // whole rows in output_
    std::size_t rowsWritten_ = 0;
};

}  // namespace elvix::batch
