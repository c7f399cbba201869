// Streaming CSV as spreadsheets write it: RFC 4180 quoting, CR LF or LF
// line ends, "," ";" or tab between fields (found from the header line),
// UTF-8 (with or without a byte-order mark) or CP1251 (found from the first
// bytes that are not ASCII). The reader hands out the fields' bytes as they
// are in the file; its memory is bounded whatever the input.
#pragma once

#include "batch/Io.h"

#include <array>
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

    // The lines above a table's header that a spreadsheet user puts there:
    // a title (one filled cell), empty rows (only delimiters), and Excel's
    // "sep=X", which names the delimiter.
    struct TPreambleLine {
        enum TKind { Separator, Title, Empty } kind;
        long line;         // where it begins (1-based)
        std::string text;  // the title's cell as read; the delimiter of "sep=X"
    };
    struct TPreamble {
        std::string bytes;  // the lines skipped, as in the file (after a byte-order mark)
        std::vector<TPreambleLine> lines;
        long headerLine = 1;
    };
    static constexpr std::size_t MaxPreambleLines = 16;

    // Before the first record: finds the header, the first of the first
    // lines whose cells `namesInput` accepts (each line split at the
    // delimiter found on it), and skips the lines above it when each of them
    // is a preamble line. Where no line is found so, or one above it is
    // something else, only a first "sep=X" line is skipped. The delimiter is
    // then found on the header line (unless given or named by "sep=X").
    template <class TNamesInput>
    TPreamble SkipPreamble(TNamesInput namesInput);

    // Reads the next record into `fields` (reusing their storage); false at
    // the end of the input. A record is read up to `maxFields` fields; one
    // more ends the reading there, with that field empty and the rest of the
    // record unread (the caller stops: the row is malformed). Throws
    // TCsvError for malformed input and TIoError for a read error.
    bool Next(std::vector<std::string>& fields, std::size_t maxFields);

    // How each field of the last record stood in the file: bit 1, quoted;
    // bit 2, a quote outside quotes («12"»). A field of 0 holds no
    // delimiter, quote or line break: written back with the same delimiter
    // it needs no look for quoting.
    static constexpr char FieldQuoted = 1, FieldHoldsQuote = 2;
    const std::vector<char>& Quoted() const { return quoted_; }
    char Delimiter() const { return delimiter_; }
    // Detect until the first byte beyond ASCII has been read.
    TEncoding Encoding() const { return encoding_; }
    bool HadByteOrderMark() const { return bom_; }
    // The line on which the last record began (1-based).
    long RecordLine() const { return recordLine_; }
    // Whether every byte of the last record's fields is ASCII: such a
    // record needs no check of its UTF-8.
    bool RecordAscii() const { return high_ < 0x80; }

private:
    static constexpr std::size_t Chunk = std::size_t{1} << 16;
    // How much of the header line the delimiter is guessed from.
    static constexpr std::size_t DetectBytes = std::size_t{1} << 20;

    // The look-ahead of SkipPreamble: what it found, without moving on.
    struct TLook {
        std::size_t headerStart = 0;  // from the look's start; 0: no header found
        long headerLine = 0;
        std::size_t separatorEnd = 0;  // the end of a first "sep=X" line, 0 when none
        long separatorLine = 0;        // the line after it
        char separator = 0;
        std::vector<TPreambleLine> lines;
    };
    bool BeginLook();  // false when the input is empty
    void EndLook(const TLook& look, TPreamble& preamble);
    // The last record as a preamble line, or false when it is none; a "sep=X"
    // line only as the first record.
    bool PreambleLine(const std::vector<std::string>& fields, bool first, TPreambleLine& out);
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
    bool givenDelimiter_ = false;
    long line_ = 1;
    long recordLine_ = 0;
    std::size_t recordStart_ = 0;  // where the last record began in the buffer
    // While SkipPreamble looks ahead: the buffer keeps its bytes from here.
    static constexpr std::size_t NoKeep = ~std::size_t{0};
    std::size_t keep_ = NoKeep;
    std::vector<char> quoted_;
    unsigned char high_ = 0;  // the last record's field bytes or-ed together
    // Where a run of field bytes stops, outside and inside quotes; made for
    // the delimiter and the encoding's detection `stopsFor_` names.
    void Stops(bool detect);
    std::array<bool, 256> plainStops_{}, quotedStops_{};
    int stopsFor_ = -1;
};

template <class TNamesInput>
TCsvReader::TPreamble TCsvReader::SkipPreamble(TNamesInput namesInput) {
    TPreamble preamble;
    if (!BeginLook()) return preamble;
    const long startLine = line_;
    TLook look;
    std::vector<std::string> fields;
    for (std::size_t k = 0; k <= MaxPreambleLines && pos_ - keep_ <= DetectBytes; ++k) {
        if (!givenDelimiter_) {
            if (look.separator != 0) delimiter_ = look.separator;
            else DetectDelimiter();
        }
        try {
            if (!Next(fields, MaxColumns)) break;
        } catch (const TCsvError&) {
            break;  // malformed: the reading proper says so
        }
        if (namesInput(fields)) {
            look.headerStart = recordStart_ - keep_;
            look.headerLine = recordLine_;
            break;
        }
        TPreambleLine line;
        if (!PreambleLine(fields, k == 0, line)) break;
        if (line.kind == TPreambleLine::Separator) {
            look.separator = line.text[0];
            look.separatorEnd = pos_ - keep_;
            look.separatorLine = line_;
        }
        look.lines.push_back(line);
    }
    line_ = startLine;
    EndLook(look, preamble);
    return preamble;
}

// Appends one field, quoted when it holds the delimiter, a quote, a line
// break, or would read back as a byte-order mark or a spreadsheet file's
// signature (a container's, or the XML declaration). `plain`: the field is
// known to hold none of the four (a field the reader gave form 0, written
// with the delimiter it was read with); only its start is looked at.
void AppendField(std::string& out, const std::string& field, char delimiter, bool plain = false);

}  // namespace elvix::batch
