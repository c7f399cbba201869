// The calculation state of one expression evaluation and the scanner that
// cuts the expression text into tokens.
#pragma once

#include "values/Share.h"

#include <cstdint>
#include <string>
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
    std::string tokenText;
    TTokenKind tokenKind = tkInvalid;
    double angleFactor = 1.0;
    std::int32_t argCount = 0;
    std::vector<TEventLink> argLinks;
    std::vector<double> cacheValues;
    std::vector<std::uint8_t> cacheFlags;
    TData eventValue;
    double previousResult = 0.0;

    void SetExpressionText(const std::string& text) {
        expression.assign(text);
        expression.push_back(EndMarker);
    }
};

// Reads the next token from the scan position into tokenText / tokenKind.
void NextToken(TCalcState& s);

}  // namespace elvix
