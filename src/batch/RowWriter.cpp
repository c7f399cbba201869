#include "batch/RowWriter.h"

#include "values/Convert.h"
#include "values/Cp1251.h"

namespace elvix::batch {

TRowWriter::TRowWriter(TByteSink& out, TEncoding encoding) : out_(out), outEncoding_(encoding) {}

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

void TRowWriter::Row(const std::vector<std::string>& fields, const std::vector<char>* forms, const std::string& status,
                     const TBlockResult* result, bool comma, TEncoding input) {
    // Result column k (the status after the five). A figure is digits, a
    // sign and one decimal mark: it needs quotes only where its mark is the
    // delimiter, and otherwise goes straight into the output.
    const bool figuresNeedQuotes = comma && delimiter_ == ',';
    auto putResult = [&](std::size_t k) {
        if (k == ResultCount) {
            if (!status.empty()) AppendField(output_, OutputText(status, input), delimiter_);
            return;
        }
        if (result == nullptr || k >= result->computed) return;
        std::string& into = figuresNeedQuotes ? text_ : output_;
        if (figuresNeedQuotes) text_.clear();
        const std::size_t start = into.size();
        AppendRealText(into, result->values[k]);
        if (comma)
            if (const std::size_t point = into.find('.', start); point != std::string::npos) into[point] = ',';
        if (figuresNeedQuotes) AppendField(output_, text_, delimiter_);
    };
    const std::size_t first = results_ < 0 ? columns_ : static_cast<std::size_t>(results_);
    for (std::size_t c = 0; c < columns_; ++c) {
        if (c > 0) output_.push_back(delimiter_);
        if (c >= first && c <= first + ResultCount) putResult(c - first);
        else if (c < fields.size())
            PutField(fields[c], input, forms != nullptr && c < forms->size() && (*forms)[c] == 0);
    }
    if (results_ < 0)
        for (std::size_t k = 0; k <= ResultCount; ++k) {
            output_.push_back(delimiter_);
            putResult(k);
        }
    output_ += "\r\n";
    ++rowsHeld_;
    Flush(false);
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

void TRowWriter::Finish() { Flush(true); }

}  // namespace elvix::batch
