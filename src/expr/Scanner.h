// The calculation state of one expression evaluation and the scanner that
// cuts the expression text into tokens.
#pragma once

#include "values/Share.h"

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
    std::string expression = std::string(1, EndMarker);  // text + end marker
    // 1-based index of the next character. Wider than the 16 bits of the
    // original record so that texts of any length are addressed correctly.
    std::int64_t position = 0;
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
    std::int32_t argCount = 0;
    std::vector<TEventLink> argLinks;
    std::vector<double> cacheValues;
    std::vector<std::uint8_t> cacheFlags;
    TData eventValue;
    double previousResult = 0.0;

    // Must not be called while a calculation runs: the token views the text.
    void SetExpressionText(std::string_view text) {
        expression.assign(text);
        expression.push_back(EndMarker);
        token = {};
    }
};

// Reads the next token from the scan position into token / tokenKind.
void NextToken(TCalcState& s);

}  // namespace elvix
