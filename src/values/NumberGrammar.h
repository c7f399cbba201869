// The number grammar of the edit box (its RealNumber filter) and of the
// batch companion's cells: which texts are numbers, which are numbers still
// being typed, the value of a number, and what a pasted text becomes.
#pragma once

#include <string>
#include <string_view>

namespace elvix {

// [sign] mantissa {blank} [ "e" {blank} [sign {blank}] digit {digit} ]
// with mantissa = whole ["." {digit}] | "." digit {digit},
//      whole = digit {digit} | group {" " digit digit digit},
//      group = one to three digits, the first not "0",
// A–Z taken as a–z. Nothing may come before the sign or after the end. So
// «1 020» is one number, 1020, and «1 02» none.
bool IsRealNumber(std::string_view text);

// A text that is no number yet but becomes one with one to three "0" after
// it: «», «-», «.», «1e», «1e-», «1 0», «1 02».
bool IsUnfinishedRealNumber(std::string_view text);

// A number's text without the blanks between its digit groups («1 020.5»
// is «1020.5»), as the conversion to a value reads it.
std::string WithoutDigitGroups(std::string_view text);

// What a pasted text (UTF-8, as the clipboard holds it) becomes in a number
// box: blanks and line breaks at either end go (a copied spreadsheet cell
// ends in one), so do blanks, no-break, narrow no-break and thin spaces
// between digit groups of three, «−» (U+2212) is a minus and a decimal comma
// the point. A comma before exactly three digits could as well separate
// digit groups («1,020»: 1.02 or 1020?); it is the decimal point only where
// the desktop's decimal mark is the comma, and otherwise the paste is
// refused as ambiguous. Anything else that is no number is refused.
struct TPastedNumber {
    enum TKind { Number, NotANumber, Ambiguous } kind = NotANumber;
    std::string text;  // the number's text (ASCII) when kind is Number
};
TPastedNumber PastedNumber(std::string_view utf8, char desktopDecimalMark);

}  // namespace elvix
