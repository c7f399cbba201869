// Streaming CSV as spreadsheets write it: RFC 4180 quoting, CR LF or LF
// line ends, "," ";" or tab between fields (found from the header line),
// UTF-8 (with or without a byte-order mark) or CP1251 (found from the first
// bytes that are not ASCII). The reader hands out the fields' bytes as they
// are in the file; its memory is bounded whatever the input.
#pragma once

#include "batch/Io.h"

#include <cstddef>
#include <string>
#include <vector>

namespace elvix::batch {

class TCsvError {
public:
    std::string message;
};

enum class TEncoding { Detect, Utf8, Cp1251 };

class TCsvReader {
public:
    // Beyond these the input is not a table this program reads; the reader
    // stops with a TCsvError instead of holding it all.
    static constexpr std::size_t MaxColumns = 4096;
    static constexpr std::size_t MaxFieldBytes = std::size_t{2} << 20;
    static constexpr std::size_t MaxRecordBytes = std::size_t{4} << 20;

    // delimiter 0: found from the header line.
    TCsvReader(TByteSource& in, char delimiter, TEncoding encoding);

    // Reads the next record into `fields` (reusing their storage); false at
    // the end of the input. A record is read up to `maxFields` fields; one
    // more ends the reading there, with that field empty and the rest of the
    // record unread (the caller stops: the row is malformed). Throws
    // TCsvError for malformed input and TIoError for a read error.
    bool Next(std::vector<std::string>& fields, std::size_t maxFields);

    // Whether each field of the last record was quoted in the file.
    const std::vector<char>& Quoted() const { return quoted_; }
    char Delimiter() const { return delimiter_; }
    // Detect until the first byte beyond ASCII has been read.
    TEncoding Encoding() const { return encoding_; }
    bool HadByteOrderMark() const { return bom_; }
    // The line on which the last record began (1-based).
    long RecordLine() const { return recordLine_; }

private:
    static constexpr std::size_t Chunk = std::size_t{1} << 16;
    // How much of the header line the delimiter is guessed from.
    static constexpr std::size_t DetectBytes = std::size_t{1} << 20;

    int Get();
    int Peek();
    bool Ahead(std::size_t count);  // false when the input ends before
    void Start();
    void DetectDelimiter();
    void DetectEncoding();
    [[noreturn]] void Fail(const std::string& what) const;

    TByteSource& in_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    bool started_ = false;
    char delimiter_;
    TEncoding encoding_;
    bool bom_ = false;
    long line_ = 1;
    long recordLine_ = 0;
    std::vector<char> quoted_;
};

// Appends one field, quoted when it holds the delimiter, a quote, a line
// break, or would read back as a byte-order mark or a spreadsheet file's
// signature.
void AppendField(std::string& out, const std::string& field, char delimiter);

}  // namespace elvix::batch
