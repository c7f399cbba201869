// Numbers in a table's cells as spreadsheets format them: a decimal comma
// or point, digit groups of three («1 020» with a blank, a no-break space
// or a narrow no-break space, or with the mark that is not the decimal
// one: «1,020.5», «1.020,5») and a trailing percent sign («55,00%» is
// 0.55). Anything else is not a number; nothing is guessed.
#pragma once

#include <string>
#include <string_view>

namespace elvix::batch {

struct TCellRules {
    // The table's decimal mark: "," when set, else "."; the other mark
    // separates digit groups of three and stands nowhere else.
    bool decimalComma = false;
    bool utf8 = true;  // the cell's bytes are UTF-8, else CP1251
};

enum class TCellKind { Number, NotANumber, OutOfRange };

// Reads a cell without blanks at either end; `scratch` is reused storage.
TCellKind ReadNumber(std::string_view cell, const TCellRules& rules, double& value, std::string& scratch);

// What a number cell says about the table's decimal mark: «0,45» can only
// be a decimal comma, «0.45» or «1,020.5» only a decimal point, «1,020» and
// «1.020» either (one mark before exactly three digits: 1.02 or 1020), and
// a cell that is no number under either mark, or has no mark, nothing.
enum class TMarkEvidence { None, Comma, Point, Ambiguous };
TMarkEvidence MarkEvidence(std::string_view cell, bool utf8, std::string& scratch);

}  // namespace elvix::batch
