#include "expr/Scanner.h"

namespace elvix {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Cyrillic letters of CP1251 (without Ё and ё).
bool IsHighLetter(char c) { return static_cast<unsigned char>(c) >= 0xC0; }
bool IsIdentStart(char c) { return IsLatin(c) || c == '_' || IsHighLetter(c); }
bool IsIdentPart(char c) { return IsIdentStart(c) || IsDigit(c); }

// The scanner only ever looks at indices below the end marker's, so the
// character at a 1-based position p is expression[p - 1] and the marker is
// the last byte. An end-marker byte inside the text is an ordinary invalid
// character, so nothing written after it is silently ignored.
struct Cursor {
    TCalcState& s;
    std::int64_t endPos() const { return static_cast<std::int64_t>(s.expression.size()); }
    bool atEnd() const { return s.position >= endPos(); }
    char cur() const { return atEnd() ? EndMarker : s.expression[static_cast<std::size_t>(s.position - 1)]; }
    char peek(std::int64_t ahead) const {
        std::int64_t p = s.position + ahead;
        return p >= endPos() ? EndMarker : s.expression[static_cast<std::size_t>(p - 1)];
    }
    void skipBlanks() {
        while (!atEnd() && IsBlank(cur())) ++s.position;
    }
    void appendRun(bool (*pred)(char)) {
        while (!atEnd() && pred(cur())) {
            s.tokenText.push_back(cur());
            ++s.position;
        }
    }
};

void ScanHexNumber(Cursor& c) {
    TCalcState& s = c.s;
    s.position += (c.cur() == '$') ? 1 : 2;  // past "$" or "0x"
    c.appendRun(IsHexDigit);
    if (!s.tokenText.empty()) s.tokenKind = tkHexNumber;
}

// digits [ "." digits ] [ "E" [ "+" | "-" ] digits ], blanks allowed around
// the exponent parts but not kept in the token text.
void ScanDecimalNumber(Cursor& c) {
    TCalcState& s = c.s;
    c.appendRun(IsDigit);
    s.tokenKind = tkIntegerNumber;
    if (!c.atEnd() && c.cur() == '.') {
        s.tokenText.push_back('.');
        ++s.position;
        c.appendRun(IsDigit);
        if (s.tokenText == ".") {
            s.tokenText.clear();
            s.tokenKind = tkInvalid;
            return;
        }
        s.tokenKind = tkRealNumber;
    }
    c.skipBlanks();
    if (c.atEnd() || (c.cur() != 'E' && c.cur() != 'e')) return;
    s.tokenText.push_back(c.cur());
    ++s.position;
    c.skipBlanks();
    if (!c.atEnd() && (c.cur() == '+' || c.cur() == '-')) {
        s.tokenText.push_back(c.cur());
        ++s.position;
        c.skipBlanks();
    }
    if (!c.atEnd() && IsDigit(c.cur())) {
        c.appendRun(IsDigit);
        s.tokenKind = tkRealNumber;
    } else {
        s.tokenText.clear();
        s.tokenKind = tkInvalid;
    }
}

}  // namespace

void NextToken(TCalcState& s) {
    Cursor c{s};
    s.tokenText.clear();
    s.tokenKind = tkInvalid;
    c.skipBlanks();
    if (c.atEnd()) {
        s.tokenKind = tkEndOfText;  // the position stays on the marker
        return;
    }
    const char ch = c.cur();
    if (ch == '$' || (ch == '0' && c.peek(1) == 'x')) {
        ScanHexNumber(c);
        return;
    }
    if (ch == '.' || IsDigit(ch)) {
        ScanDecimalNumber(c);
        return;
    }
    switch (ch) {
    case '%':
    case '(':
    case ')':
    case ',':
    case '[':
    case ']':
        s.tokenText.push_back(ch);
        s.tokenKind = tkPunctuation;
        ++s.position;
        return;
    case '*':
    case '+':
    case '-':
    case '/':
    case '^':
        ++s.position;
        c.skipBlanks();
        // An operator may not be followed by a sign.
        if (!c.atEnd() && (c.cur() == '+' || c.cur() == '-')) return;
        s.tokenText.push_back(ch);
        s.tokenKind = tkOperator;
        return;
    default: break;
    }
    if (IsIdentStart(ch)) {
        while (!c.atEnd() && IsIdentPart(c.cur())) {
            char k = c.cur();
            if (k >= 'A' && k <= 'Z') k = static_cast<char>(k - 'A' + 'a');
            s.tokenText.push_back(k);
            ++s.position;
        }
        s.tokenKind = tkIdentifier;
    }
    // Anything else (line breaks included) is an invalid token; the
    // position does not move.
}

}  // namespace elvix
