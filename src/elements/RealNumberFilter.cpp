/*
 * Checks edit-box texts against the real-number grammar with one hand-written scanner. Matches
 * walks the grammar over a Reader. The unfinished test runs Matches twice: once on the plain text,
 * and once with a virtual trailing "0" that the Reader supplies without copying the text.
 */
#include "elements/RealNumberFilter.h"

#include <string>

namespace elvix {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the text with an optional "0" after it, so that the unfinished
// test needs no copy.
class Reader {
public:
    Reader(std::string_view text, bool withZero) : text_(text), withZero_(withZero) {}
    // With withZero the virtual "0" counts as one more position, so AtEnd only holds once it is
    // taken.
    bool AtEnd() const { return pos_ >= text_.size() + (withZero_ ? 1 : 0); }
    // Upper-case letters are folded, so "E" reads as "e". Past the text, Peek gives the virtual
    // "0", or NUL, which matches nothing.
    char Peek() const {
        if (pos_ < text_.size()) {
            const char c = text_[pos_];
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return pos_ == text_.size() && withZero_ ? '0' : '\0';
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

private:
    std::string_view text_;
    bool withZero_;
    std::size_t pos_ = 0;
};

bool Matches(std::string_view text, bool withZero) {
    Reader r(text, withZero);
    r.TakeSign();
    // mantissa
    if (r.Digits() > 0) {
        if (r.Take('.')) r.Digits();
    } else {
        // Without leading digits the mantissa needs a point and then a digit: ".5" passes, "." and
        // "-." fail.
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

bool IsRealNumber(std::string_view text) { return Matches(text, false); }

// Example: "1e-" fails alone but passes as "1e-0", so it is unfinished; "1e5" already passes, so
// it is not.
bool IsUnfinishedRealNumber(std::string_view text) { return !Matches(text, false) && Matches(text, true); }

}  // namespace elvix
