// What the columns of a table's header stand for. A column is named by the
// input's column name or by the window's caption, in any letter case and
// with blanks around it, optionally followed by its unit («Расчетное
// давление, МПа», «diameter (mm)»), or placed by the user. A header that
// names nothing passes through only when it looks like no input: one that
// carries an input's unit, a word of an input's caption or a usual short
// name («P», «Ду», «σт») stops the run, since its numbers would otherwise be
// silently left out of the calculation.
#pragma once

#include "batch/Csv.h"
#include "schemas/Calculation.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace elvix::batch {

// The grade's target, after the inputs'.
inline constexpr int GradeTarget = static_cast<int>(InputCount);

struct THeaderCell {
    std::string name;   // for matching: the program's CP1251 (see HeaderText)
    std::string shown;  // for messages: the header as the file writes it, in UTF-8
};

// A column placed by the user (--column NAME=HEADER) or kept unread
// (--pass HEADER, target -1).
struct TPlacement {
    int target;
    std::string header;  // as HeaderText gives it
    std::string shown;   // as typed, UTF-8
};

struct TColumns {
    std::array<int, InputCount> input;  // the column of each input, -1 when absent
    int grade = -1;
    // The first of the result columns Ru … status when the table already
    // has them as this program writes them (a rerun on its own output).
    int results = -1;
};

// Throws TCsvError for a header that cannot be meant as it reads: an input
// named twice, a name one or two letters away from an input's ("did you
// mean"), an input's name with a unit it is not read in, a number where a
// name should be (a table without a header), a column that looks like an
// input but is none of its names, or a placement of a header the table
// does not have.
TColumns MatchHeader(const std::vector<THeaderCell>& header, const std::vector<TPlacement>& placements);

// The target an input's name stands for (a column name or caption, with
// its unit if you like): an input, GradeTarget, or -1 for no input's name.
// Throws TCsvError for an input's name with a wrong unit.
int NameTarget(const std::string& name);

// Whether a header cell's text (as HeaderText gives it) is an input's or
// the grade's name, with or without a unit, right or wrong: a line with
// such a cell is meant as the header.
bool NamesAnInput(const std::string& name);

// The name of a target as the header and the options take it.
std::string TargetName(int target);

// Text of the header or the command line in the program's CP1251, with the
// characters CP1251 lacks that units and short names use spelled out
// («²» as 2, «σ» as sigma, narrow no-break spaces as blanks).
std::string HeaderText(std::string_view bytes, bool utf8);

// CP1251 text folded for comparing names: letters in small case (Ё as Е),
// runs of blanks, no-break spaces and line breaks (a cell typed on two
// lines) as one space, none at either end.
std::string FoldName(std::string_view text);

// How many one-letter insertions, deletions, replacements and swaps of two
// neighbours turn one text into the other, counting no further than limit+1.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace elvix::batch
