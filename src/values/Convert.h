// Conversions between values, numbers and text.
#pragma once

#include "values/Share.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace elvix {

// Raised when a number written as text lies beyond the double range
// («1e400»). The evaluator turns it into a calculation error; other callers
// of TextToReal / ToReal on user text must catch it.
class EConvertOverflow : public std::overflow_error {
public:
    EConvertOverflow() : std::overflow_error("number beyond the double range") {}
};

std::int32_t ToInteger(const TData& v);
double ToRealSlow(const TData& v);
// May throw EConvertOverflow for a String.
inline double ToReal(const TData& v) { return v.BaseKind() == dkReal ? v.RealValue : ToRealSlow(v); }
std::string ToText(const TData& v);

std::int32_t TextToInt(std::string_view s);
double TextToReal(std::string_view s);  // may throw EConvertOverflow
// TextToReal for callers outside a calculation: false (and out untouched)
// when the text overflows the double range.
bool TryTextToReal(std::string_view s, double& out);
std::string IntToText(std::int32_t n);
std::string RealToText(double x);
// RealToText's text appended to `out`.
void AppendRealText(std::string& out, double x);
std::int32_t HexToInt(std::string_view s);

// Rounds to the nearest whole number, halves to the even neighbour, as a
// signed 64-bit integer. False when x is NaN or beyond the 64-bit range.
bool RoundToInt64(double x, std::int64_t& out);

}  // namespace elvix
