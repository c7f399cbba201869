// Fuzz target: the conversions between text and numbers, with the display
// rules of RealToText checked on arbitrary doubles.
#include "values/Convert.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace elvix;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Significant digits of a display text, not counting the zeros that pad an
// integer beyond fifteen digits.
std::size_t SignificantDigits(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    digits = digits.substr(first);
    if (text.find('.') == std::string::npos) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    return digits.size();
}

void CheckRealToText(double x) {
    if (!std::isfinite(x)) return;
    const std::string text = RealToText(x);
    Check(!text.empty());
    Check(text.find_first_of("eE") == std::string::npos);
    Check(SignificantDigits(text) <= 15);
    if (text.find('.') != std::string::npos) Check(text.back() != '0' && text.back() != '.');
    if (x == 0) Check(text == "0");
    // Read back, the text gives the same fifteen digits. Above
    // 1.79769313486231e308 the fifteen digits round past the largest double,
    // so such a text has no double to come back to.
    double back = 0;
    if (!TryTextToReal(text, back)) {
        Check(std::fabs(x) > 1.797693134862315e308);
        return;
    }
    Check(RealToText(back) == text);
    // And it is the correctly rounded value of x.
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.14e", x);
    Check(std::strtod(text.c_str(), nullptr) == std::strtod(reference, nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)TextToInt(text);
    (void)HexToInt(text);
    double value = 0;
    if (TryTextToReal(text, value)) Check(!std::isnan(value) && !std::isinf(value));
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        double x;
        std::memcpy(&x, data + i, sizeof x);
        CheckRealToText(x);
        TData r;
        SetReal(r, x);
        (void)ToInteger(r);
    }
    return 0;
}
