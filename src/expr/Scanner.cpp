#include "expr/Scanner.h"

namespace elvix {

namespace {

// Character classes. The end marker belongs to none of them, so every run
// stops at it and the scanner never reads past the text.
enum : std::uint8_t { Blank = 1, Digit = 2, Hex = 4, Ident = 8, Upper = 16 };

struct ClassTable {
    std::uint8_t c[256] = {};
    constexpr ClassTable() {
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
    }
};
constexpr ClassTable Classes;

inline bool Is(char ch, std::uint8_t cls) { return (Classes.c[static_cast<unsigned char>(ch)] & cls) != 0; }

inline void SkipBlanks(const char*& p) {
    while (Is(*p, Blank)) ++p;
}
inline void Run(const char*& p, std::uint8_t cls) {
    while (Is(*p, cls)) ++p;
}
inline void SetToken(TCalcState& s, TTokenKind kind, const char* from, const char* to) {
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

void NextToken(TCalcState& s) {
    const char* const begin = s.expression.data();
    // The end marker that closes the text; an end-marker byte inside the
    // text is an ordinary invalid character, so nothing after it is lost.
    const char* const end = begin + s.expression.size() - 1;
    const char* p = begin + (s.position - 1);
    s.token = {};
    s.tokenKind = tkInvalid;
    s.tokenChar = 0;
    SkipBlanks(p);
    const char ch = *p;
    const char* const from = p;
    if (p == end) {
        s.tokenKind = tkEndOfText;  // the position stays on the marker
    } else if (Is(ch, Digit)) {
        // The common case first: a run of digits that ends the number.
        const char* q = p + 1;
        Run(q, Digit);
        if (*q != '.' && *q != 'x' && *q != 'E' && *q != 'e' && !Is(*q, Blank)) {
            p = q;
            SetToken(s, tkIntegerNumber, from, p);
        } else if (ch == '0' && p[1] == 'x') {
            ScanHexNumber(s, p);
        } else {
            ScanDecimalNumber(s, p);
        }
    } else {
        switch (ch) {
        case '%':
        case '(':
        case ')':
        case ',':
        case '[':
        case ']':
            ++p;
            SetToken(s, tkPunctuation, from, p);
            s.tokenChar = ch;
            break;
        case '*':
        case '+':
        case '-':
        case '/':
        case '^':
            ++p;
            SkipBlanks(p);
            // An operator may not be followed by a sign.
            if (*p != '+' && *p != '-') {
                SetToken(s, tkOperator, from, from + 1);
                s.tokenChar = ch;
            }
            break;
        case '$': ScanHexNumber(s, p); break;
        case '.': ScanDecimalNumber(s, p); break;
        default:
            if (Is(ch, Ident)) ScanIdentifier(s, p);
            // Anything else (line breaks included) is an invalid token; the
            // position does not move.
            break;
        }
    }
    s.position = (p - begin) + 1;
}

}  // namespace elvix
