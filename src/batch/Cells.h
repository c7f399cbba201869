// Numbers in a table's cells as spreadsheets format them: a decimal comma
// or point, digit groups of three («1 020» with a blank, a no-break space
// or a narrow no-break space) and a trailing percent sign («55,00%» is
// 0.55). Anything else is not a number; nothing is guessed.
#pragma once

#include <string>
#include <string_view>

namespace elvix::batch {

struct TCellRules {
    bool decimalComma = false;  // "," is the decimal point ("." stays one too)
    bool commaGroups = false;   // "," separates digit groups (a "," table with decimal points)
    bool utf8 = true;           // the cell's bytes are UTF-8, else CP1251
};

enum class TCellKind { Number, NotANumber, OutOfRange };

// Reads a cell without blanks at either end; `scratch` is reused storage.
TCellKind ReadNumber(std::string_view cell, const TCellRules& rules, double& value, std::string& scratch);

// What a number cell of a "," table says about the table's decimal mark:
// a quoted «"0,45"» can only be a decimal comma, a «0.45» only a decimal
// point, and a quoted «"1,000"» either (1 or 1000).
enum class TMarkEvidence { None, Comma, Point, Ambiguous };
TMarkEvidence MarkEvidence(std::string_view cell, bool quoted, bool utf8, std::string& scratch);

}  // namespace elvix::batch
