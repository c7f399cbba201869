// Streaming CSV: a reader of records from a stream (RFC 4180 quoting, CR LF
// or LF line ends, a UTF-8 byte-order mark skipped) and a writer.
#pragma once

#include <cstdio>
#include <istream>
#include <string>
#include <vector>

namespace elvix::batch {

class TCsvError {
public:
    std::string message;
};

class TCsvReader {
public:
    explicit TCsvReader(std::istream& in) : in_(in) {}

    // Reads the next record into `fields` (reusing their storage); false at
    // the end of the input. Throws TCsvError for a quote left open.
    bool Next(std::vector<std::string>& fields);

    // The line on which the last record began (1-based).
    long RecordLine() const { return recordLine_; }

private:
    int Get();
    int Peek();

    std::istream& in_;
    char buffer_[1 << 16];
    std::size_t pos_ = 0, end_ = 0;
    bool started_ = false;
    long line_ = 1;
    long recordLine_ = 0;
};

// Appends one record to `out`, quoting fields that need it.
void AppendField(std::string& out, const std::string& field);

}  // namespace elvix::batch
