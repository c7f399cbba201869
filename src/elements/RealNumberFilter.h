// The RealNumber filter of the edit box: which texts are numbers, which are
// numbers still being typed, and the value of a number.
#pragma once

#include <string_view>

namespace elvix {

// [sign] mantissa {blank} [ "e" {blank} [sign {blank}] digit {digit} ]
// with mantissa = digit {digit} ["." {digit}] | "." digit {digit},
// A–Z taken as a–z. Nothing may come before the sign or after the end.
bool IsRealNumber(std::string_view text);

// A text that is no number yet but becomes one with a "0" after it:
// «», «-», «.», «1e», «1e-».
bool IsUnfinishedRealNumber(std::string_view text);

}  // namespace elvix
