#include "values/NumberGrammar.h"

#include "values/Cp1251.h"

#include <string>

namespace elvix {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the text with some "0" after it, so that the unfinished test needs
// no copy.
class Reader {
public:
    Reader(std::string_view text, std::size_t zeros) : text_(text), size_(text.size() + zeros) {}
    bool AtEnd() const { return pos_ >= size_; }
    // The character `ahead` places on, A–Z as a–z; '\0' past the end.
    char Peek(std::size_t ahead = 0) const {
        const std::size_t at = pos_ + ahead;
        if (at < text_.size()) {
            const char c = text_[at];
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return at < size_ ? '0' : '\0';
    }
    bool Take(char c) {
        if (AtEnd() || Peek() != c) return false;
        ++pos_;
        return true;
    }
    bool TakeSign() { return Take('+') || Take('-'); }
    std::size_t Digits() {
        std::size_t n = 0;
        while (!AtEnd() && IsDigit(Peek())) ++pos_, ++n;
        return n;
    }
    void Blanks() {
        while (!AtEnd() && IsBlank(Peek())) ++pos_;
    }
    // After a first group of one to three digits not led by "0": further
    // groups of exactly three digits, each after one blank.
    void Groups(std::size_t first) {
        if (first > 3 || Peek(0) != ' ' || FirstOfRunIsZero(first)) return;
        while (Peek(0) == ' ' && IsDigit(Peek(1)) && IsDigit(Peek(2)) && IsDigit(Peek(3)) && !IsDigit(Peek(4)))
            pos_ += 4;
    }

private:
    bool FirstOfRunIsZero(std::size_t run) const {
        const std::size_t at = pos_ - run;
        return (at < text_.size() ? text_[at] : '0') == '0';
    }
    std::string_view text_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

bool Matches(std::string_view text, std::size_t zeros) {
    Reader r(text, zeros);
    r.TakeSign();
    // mantissa
    if (const std::size_t whole = r.Digits(); whole > 0) {
        r.Groups(whole);
        if (r.Take('.')) r.Digits();
    } else {
        if (!r.Take('.') || r.Digits() == 0) return false;
    }
    r.Blanks();
    // exponent
    if (r.Take('e')) {
        r.Blanks();
        if (r.TakeSign()) r.Blanks();
        if (r.Digits() == 0) return false;
    }
    return r.AtEnd();
}

}  // namespace

bool IsRealNumber(std::string_view text) { return Matches(text, 0); }

bool IsUnfinishedRealNumber(std::string_view text) {
    return !Matches(text, 0) && (Matches(text, 1) || Matches(text, 2) || Matches(text, 3));
}

std::string WithoutDigitGroups(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In a number, a blank between two digits separates digit groups.
        if (text[i] == ' ' && i > 0 && i + 1 < text.size() && IsDigit(text[i - 1]) && IsDigit(text[i + 1])) continue;
        out.push_back(text[i]);
    }
    return out;
}

TPastedNumber PastedNumber(std::string_view utf8, char desktopDecimalMark) {
    TPastedNumber result;
    // The text as ASCII, the blanks of every kind as " " and line breaks
    // as "\n".
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        const std::size_t len = DecodeUtf8(utf8, i, c);
        if (len == 0) return result;
        i += len;
        if (c == U'\u2212') text.push_back('-');
        else if (c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u202F' || c == U'\u2009' || c == U'\u2007')
            text.push_back(' ');
        else if (c == U'\r' || c == U'\n') text.push_back('\n');
        else if (c < 0x80) text.push_back(static_cast<char>(c));
        else return result;
    }
    const std::size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return result;
    text = text.substr(first, text.find_last_not_of(" \n") - first + 1);
    // Blanks between digit groups of three go, after a first group of one
    // to three digits not led by "0".
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    std::size_t run = 0;
    while (at + run < text.size() && IsDigit(text[at + run])) ++run;
    if (run >= 1 && run <= 3 && text[at] != '0') {
        std::size_t i = at + run;
        while (i + 3 < text.size() && text[i] == ' ' && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
               IsDigit(text[i + 3]) && (i + 4 == text.size() || !IsDigit(text[i + 4]))) {
            text.erase(i, 1);
            i += 3;
        }
    }
    // The decimal comma.
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
        if (text.find(',', comma + 1) != std::string::npos || text.find('.') != std::string::npos) return result;
        std::size_t whole = comma - at;
        bool wholeDigits = whole >= 1;
        for (std::size_t k = at; k < comma; ++k) wholeDigits = wholeDigits && IsDigit(text[k]);
        const bool threeAfter = text.size() == comma + 4 && IsDigit(text[comma + 1]) && IsDigit(text[comma + 2]) &&
                                IsDigit(text[comma + 3]);
        if (wholeDigits && whole <= 3 && text[at] != '0' && threeAfter && desktopDecimalMark != ',') {
            result.kind = TPastedNumber::Ambiguous;
            return result;
        }
        text[comma] = '.';
    }
    if (text.find('\n') != std::string::npos || !IsRealNumber(text)) return result;
    result.kind = TPastedNumber::Number;
    result.text = text;
    return result;
}

}  // namespace elvix
