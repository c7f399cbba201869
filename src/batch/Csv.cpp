#include "batch/Csv.h"

#include "batch/Messages.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace elvix::batch {

TCsvReader::TCsvReader(TByteSource& in, char delimiter, TEncoding encoding)
    : in_(in), buffer_(Chunk), delimiter_(delimiter), encoding_(encoding), givenDelimiter_(delimiter != 0) {}

void TCsvReader::Fail(const std::string& what) const {
    throw TCsvError{Fmt(Tr("line %1: %2"), {std::to_string(line_), what})};
}

bool TCsvReader::Ahead(std::size_t count) {
    while (end_ - pos_ < count) {
        if (eof_) return false;
        // The bytes before the read position go, unless a look ahead keeps
        // them.
        if (const std::size_t from = std::min(pos_, keep_); from > 0) {
            std::memmove(buffer_.data(), buffer_.data() + from, end_ - from);
            end_ -= from;
            pos_ -= from;
            recordStart_ = recordStart_ >= from ? recordStart_ - from : 0;
            if (keep_ != NoKeep) keep_ -= from;
        }
        if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
        const std::size_t got = in_.Read(buffer_.data() + end_, buffer_.size() - end_);
        if (got == 0) eof_ = true;
        end_ += got;
    }
    return true;
}

int TCsvReader::Get() {
    if (pos_ == end_ && !Ahead(1)) return EOF;
    const auto c = static_cast<unsigned char>(buffer_[pos_]);
    if (c >= 0x80 && encoding_ == TEncoding::Detect) DetectEncoding();
    if (c == 0) Fail(Tr("a NUL byte: this is not a text table (a UTF-16 file? save it as CSV)"));
    return static_cast<unsigned char>(buffer_[pos_++]);
}

int TCsvReader::Peek() {
    if (pos_ == end_ && !Ahead(1)) return EOF;
    return static_cast<unsigned char>(buffer_[pos_]);
}

