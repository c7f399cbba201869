// The calculation note: the whole calculation as a document for a
// project's papers (RTF, which Word, LibreOffice Writer and WordPad open
// and edit). Its inputs, symbols, formulas and units all come from the
// calculation table, and its figures from the calculation itself, computed
// here as the window and the batch companion compute them: a note never
// shows a number the calculation did not produce. The window and the batch
// companion make the same note from the same inputs; only the date is the
// caller's. Texts are UTF-8.
#pragma once

#include "schemas/Calculation.h"
#include "schemas/CompiledBlock.h"

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace elvix {

// What a note is made of.
struct TNoteInputs {
    std::array<double, InputCount> values{};
    std::string grade;        // the grade picked, "" when none
    bool gradeHolds = false;  // both strengths are still the grade's own values
};

struct TNoteStyle {
    std::string date;        // as the note shows it, e.g. "14.12.2026"
    char decimalMark = ',';  // the desktop's, as the copied calculation has it
};

// The date as a note shows it, in the local time: "14.12.2026".
std::string NoteDate(std::time_t when);
// The same date as a saved note's file name has it: "2026-12-14".
std::string NoteFileDate(std::time_t when);

// A number as the note shows it: as the window shows a result (15
// significant digits), with `decimalMark`.
std::string NoteNumber(double value, char decimalMark);

// Why a formula failed, for the note and the batch companion's status:
// a zero divisor, named by its symbols, or a number out of range.
// `result` is the calculation that stopped there.
std::string FailureReason(const std::array<double, InputCount>& inputs, const TBlockResult& result);

// The note of one calculation: title, the input table, the five formulas
// with their values put in, and the conclusion; where a formula failed, it
// says which and why and shows no later result.
std::string CalculationNote(const TNoteInputs& inputs, const TNoteStyle& style);

// The note of a table of pipe sections, made piece by piece as the rows
// come (memory stays bounded): the head (title, the values common to every
// row, the formulas in symbols), a row per section, the end.
class TTableNote {
public:
    // `inTable[i]`: the input comes from the table's columns (a column of
    // the note's table); else `common.values[i]` holds for every row and is
    // listed in the head, with `common.grade` where one grade holds for
    // every row. `gradeInTable`: the table has a grade column, shown before
    // the strengths.
    TTableNote(const TNoteStyle& style, const std::array<bool, InputCount>& inTable, bool gradeInTable,
               const TNoteInputs& common);

    std::string Begin() const;
    // A section: its name (the first column that is no input, or the row's
    // number), its inputs as shown (the values computed with, or the cells'
    // text where the row was not computed), its grade cell, its results
    // (nullptr: none) and its status ("" none).
    std::string Row(std::string_view name, const std::array<std::string, InputCount>& shown, std::string_view grade,
                    const TBlockResult* result, std::string_view status) const;
    std::string End(long rows, long rowsWithStatus) const;

private:
    TNoteStyle style_;
    std::array<bool, InputCount> inTable_;
    bool gradeInTable_;
    TNoteInputs common_;
};

}  // namespace elvix
