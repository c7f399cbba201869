// Fuzz target: the edit box's number check against a second, independent
// statement of its grammar as a regular expression.
#include "elements/RealNumberFilter.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200) return 0;  // the regular expression is the slow side
    static const std::regex grammar(
        "[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)[ \\t]*([eE][ \\t]*([+-][ \\t]*)?[0-9]+)?",
        std::regex::ECMAScript | std::regex::optimize);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool number = std::regex_match(text, grammar);
    const bool unfinished = !number && std::regex_match(text + "0", grammar);
    if (elvix::IsRealNumber(text) != number) std::abort();
    if (elvix::IsUnfinishedRealNumber(text) != unfinished) std::abort();
    return 0;
}
