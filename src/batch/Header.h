// What the columns of a table's header stand for. A column is named by the
// input's column name or by the window's caption, in any letter case and
// with blanks around it, optionally followed by its unit («Расчетное
// давление, МПа», «diameter (mm)»).
#pragma once

#include "batch/Csv.h"
#include "schemas/Calculation.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace elvix::batch {

struct TColumns {
    std::array<int, InputCount> input;  // the column of each input, -1 when absent
    int grade = -1;
};

// `header` holds the names in the program's CP1251. Throws TCsvError for a
// header that cannot be meant as it reads: an input named twice, a name one
// or two letters away from an input's ("did you mean"), an input's name
// with a unit it is not read in, or a number where a name should be (a
// table without a header).
TColumns MatchHeader(const std::vector<std::string>& header);

// CP1251 text folded for comparing names: letters in small case (Ё as Е),
// blanks and no-break spaces as one space, none at either end.
std::string FoldName(std::string_view text);

// How many one-letter insertions, deletions, replacements and swaps of two
// neighbours turn one text into the other, counting no further than limit+1.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace elvix::batch