// The first byte beyond ASCII starts the evidence: what is in the buffer
// from there on (the first 64 KiB or more) is weighed. UTF-8 Cyrillic is a
// run of well-formed two-byte sequences; CP1251 Cyrillic is bytes that
// UTF-8 refuses (a letter followed by a letter), with a well-formed pair
// only by chance (a capital before «ё», a letter before «»»). So the text
// is UTF-8 when its well-formed sequences outnumber the refused bytes many
// times over: a UTF-8 table with a few damaged bytes stays UTF-8 (the rows
// that hold them get a status), and CP1251 is taken only where UTF-8 does
// not fit. The bytes before it are ASCII and read the same either way.
void TCsvReader::DetectEncoding() {
    Ahead(4);
    const std::string_view text(buffer_.data(), end_);
    std::size_t wellFormed = 0, refused = 0;
    for (std::size_t i = pos_; i < end_;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        char32_t code;
        if (const std::size_t len = DecodeUtf8(text, i, code); len != 0) {
            ++wellFormed;
            i += len;
            continue;
        }
        // A sequence cut by the end of the buffer (not of the input) is
        // neither: the rest of it is not read yet.
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        bool cut = !eof_ && lead >= 0xC2 && lead <= 0xF4 && end_ - i < need;
        for (std::size_t k = i + 1; cut && k < end_; ++k) cut = (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
        if (cut) break;
        ++refused;
        ++i;
    }
    encoding_ = refused == 0 || (wellFormed >= 8 && wellFormed >= 8 * refused) ? TEncoding::Utf8 : TEncoding::Cp1251;
}

void TCsvReader::Start() {
    started_ = true;
    if (Ahead(3) && std::memcmp(buffer_.data() + pos_, "\xEF\xBB\xBF", 3) == 0) {
        pos_ += 3;
        bom_ = true;
        if (encoding_ == TEncoding::Detect) encoding_ = TEncoding::Utf8;
    } else if (Ahead(4)) {
        // A UTF-16 byte-order mark and a first character with a zero byte
        // («яю» in CP1251 alone could begin a table).
        const char* b = buffer_.data() + pos_;
        if ((std::memcmp(b, "\xFF\xFE", 2) == 0 && b[3] == '\0') ||
            (std::memcmp(b, "\xFE\xFF", 2) == 0 && b[2] == '\0'))
            Fail(Tr("the table is UTF-16 (\"Unicode text\"); save it as CSV (UTF-8 or Windows-1251)"));
        // The containers spreadsheets keep their own files in.
        if (std::memcmp(b, "PK\x03\x04", 4) == 0 || std::memcmp(b, "PK\x05\x06", 4) == 0)
            Fail(Tr("a spreadsheet file (.xlsx or .ods), not a CSV table: save it as CSV"));
        if (Ahead(8) && std::memcmp(buffer_.data() + pos_, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)
            Fail(Tr("a spreadsheet file (.xls), not a CSV table: save it as CSV"));
    }
    // A spreadsheet saved as XML (LibreOffice's flat .fods, Excel's XML
    // spreadsheet) begins with the XML declaration.
    if (Ahead(5) && std::memcmp(buffer_.data() + pos_, "<?xml", 5) == 0)
        Fail(Tr("a spreadsheet file saved as XML (.fods or .xml), not a CSV table: save it as CSV"));
    if (!givenDelimiter_) DetectDelimiter();
}

bool TCsvReader::BeginLook() {
    if (!started_) Start();
    keep_ = pos_;
    if (Peek() != EOF) return true;
    keep_ = NoKeep;
    return false;
}

bool TCsvReader::PreambleLine(const std::vector<std::string>& fields, bool first, TPreambleLine& out) {
    std::string_view raw(buffer_.data() + recordStart_, pos_ - recordStart_);
    while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) raw.remove_suffix(1);
    out.line = recordLine_;
    if (first && raw.size() == 5 && (raw[0] == 's' || raw[0] == 'S') && (raw[1] == 'e' || raw[1] == 'E') &&
        (raw[2] == 'p' || raw[2] == 'P') && raw[3] == '=' && (raw[4] == ',' || raw[4] == ';' || raw[4] == '\t')) {
        out.kind = TPreambleLine::Separator;
        out.text = std::string(1, raw[4]);
        return true;
    }
    std::size_t filled = 0;
    for (const std::string& f : fields) {
        const std::size_t from = f.find_first_not_of(" \t\r\n");
        if (from == std::string::npos) continue;
        if (++filled > 1) return false;
        out.text = f.substr(from, f.find_last_not_of(" \t\r\n") - from + 1);
    }
    out.kind = filled == 0 ? TPreambleLine::Empty : TPreambleLine::Title;
    if (filled == 0) out.text.clear();
    return true;
}

void TCsvReader::EndLook(const TLook& look, TPreamble& preamble) {
    std::size_t skip = 0;
    if (look.headerStart != 0 && !look.lines.empty()) {
        skip = look.headerStart;
        preamble.lines = look.lines;
        preamble.headerLine = look.headerLine;
    } else if (look.separatorEnd != 0) {
        skip = look.separatorEnd;
        preamble.lines = {look.lines.front()};
        preamble.headerLine = look.separatorLine;
    }
    preamble.bytes.assign(buffer_.data() + keep_, skip);
    pos_ = keep_ + skip;
    if (skip != 0) line_ = preamble.headerLine;
    keep_ = NoKeep;
    recordLine_ = 0;
    if (!givenDelimiter_) {
        if (look.separator != 0) delimiter_ = look.separator;
        else DetectDelimiter();
    }
}

// The delimiter is the one of ";", tab and "," that stands most often
// outside quotes on the next line that is not blank (the header line) (";" before tab before "," when as
// many); "," when none does, as for a table of one column.
void TCsvReader::DetectDelimiter() {
    std::size_t semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    // Blank lines before the line hold no record.
    std::size_t from = 0;
    while (from < DetectBytes && Ahead(from + 1) && (buffer_[pos_ + from] == '\r' || buffer_[pos_ + from] == '\n'))
        ++from;
    for (std::size_t k = from; k < DetectBytes && Ahead(k + 1); ++k) {
        const char c = buffer_[pos_ + k];
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\r' || c == '\n') break;
        else if (c == ';') ++semicolons;
        else if (c == '\t') ++tabs;
        else if (c == ',') ++commas;
    }
    delimiter_ = ',';
    if (semicolons > 0 && semicolons >= tabs && semicolons >= commas) delimiter_ = ';';
    else if (tabs > 0 && tabs >= commas) delimiter_ = '\t';
}

// The bytes a run of a field stops at: a line feed and a NUL always (a
// line to count, a byte to refuse), the first byte beyond ASCII while the
// encoding is not known, and, outside quotes, the delimiter and a carriage
// return (and the quote, to be noted in the field's form), inside them
// the quote. Made again only when the delimiter or the detection changed.
void TCsvReader::Stops(bool detect) {
    const int key = static_cast<unsigned char>(delimiter_) | (detect ? 0x100 : 0);
    if (stopsFor_ == key) return;
    stopsFor_ = key;
    plainStops_.fill(false);
    plainStops_['\n'] = plainStops_[0] = true;
    if (detect) std::fill(plainStops_.begin() + 0x80, plainStops_.end(), true);
    quotedStops_ = plainStops_;
    plainStops_[static_cast<unsigned char>(delimiter_)] = plainStops_['\r'] = plainStops_['"'] = true;
    quotedStops_['"'] = true;
}

bool TCsvReader::Next(std::vector<std::string>& fields, std::size_t maxFields) {
    if (!started_) Start();
    std::size_t count = 0;
    std::size_t recordBytes = 0;
    auto field = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        if (count == quoted_.size()) quoted_.push_back(0);
        quoted_[count] = 0;
        std::string& f = fields[count++];
        f.clear();
        return f;
    };
    for (;;) {
        const int c = Peek();
        if (c == EOF) {
            fields.resize(count);
            quoted_.resize(count);
            return false;
        }
        // Blank lines hold no record.
        if (c == '\r' || c == '\n') {
            Get();
            if (c == '\r' && Peek() == '\n') Get();
            ++line_;
            continue;
        }
        break;
    }
    recordLine_ = line_;
    recordStart_ = pos_;
    unsigned char high = 0;
    std::string* current = &field();
    auto append = [&](int c) {
        if (current->size() == MaxFieldBytes)
            Fail(Fmt(Tr("field %1 is longer than %2 MiB"),
                     {std::to_string(count), std::to_string(MaxFieldBytes >> 20)}));
        if (++recordBytes > MaxRecordBytes)
            Fail(Fmt(Tr("the record is longer than %1 MiB"), {std::to_string(MaxRecordBytes >> 20)}));
        high |= static_cast<unsigned char>(c);
        current->push_back(static_cast<char>(c));
    };
    // Takes the bytes from the read position on that need no look of their
    // own in one go, while the field and record limits leave room: what
    // `append` would do byte by byte. `quoted`: inside quotes, where a
    // delimiter is text, and a quote or a line break needs a look.
    Stops(encoding_ == TEncoding::Detect);
    auto run = [&](bool quoted) {
        const auto& stops = quoted ? quotedStops_ : plainStops_;
        const char* const from = buffer_.data() + pos_;
        const char* p = from;
        const char* const last = buffer_.data() + end_;
        unsigned char seen = 0;
        for (; p < last; ++p) {
            const auto b = static_cast<unsigned char>(*p);
            if (stops[b]) break;
            seen |= b;
        }
        high |= seen;
        // As many as the limits leave room for; `append` then fails on the
        // byte past a limit, rather than this scan running again for every
        // byte that is left.
        const auto n = std::min(
            {static_cast<std::size_t>(p - from), MaxFieldBytes - current->size(), MaxRecordBytes - recordBytes});
        if (n == 0) return;
        current->append(from, n);
        recordBytes += n;
        pos_ += n;
    };
    // Each pass takes a field's bytes up to the next byte that needs a look
    // of its own (at a field's start, a quote opens a quoted field).
    bool fieldStart = true;
    for (;;) {
        int c;
        if (fieldStart && Peek() == '"') {
            Get();
            // A quoted field: up to the closing quote, "" standing for ".
            const long opened = line_;
            quoted_[count - 1] = FieldQuoted;
            for (;;) {
                run(true);
                c = Get();
                if (c == EOF) {
                    line_ = opened;
                    Fail(Fmt(Tr("field %1: a quoted field is not closed"), {std::to_string(count)}));
                }
                if (c == '"') {
                    if (Peek() != '"') break;
                    Get();
                }
                if (c == '\n') ++line_;
                append(c);
            }
            c = Get();
        } else {
            run(false);
            c = Get();
        }
        fieldStart = false;
        if (c == delimiter_) {
            if (count == maxFields) {
                field();  // the one too many; the rest stays unread
                fields.resize(count);
                quoted_.resize(count);
                high_ = high;
                return true;
            }
            current = &field();
            fieldStart = true;
            continue;
        }
        if (c == '\r' || c == '\n' || c == EOF) {
            if (c == '\r' && Peek() == '\n') Get();
            if (c != EOF) ++line_;
            fields.resize(count);
            quoted_.resize(count);
            high_ = high;
            return true;
        }
        if (c == '"') quoted_[count - 1] |= FieldHoldsQuote;
        append(c);
    }
}

