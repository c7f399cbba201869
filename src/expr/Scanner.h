// The calculation state of one expression evaluation and the scanner that
// cuts the expression text into tokens.
#pragma once

#include "values/Share.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace elvix {

enum TTokenKind : std::uint8_t {
    tkInvalid = 0,
    tkIdentifier = 1,
    tkRealNumber = 2,
    tkIntegerNumber = 3,
    tkPunctuation = 4,
    tkOperator = 5,
    tkEndOfText = 6,
    tkHexNumber = 7,
};

// Appended to every expression text; the scanner stops at it.
constexpr char EndMarker = '\x01';

// Everything one calculation works on. The evaluator element owns it and
// keeps the text, the previous result and the settings between runs.
struct TCalcState {
    // The text with the end marker: a view into ownText, or into a text its
    // owner keeps (UseExpression).
    std::string_view expression = std::string_view(&EndMarker, 1);
    std::string ownText;
    // 1-based index of the next character, wide enough for a text of any
    // length (the position reported in an error is this one).
    // During a calculation the scanner works on `cursor` and the position
    // is brought up to date when the calculation ends.
    std::int64_t position = 0;
    const char* cursor = nullptr;
    // The current token's text: a view into the expression, or into
    // tokenBuffer when the token's text is not a slice of it (identifiers
    // with capitals, numbers with blanks inside).
    std::string_view token;
    std::string tokenBuffer;
    TTokenKind tokenKind = tkInvalid;
    // The character of a one-character punctuation or operator token, else
    // 0: lets the parser test for "(" or "*" with one comparison.
    char tokenChar = 0;
    double angleFactor = 1.0;
    // The cache holds at least argCount values: SetArgCount sizes both, and
    // a compiled program only ever grows the cache.
    std::int32_t argCount = 0;
    std::vector<TEventLink> argLinks;
    std::vector<double> cacheValues;
    // An argument's cached value is this calculation's when its mark is the
    // calculation's number (NewCalculation): nothing to clear per calculation.
    std::vector<std::uint32_t> cacheMarks;
    std::uint32_t calculation = 1;
    // The value that came with Calc, which unlinked arguments read: the
    // caller's record, copied into eventValue only when an argument first
    // needs it (most calculations read none).
    const TData* eventSource = nullptr;
    bool eventTaken = false;
    TData eventValue;
    double previousResult = 0.0;
    // A compiled program's values (and the arrays and matrices it reads)
    // while it runs.
    union TSlot {
        double value;
        void* handle;
    };
    std::vector<TSlot> stack;

    // The scan position that corresponds to the cursor.
    std::int64_t CursorPosition() const { return (cursor - expression.data()) + 1; }

    // The argument count, with a cleared link and cache for each argument.
    void SetArgCount(std::int32_t n) {
        const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
        argCount = static_cast<std::int32_t>(count);
        argLinks.assign(count, TEventLink{});
        cacheValues.assign(count, 0.0);
        cacheMarks.assign(count, 0);
    }

    // Starts a calculation whose arguments are all still to be read.
    void NewCalculation() {
        if (++calculation == 0) {  // after 2^32 calculations the numbers come round
            std::fill(cacheMarks.begin(), cacheMarks.end(), 0U);
            calculation = 1;
        }
    }

    // Must not be called while a calculation runs: the token views the text.
    void SetExpressionText(std::string_view text) {
        ownText.assign(text);
        ownText.push_back(EndMarker);
        UseExpression(ownText);
    }
    // A text with the end marker that the caller keeps unchanged while it
    // is the state's.
    void UseExpression(std::string_view withMarker) {
        expression = withMarker;
        token = {};
    }
};

namespace scanner {

// Character classes. The end marker belongs to none of them, so every run
// stops at it and the scanner never reads past the text.
enum : std::uint8_t { Blank = 1, Digit = 2, Hex = 4, Ident = 8, Upper = 16 };
extern const std::array<std::uint8_t, 256> Classes;

inline bool Is(char ch, std::uint8_t cls) { return (Classes[static_cast<unsigned char>(ch)] & cls) != 0; }

// The tokens that are not a one-character token or a plain run of digits.
void ScanOther(TCalcState& s, const char* from);

}  // namespace scanner

// Whether a run of digits followed by this character is a whole integer
// token: not a real number, a hex number or a number with blanks inside.
inline bool IntegerEndsAt(char after) {
    return after != '.' && after != 'x' && after != 'E' && after != 'e' && !scanner::Is(after, scanner::Blank);
}

// Reads the next token from the cursor into token / tokenKind / tokenChar.
// The frequent tokens are handled here, inline; the rest out of line.
[[gnu::always_inline]] inline void NextToken(TCalcState& s) {
    using namespace scanner;
    const char* p = s.cursor;
    while (Is(*p, Blank)) ++p;
    const char ch = *p;
    switch (ch) {
    case '%':
    case '(':
    case ')':
    case ',':
    case '[':
    case ']':
        s.tokenKind = tkPunctuation;
        s.tokenChar = ch;
        s.token = std::string_view(p, 1);
        s.cursor = p + 1;
        return;
    case '*':
    case '/':
    case '^':
    case '+':
    case '-': {
        const char* q = p + 1;
        while (Is(*q, Blank)) ++q;
        s.cursor = q;
        // An operator may not be followed by a sign.
        if (*q == '+' || *q == '-') {
            s.tokenKind = tkInvalid;
            s.tokenChar = 0;
            s.token = {};
        } else {
            s.tokenKind = tkOperator;
            s.tokenChar = ch;
            s.token = std::string_view(p, 1);
        }
        return;
    }
    default: break;
    }
    if (Is(ch, Digit)) {
        const char* q = p + 1;
        while (Is(*q, Digit)) ++q;
        if (IntegerEndsAt(*q)) {
            s.tokenKind = tkIntegerNumber;
            s.tokenChar = 0;
            s.token = std::string_view(p, static_cast<std::size_t>(q - p));
            s.cursor = q;
            return;
        }
    }
    ScanOther(s, p);
}

}  // namespace elvix
