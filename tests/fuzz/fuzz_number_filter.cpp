// Fuzz target: the edit box's number check against a second, independent
// statement of its grammar as a regular expression, and the value of every
// text it accepts against the correctly rounded value of the same text with
// its blanks taken out (so «1 e - 5» must read as 1e-5, «1 020» as 1020).
#include "values/NumberGrammar.h"
#include "values/Convert.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckValue(const std::string& text) {
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t') packed.push_back(c);
    errno = 0;
    char* end = nullptr;
    const double reference = std::strtod(packed.c_str(), &end);
    Check(end == packed.c_str() + packed.size());
    double value = 0;
    const bool read = elvix::TryTextToReal(elvix::WithoutDigitGroups(text), value);
    if (errno == ERANGE && std::isinf(reference)) {
        Check(!read);  // beyond the double range: the overflow, never a wrapped number
        return;
    }
    Check(read && value == reference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200) return 0;  // the regular expression is the slow side
    static const std::regex grammar(
        "[+-]?(([0-9]+|[1-9][0-9]{0,2}( [0-9]{3})+)(\\.[0-9]*)?|\\.[0-9]+)[ \\t]*([eE][ \\t]*([+-][ \\t]*)?[0-9]+)?",
        std::regex::ECMAScript | std::regex::optimize);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool number = std::regex_match(text, grammar);
    const bool unfinished =
        !number && (std::regex_match(text + "0", grammar) || std::regex_match(text + "00", grammar) ||
                    std::regex_match(text + "000", grammar));
    Check(elvix::IsRealNumber(text) == number);
    Check(elvix::IsUnfinishedRealNumber(text) == unfinished);
    if (number) CheckValue(text);
    return 0;
}