namespace {

// The bytes that make a field need quotes for a delimiter: it, the quote
// and the line breaks.
constexpr std::array<bool, 256> Specials(char delimiter) {
    std::array<bool, 256> special{};
    special[static_cast<unsigned char>(delimiter)] = true;
    special['"'] = special['\n'] = special['\r'] = true;
    return special;
}
constexpr std::array<bool, 256> CommaSpecials = Specials(','), SemicolonSpecials = Specials(';'),
                                TabSpecials = Specials('\t');

bool NeedsQuotes(std::string_view f, char delimiter) {
    const std::array<bool, 256>* table = delimiter == ','    ? &CommaSpecials
                                         : delimiter == ';'  ? &SemicolonSpecials
                                         : delimiter == '\t' ? &TabSpecials
                                                             : nullptr;
    if (table == nullptr) {
        for (const char c : {delimiter, '"', '\n', '\r'})
            if (f.find(c) != std::string_view::npos) return true;
        return false;
    }
    for (const char c : f)
        if ((*table)[static_cast<unsigned char>(c)]) return true;
    return false;
}

}  // namespace

void AppendField(std::string& out, const std::string& field, char delimiter, bool plain) {
    // A field that would read back, at the start of a file, as a byte-order
    // mark or as a spreadsheet container's signature is quoted.
    const std::string_view f = field;
    const char first = f.empty() ? '\0' : f[0];
    bool quote = (first == '\xEF' || first == 'P' || first == '\xD0' || first == '<') &&
                 (f.starts_with("\xEF\xBB\xBF") || f.starts_with("PK\x03\x04") || f.starts_with("PK\x05\x06") ||
                  f.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || f.starts_with("<?xml"));
    // A delimiter, a quote or a line break inside.
    quote = quote || (!plain && NeedsQuotes(f, delimiter));
    if (!quote) {
        out += f;
        return;
    }
    // Quoted, each quote doubled: the runs between quotes copied whole.
    out.push_back('"');
    for (std::size_t from = 0;;) {
        const std::size_t q = f.find('"', from);
        if (q == std::string_view::npos) {
            out.append(f.substr(from));
            break;
        }
        out.append(f.substr(from, q + 1 - from));
        out.push_back('"');
        from = q + 1;
    }
    out.push_back('"');
}

}  // namespace elvix::batch
