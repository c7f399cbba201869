#include "batch/Cells.h"

#include "values/NumberGrammar.h"
#include "values/Convert.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace elvix::batch {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a digit-group separator at `at`, 0 when there is none.
std::size_t GroupSeparator(std::string_view s, std::size_t at, const TCellRules& rules) {
    const std::string_view rest = s.substr(at);
    if (rest.empty()) return 0;
    if (rest[0] == ' ' || rest[0] == (rules.decimalComma ? '.' : ',')) return 1;
    if (!rules.utf8) return rest[0] == '\xA0' ? 1 : 0;                           // CP1251 no-break space
    for (std::string_view blank : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"})  // no-break, narrow, thin
        if (rest.starts_with(blank)) return blank.size();
    return 0;
}

// A blank or a no-break space (not a mark) at the end of `s`, or 0.
std::size_t TrailingBlank(std::string_view s, const TCellRules& rules) {
    for (std::size_t len = 1; len <= 3 && len <= s.size(); ++len) {
        const std::size_t at = s.size() - len;
        if (s[at] != ',' && s[at] != '.' && GroupSeparator(s, at, rules) == len) return len;
    }
    return 0;
}

// The common cell, digits with at most one decimal mark between them, read
// in one step: what the steps of ReadNumber give for it (no sign, no group,
// no percent, no exponent to look at). False for any other cell.
bool ReadPlainNumber(std::string_view cell, const TCellRules& rules, double& value) {
    constexpr std::size_t Longest = 40;
    if (cell.empty() || cell.size() > Longest || !IsDigit(cell.front()) || !IsDigit(cell.back())) return false;
    const char mark = rules.decimalComma ? ',' : '.';
    std::size_t markAt = std::string_view::npos;
    std::uint64_t digits = 0;  // the digits as one integer, while there are at most 15
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (IsDigit(c)) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        else if (c == mark && markAt == std::string_view::npos) markAt = i;
        else return false;
    }
    const bool marked = markAt != std::string_view::npos;
    // Up to 15 digits the integer and the power of ten are exact doubles,
    // and one division rounds their quotient correctly, as from_chars does.
    if (cell.size() - (marked ? 1 : 0) <= 15) {
        static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        value = static_cast<double>(digits) / PowersOfTen[marked ? cell.size() - 1 - markAt : 0];
        return true;
    }
    // Longer: from_chars, on a copy with a decimal point.
    char text[Longest];
    std::memcpy(text, cell.data(), cell.size());
    if (marked) text[markAt] = '.';
    const auto r = std::from_chars(text, text + cell.size(), value, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == text + cell.size();
}

}  // namespace

TCellKind ReadNumber(std::string_view cell, const TCellRules& rules, double& value, std::string& scratch) {
    if (ReadPlainNumber(cell, rules, value)) return TCellKind::Number;
    scratch.clear();
    std::string_view s = cell;
    const bool percent = s.ends_with('%');
    if (percent) {
        s.remove_suffix(1);
        while (const std::size_t blank = TrailingBlank(s, rules)) s.remove_suffix(blank);
    }
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) scratch.push_back(s[i++]);
    // The whole part: digit groups of three after a first group of one to
    // three digits, when a separator stands between digits at all; one kind
    // of separator throughout (blanks, or the mark that is not the decimal
    // one), so that «1 020,500» is not a thousand times 1020.5.
    std::size_t run = 0;
    bool grouped = false;
    char separatorKind = 0;
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            scratch.push_back(s[i++]);
            ++run;
            continue;
        }
        const std::size_t separator = GroupSeparator(s, i, rules);
        if (separator == 0 || run == 0 || i + separator >= s.size() || !IsDigit(s[i + separator])) break;
        // A first group is one to three digits, not led by a zero.
        if (grouped ? run != 3 : run > 3 || s[i - run] == '0') return TCellKind::NotANumber;
        const char kind = s[i] == ',' || s[i] == '.' ? s[i] : ' ';
        if (grouped && kind != separatorKind) return TCellKind::NotANumber;
        separatorKind = kind;
        grouped = true;
        run = 0;
        i += separator;
    }
    if (grouped && run != 3) return TCellKind::NotANumber;
    // The fraction and the exponent: the decimal mark, never the other one.
    const std::string_view rest = s.substr(i);
    if (rest.find(rules.decimalComma ? '.' : ',') != std::string_view::npos) return TCellKind::NotANumber;
    const std::size_t at = scratch.size();
    scratch.append(rest);
    if (rules.decimalComma) std::replace(scratch.begin() + static_cast<std::ptrdiff_t>(at), scratch.end(), ',', '.');
    if (!IsRealNumber(scratch)) return TCellKind::NotANumber;
    if (!TryTextToReal(scratch, value)) return TCellKind::OutOfRange;
    if (percent) value /= 100;
    return TCellKind::Number;
}

TMarkEvidence MarkEvidence(std::string_view cell, bool utf8, std::string& scratch) {
    if (cell.find_first_of(",.") == std::string_view::npos) return TMarkEvidence::None;
    double value = 0;
    const bool asComma = ReadNumber(cell, {.decimalComma = true, .utf8 = utf8}, value, scratch) == TCellKind::Number;
    const bool asPoint = ReadNumber(cell, {.decimalComma = false, .utf8 = utf8}, value, scratch) == TCellKind::Number;
    if (asComma && asPoint) return TMarkEvidence::Ambiguous;
    if (asComma) return TMarkEvidence::Comma;
    if (asPoint) return TMarkEvidence::Point;
    return TMarkEvidence::None;
}

}  // namespace elvix::batch
