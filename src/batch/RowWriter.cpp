#include "batch/RowWriter.h"

#include "values/Convert.h"
#include "values/Cp1251.h"

#include <algorithm>

#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif

namespace elvix::batch {

namespace {

// A batch is handed over at this many bytes of fields (each counted with
// its string) even when it has fewer rows, so that memory stays bounded on
// long and on wide rows.
constexpr std::size_t MaxBatchBytes = std::size_t{1} << 20;
// Batches handed over and not yet written back.
constexpr std::size_t MaxBatchesOut = 2;

}  // namespace

TRowWriter::TRowWriter(TByteSink& out, TEncoding encoding, std::size_t rowsPerHandOver)
    : out_(out),
      outEncoding_(encoding),
      // On one thread each row is written as it comes.
      rowsPerHandOver_(std::max<std::size_t>(rowsPerHandOver, 1)),
      oneThread_(rowsPerHandOver == 0) {}

TRowWriter::~TRowWriter() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
        full_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void TRowWriter::SetLayout(char delimiter, std::size_t columns, int results) {
    delimiter_ = delimiter;
    columns_ = columns;
    results_ = results;
}

// The output's encoding is the input's; it is fixed when the first text
// beyond ASCII is written. A status written before the input showed its
// encoding fixes UTF-8, and later fields are converted to it.
TEncoding TRowWriter::OutputEncoding(TEncoding input) {
    if (outEncoding_ == TEncoding::Detect) outEncoding_ = input == TEncoding::Detect ? TEncoding::Utf8 : input;
    return outEncoding_;
}

void TRowWriter::PutField(const std::string& raw, TEncoding input, bool plain) {
    // Once the output's encoding is fixed as the input's, no field needs a
    // look for bytes beyond ASCII.
    const bool same = outEncoding_ != TEncoding::Detect && outEncoding_ == input;
    if (same || IsAscii(raw) || OutputEncoding(input) == input) AppendField(output_, raw, delimiter_, plain);
    else
        AppendField(output_, OutputEncoding(input) == TEncoding::Utf8 ? Utf8FromCp1251(raw) : Cp1251FromUtf8(raw),
                    delimiter_);
}

std::string TRowWriter::OutputText(const std::string& cp1251, TEncoding input) {
    return !IsAscii(cp1251) && OutputEncoding(input) == TEncoding::Utf8 ? Utf8FromCp1251(cp1251) : cp1251;
}

void TRowWriter::WriteRow(const TRowRecord& row) {
    // Result column k (the status after the five). A figure is digits, a
    // sign and one decimal mark: it needs quotes only where its mark is the
    // delimiter, and otherwise goes straight into the output.
    const bool figuresNeedQuotes = row.comma && delimiter_ == ',';
    auto putResult = [&](std::size_t k) {
        if (k == ResultCount) {
            if (!row.status.empty()) AppendField(output_, OutputText(row.status, row.input), delimiter_);
            return;
        }
        if (!row.computed || k >= row.result.computed) return;
        std::string& into = figuresNeedQuotes ? text_ : output_;
        if (figuresNeedQuotes) text_.clear();
        const std::size_t start = into.size();
        AppendRealText(into, row.result.values[k]);
        if (row.comma)
            if (const std::size_t point = into.find('.', start); point != std::string::npos) into[point] = ',';
        if (figuresNeedQuotes) AppendField(output_, text_, delimiter_);
    };
    const std::size_t first = results_ < 0 ? columns_ : static_cast<std::size_t>(results_);
    for (std::size_t c = 0; c < columns_; ++c) {
        if (c > 0) output_.push_back(delimiter_);
        if (c >= first && c <= first + ResultCount) putResult(c - first);
        else if (c < row.fields.size()) PutField(row.fields[c], row.input, c < row.forms.size() && row.forms[c] == 0);
    }
    if (results_ < 0)
        for (std::size_t k = 0; k <= ResultCount; ++k) {
            output_.push_back(delimiter_);
            putResult(k);
        }
    output_ += "\r\n";
    ++rowsHeld_;
}

void TRowWriter::WriteBatch(TBatch& batch) {
    for (std::size_t i = 0; i < batch.used; ++i) {
        WriteRow(batch.rows[i]);
        Flush(false);
    }
    batch.used = 0;
    batch.bytes = 0;
}

void TRowWriter::Flush(bool all) {
    if (output_.size() < (std::size_t{1} << 16) && !all) return;
    try {
        out_.Write(output_);
        output_.clear();
        rowsWritten_ += rowsHeld_;
        rowsHeld_ = 0;
        if (all) out_.Flush();
    } catch (const TIoError&) {
        failed_ = true;
        throw;
    }
}

void TRowWriter::Row(std::vector<std::string>& fields, const std::vector<char>* forms, std::string& status,
                     const TBlockResult* result, bool comma, TEncoding input) {
    if (!filling_) filling_ = Take();
    TBatch& b = *filling_;
    if (b.used == b.rows.size()) b.rows.emplace_back();
    TRowRecord& r = b.rows[b.used++];
    r.fields.swap(fields);
    if (forms != nullptr) r.forms.assign(forms->begin(), forms->end());
    else r.forms.clear();
    r.status.swap(status);
    status.clear();
    r.computed = result != nullptr;
    if (result != nullptr) r.result = *result;
    r.comma = comma;
    r.input = input;
    // A field holds its string as well as its bytes: a row of thousands of
    // empty cells is not nothing.
    for (const std::string& f : r.fields) b.bytes += sizeof(std::string) + f.size();
    if (b.used < rowsPerHandOver_ && b.bytes < MaxBatchBytes) return;
    if (oneThread_) WriteBatch(b);
    else Send();
}

// The first full batch starts the writing thread.
void TRowWriter::Send() {
    if (!thread_.joinable()) thread_ = std::thread(&TRowWriter::RunThread, this);
    {
        const std::lock_guard lock(mutex_);
        full_.push_back(std::move(filling_));
        ++batchesOut_;
    }
    changed_.notify_all();
}

std::unique_ptr<TRowWriter::TBatch> TRowWriter::Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return batchesOut_ < MaxBatchesOut || error_; });
    if (error_) {
        failed_ = true;
        std::rethrow_exception(error_);
    }
    if (free_.empty()) return std::make_unique<TBatch>();
    auto b = std::move(free_.front());
    free_.pop_front();
    return b;
}

void TRowWriter::RunThread() {
#ifndef _WIN32
    // The ending signals go to the reading thread, whose waiting read they
    // cut short.
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals()) sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
#endif
    for (;;) {
        std::unique_ptr<TBatch> b;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !full_.empty() || finishing_; });
            if (full_.empty()) return;
            b = std::move(full_.front());
            full_.pop_front();
        }
        try {
            WriteBatch(*b);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            error_ = std::current_exception();
            full_.clear();
            changed_.notify_all();
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            free_.push_back(std::move(b));
            --batchesOut_;
        }
        changed_.notify_all();
    }
}

void TRowWriter::Finish() {
    if (thread_.joinable()) {
        if (filling_ && filling_->used > 0) Send();
        {
            const std::lock_guard lock(mutex_);
            finishing_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (error_) {
            failed_ = true;
            std::rethrow_exception(error_);
        }
    } else if (filling_) {
        WriteBatch(*filling_);
    }
    Flush(true);
}

}  // namespace elvix::batch
