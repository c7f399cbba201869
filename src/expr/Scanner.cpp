#include "expr/Scanner.h"

#include <array>

namespace elvix {

namespace scanner {

namespace {
constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> c{};
    c[static_cast<unsigned char>(' ')] = Blank;
    c[static_cast<unsigned char>('\t')] = Blank;
    for (int ch = '0'; ch <= '9'; ++ch) c[ch] = Digit | Hex | Ident;
    for (int ch = 'a'; ch <= 'z'; ++ch) c[ch] = Ident;
    for (int ch = 'A'; ch <= 'Z'; ++ch) c[ch] = Ident | Upper;
    for (int ch = 'a'; ch <= 'f'; ++ch) c[ch] |= Hex;
    for (int ch = 'A'; ch <= 'F'; ++ch) c[ch] |= Hex;
    c[static_cast<unsigned char>('_')] = Ident;
    // Cyrillic letters of CP1251, without Ё and ё.
    for (int ch = 0xC0; ch <= 0xFF; ++ch) c[ch] = Ident;
    return c;
}
}  // namespace

constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

namespace {

void SkipBlanks(const char*& p) {
    while (Is(*p, Blank)) ++p;
}
void Run(const char*& p, std::uint8_t cls) {
    while (Is(*p, cls)) ++p;
}
void SetToken(TCalcState& s, TTokenKind kind, const char* from, const char* to) {
    s.tokenKind = kind;
    s.token = std::string_view(from, static_cast<std::size_t>(to - from));
}

// "$" hexdigits | "0x" hexdigits
void ScanHexNumber(TCalcState& s, const char*& p) {
    p += (*p == '$') ? 1 : 2;
    const char* from = p;
    Run(p, Hex);
    if (p != from) SetToken(s, tkHexNumber, from, p);
}

// digits [ "." digits ] [ "E" [ "+" | "-" ] digits ], blanks allowed before
// and inside the exponent but not kept in the token text.
void ScanDecimalNumber(TCalcState& s, const char*& p) {
    const char* from = p;
    Run(p, Digit);
    TTokenKind kind = tkIntegerNumber;
    if (*p == '.') {
        ++p;
        Run(p, Digit);
        if (p - from == 1) return;  // a lone "." is invalid
        kind = tkRealNumber;
    }
    const char* mantissaEnd = p;
    SkipBlanks(p);
    if (*p != 'E' && *p != 'e') {
        SetToken(s, kind, from, mantissaEnd);
        return;
    }
    s.tokenBuffer.assign(from, mantissaEnd);
    s.tokenBuffer.push_back(*p++);
    SkipBlanks(p);
    if (*p == '+' || *p == '-') {
        s.tokenBuffer.push_back(*p++);
        SkipBlanks(p);
    }
    if (!Is(*p, Digit)) return;  // an exponent without digits is invalid
    const char* digits = p;
    Run(p, Digit);
    s.tokenBuffer.append(digits, p);
    s.tokenKind = tkRealNumber;
    s.token = s.tokenBuffer;
}

// The longest run of Latin letters, digits, "_" and Cyrillic letters, with
// Latin capitals made small.
void ScanIdentifier(TCalcState& s, const char*& p) {
    const char* from = p;
    bool capitals = false;
    while (Is(*p, Ident)) capitals |= Is(*p++, Upper);
    if (!capitals) {
        SetToken(s, tkIdentifier, from, p);
        return;
    }
    s.tokenBuffer.assign(from, p);
    for (char& ch : s.tokenBuffer)
        if (Is(ch, Upper)) ch = static_cast<char>(ch - 'A' + 'a');
    s.tokenKind = tkIdentifier;
    s.token = s.tokenBuffer;
}

}  // namespace

void ScanOther(TCalcState& s, const char* p) {
    // The end marker that closes the text; an end-marker byte inside the
    // text is an ordinary invalid character, so nothing after it is lost.
    const char* const end = s.expression.data() + s.expression.size() - 1;
    s.token = {};
    s.tokenKind = tkInvalid;
    s.tokenChar = 0;
    const char ch = *p;
    if (p == end) {
        s.tokenKind = tkEndOfText;  // the cursor stays on the marker
    } else if (ch == '$' || (ch == '0' && p[1] == 'x')) {
        ScanHexNumber(s, p);
    } else if (ch == '.' || Is(ch, Digit)) {
        ScanDecimalNumber(s, p);
    } else if (Is(ch, Ident)) {
        ScanIdentifier(s, p);
    }
    // Anything else (line breaks included) is an invalid token; the cursor
    // does not move.
    s.cursor = p;
}

}  // namespace scanner

}  // namespace elvix
