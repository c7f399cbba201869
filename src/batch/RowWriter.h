// The output table of the batch companion: the header line and whole rows,
// in input order, in the output's encoding. The rows of a long table are
// written by a thread of its own, handed over in batches, while the run
// reads and computes the next ones; a short table's rows are written by
// the run's own thread. Either way the bytes are the same.
#pragma once

#include "batch/Csv.h"
#include "batch/Io.h"
#include "schemas/CompiledBlock.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace elvix::batch {

class TRowWriter {
public:
    // `encoding`: the output's, or Detect to take the input's when the
    // first text beyond ASCII is written. `rowsPerHandOver`: rows handed
    // to the writing thread at a time; 0: no writing thread, the rows are
    // written on the caller's.
    TRowWriter(TByteSink& out, TEncoding encoding, std::size_t rowsPerHandOver);
    // Ends the writing thread; rows not yet written are dropped.
    ~TRowWriter();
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

    // A row: its fields and its status (both taken: `fields` comes back
    // holding other strings to reuse, `status` empty), the fields' forms as
    // the reader gave them (nullptr: not known, each field is looked at),
    // its figures (nullptr: none), whether they take a decimal comma, and
    // the input's encoding when the row was read. Throws TIoError when an
    // earlier write failed.
    void Row(std::vector<std::string>& fields, const std::vector<char>* forms, std::string& status,
             const TBlockResult* result, bool comma, TEncoding input);

    // Writes everything handed over and flushes; throws TIoError when a
    // write fails.
    void Finish();
    // Whether a write failed.
    bool Failed() const { return failed_.load(); }
    // The rows whose bytes the output has taken.
    std::size_t RowsWritten() const { return rowsWritten_.load(); }

private:
    struct TRowRecord {
        std::vector<std::string> fields;
        std::vector<char> forms;  // empty: not known
        std::string status;
        TBlockResult result;
        bool computed = false, comma = false;
        TEncoding input = TEncoding::Detect;
    };
    struct TBatch {
        std::vector<TRowRecord> rows;
        std::size_t used = 0, bytes = 0;
    };

    TEncoding OutputEncoding(TEncoding input);
    std::string OutputText(const std::string& cp1251, TEncoding input);
    void WriteRow(const TRowRecord& row);
    void WriteBatch(TBatch& batch);
    // Writes what is held once it is large, or all of it and flushes.
    void Flush(bool all);
    void Send();
    std::unique_ptr<TBatch> Take();
    void RunThread();

    TByteSink& out_;
    TEncoding outEncoding_;
    std::size_t rowsPerHandOver_;
    bool oneThread_;
    char delimiter_ = ',';
    std::size_t columns_ = 0;
    int results_ = -1;
    std::string output_, text_;
    std::atomic<bool> failed_{false};  // set by either thread
    std::size_t rowsHeld_ = 0;         // rows in output_, by the writing thread
    std::atomic<std::size_t> rowsWritten_{0};

    // The hand-over. Batches are filled here, written there, and come back
    // to be filled again; at most two are out at a time.
    std::unique_ptr<TBatch> filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<TBatch>> full_, free_;
    std::size_t batchesOut_ = 0;
    bool finishing_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace elvix::batch
