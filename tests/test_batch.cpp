// The batch companion: rows in, the five results out, the dialects that
// spreadsheets write, malformed tables, and read and write errors.
#include "batch/Batch.h"
#include "batch/Cells.h"
#include "batch/Header.h"
#include "batch/NoteWriter.h"
#include "schemas/Calculation.h"
#include "support/CsvRecord.h"
#include "support/Oracle.h"
#include "support/RtfText.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <random>
#include <sstream>
#include <string>

namespace elvix::batch {
namespace {

using namespace std::string_literals;

// Holds what one RunBatch run produces: its exit code, the bytes written to the output sink, and
// everything written to the error stream. The tests in this file expect 0 when every row is
// computed without a status, 1 when at least one row carries a status, 2 when the run stops, and
// ExitBrokenPipe, ExitStopped or 128 plus a signal number for the failures and interruptions
// tested near the end.
struct Output {
    int code;
    std::string out, err;
};

// Runs one table held in memory. The input reaches TMemorySource together with `piece`, which
// several tests shrink (4 bytes here, 5 and 7 in the sources below) so that the reader gets the
// input in small parts. The output is collected in a TMemorySink and the error stream in a string,
// so each test can compare exact bytes.
Output RunTable(const std::string& input, const TBatchOptions& options = TBatchOptions(), std::size_t piece = 1 << 16) {
    TMemorySource in(input, piece);
    TMemorySink out;
    std::ostringstream err;
    // RunBatch gets the error stream as a plain std::ostream, so every message it writes,
    // including the closing summary line, ends up in `err` in the order it was written.
    const int code = RunBatch(in, out, err, options);
    return {code, out.bytes, err.str()};
}

using test::Inputs;

// The five results of the oracle as the result columns of one row (with
// the delimiter before each).
std::string Expected(const Inputs& in, char delimiter = ',', char mark = '.') {
    // Builds the text that follows a row's own cells. For example, with delimiter ';' and mark ','
    // the result is ";r1;r2;r3;r4;r5;", where each r is one result written by RealToText with its
    // '.' turned into ','. When the delimiter and the mark are both ',' the results collide with
    // the delimiters, so callers quote them afterwards (the lambda in the dialect test, and
    // SpreadsheetFormattedNumbers).
    std::string out;
    // The oracle's five results come in the order of the Header columns Ru, Ry, R, criterion and
    // thickness, which is the order the program writes them.
    for (double v : test::Results(in)) {
        // The same text conversion the program uses for its results, so expected and written
        // digits match byte for byte.
        std::string text = RealToText(v);
        std::replace(text.begin(), text.end(), '.', mark);
        out += delimiter + text;
    }
    // The trailing delimiter leaves the status column empty, which is what a row without remarks
    // gets. Tests that expect a status append its text after this.
    return out + delimiter;  // the status column follows
}

// The strengths of a grade, from the calculation table, as a row's inputs.
Inputs Grade(const char* name, Inputs in = {}) {
    // Looks the grade up by exact name in the calculation table, so callers must spell it as the
    // table does ("10Г2", "15ХМ"), unlike the table cells under test, which the program
    // normalises. Only yield and tensile are replaced, and the other fields of `in` stay as
    // passed.
    for (const TGradeRow& g : Grades)
        if (std::string(g.name) == name) {
            in.y = TextToReal(g.yield);
            in.t = TextToReal(g.tensile);
            return in;
        }
    // An unknown name fails the current test but still returns `in`, so the caller's expectation
    // runs and shows the mismatch instead of crashing.
    ADD_FAILURE() << "no grade " << name;
    return in;
}

// Options that give the design data a "," header of plain names leaves
// out the window's initial values, as --set would.
TBatchOptions Completed(const std::string& header) {
    // Splits the header on every ',' with no trimming, unquoting or case folding, so only plain
    // lower-case names are recognised. Headers with quotes, units or another delimiter are matched
    // less often, and then the inputs they name are also set from the window.
    std::vector<std::string> names;
    std::stringstream in(header);
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
    // Exact match only: "Pressure" or "pressure, MPa" does not count as pressure here.
    auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    TBatchOptions options;
    // The check `i < Yield` treats Pressure and Diameter as coming before Yield in TInput, so only
    // yield and tensile are left to a grade column. Traced: Completed("pressure") adds diameter,
    // yield and tensile. Completed("grade,pressure") adds diameter only. Completed("") adds all
    // four, which the reading-error tests use so that nothing but the input itself can stop the
    // run.
    for (TInput i : {Pressure, Diameter, Yield, Tensile})
        if (!has(elvix::Inputs[i].column) && (i < Yield || !has("grade")))
            options.settings.push_back({elvix::Inputs[i].column, elvix::Inputs[i].initial});
    // Only these four need an explicit value: the other coefficients fall back to the window's
    // values on their own, as StandardErrorNamesTheDefaultsAndCountsTheRows shows. Without a
    // --set, DesignDataComesFromTheTableOrTheCommandLine shows that a missing pressure, diameter
    // or steel stops the run.
    return options;
}

// Options with the dialect given, the rest as by default.
struct TDialect {
    // Zero asks for detection, the same value TCsvReader takes as "detect" in
    // TheDelimiterComesFromTheHeaderLine.
    char delimiter = 0;
    // Detect lets the reader choose between UTF-8 and CP1251 from the bytes themselves, as
    // EncodingIsDecidedByTheEvidence checks.
    TEncoding encoding = TEncoding::Detect;
    // Detect lets the numbers of the table decide the mark. Comma and Point stand for the
    // --decimal-comma and --decimal-point options named in the stop message tested below.
    TDecimalMark decimal = TDecimalMark::Detect;
};
// Copies just the three dialect fields, so a test can force one of them with a designated
// initializer such as {.decimal = TDecimalMark::Comma} and keep the others on detection.
TBatchOptions Options(const TDialect& dialect) {
    TBatchOptions options;
    options.delimiter = dialect.delimiter;
    options.encoding = dialect.encoding;
    options.decimal = dialect.decimal;
    return options;
}

// The window's initial values for the inputs named, as --set gives them.
TBatchOptions WithWindowValues(TBatchOptions options, std::initializer_list<TInput> inputs) {
    // Appends one --set assignment per input, using each input's column name and the window's
    // initial value. Tests use it where Completed cannot read the header, for example a ';' header
    // or a forced encoding.
    for (TInput i : inputs) options.settings.push_back({elvix::Inputs[i].column, elvix::Inputs[i].initial});
    return options;
}

// The result columns that the program appends to the header. The leading ',' is the delimiter
// after the input's own header cells. The line ends in CRLF whatever line ends the input used,
// since every output line in these tests ends so.
const std::string Header = ",Ru,Ry,R,criterion,thickness,status\r\n";
// Six delimiters after a row's cells: five empty results, then the status that tests append. This
// is what a row gets when it is not computed.
const std::string NoResults = ",,,,,,";
// The status of a row whose formula 5 fails, as a_huge_load_fails_formula_5 expects after the four
// results computed before it.
const std::string Failed5 = "5: Проверьте правильность исходных данных!";
// The list of known grades in the unknown-grade status. In a ',' table this status is written in
// quotes, because the list holds commas.
const std::string UnknownGrade =
    "неизвестная марка стали (известны: 10, 20, 35, 45, 10Г2, 15Х, 20Х, 40Х, 30ХГСА, 15ХМ)";

// Each case is a one-row table: its header, a line break, its row. Completed supplies any design
// input the header does not name. The output must be the header followed by the result column
// names, then the row unchanged followed by its results and status.
TEST(Batch, RowsGiveTheFiveResultsOrSayWhyNot) {
    const struct {
        const char* name;
        // Besides its results, a row's status tells, for example, a grade whose strengths differ
        // from the typed ones, an unknown grade, a cell that is not a number, or a value that is
        // not positive. Several faults in one row are joined with "; ".
        std::string header, row, expected;  // expected: the columns after the row's own
        int code;
    } rows[] = {
        {"defaults_from_missing_columns", "id", "1", Expected({}), 0},
        {"typed_values", "pressure,diameter,tensile", "0.6,500,441", Expected({.p = 0.6, .d = 500, .t = 441}), 0},
        {"blanks_around_fields", "pressure,diameter", " 0.6 ,\t500\t", Expected({.p = 0.6, .d = 500}), 0},
        {"blank_after_the_exponent", "pressure", "2e-1 ", Expected({}), 0},
        {"blanks_inside_the_exponent", "diameter", "2 e 2", Expected({}), 0},
        {"exponent_and_capital", "pressure,diameter", "0.2,2E2", Expected({}), 0},
        {"all_twelve",
         "pressure,diameter,yield,tensile,material,pipe_correction,fitting_correction,importance,working,"
         "pipe_fitting,capacity,load",
         "1.2,720,245,412,1.1,1.05,1.3,1.1,0.75,1.2,1.15,1.2",
         Expected({1.2, 720, 245, 412, 1.1, 1.05, 1.3, 1.1, 0.75, 1.2, 1.15, 1.2}), 0},
        // grades
        {"grade_fills_both", "grade,pressure", "35,0.3", Expected(Grade("35", {.p = 0.3})), 0},
        {"grade_fills_empty_cells", "grade,yield,tensile", "45,,", Expected(Grade("45")), 0},
        {"grade_leaves_a_given_yield_and_says_so", "grade,yield", "35,300",
         Expected([] {
             // Grade 35 with the typed yield of 300 in place of the grade's own: the row is
             // computed with what was typed, and the status says that the strengths are not the
             // grade's.
             Inputs in = Grade("35");
             in.y = 300;
             return in;
         }()) +
             "grade: «35» — прочности введены не по марке: предел текучести 300 вместо 294; расчет по "
             "введенным",
         1},
        {"typed_strengths_that_are_the_grades", "grade,yield,tensile", "35,294,510.0", Expected(Grade("35")), 0},
        {"both_strengths_differ", "grade,yield,tensile", "20,300,500",
         Expected({.y = 300, .t = 500}) +
             "grade: «20» — прочности введены не по марке: предел текучести 300 вместо 245 и временное "
             "сопротивление 500 вместо 412; расчет по введенным",
         1},
        {"grade_after_the_word_steel", "grade", "Сталь 20", Expected(Grade("20")), 0},
        {"grade_after_st_and_a_point", "grade", "ст.20", Expected(Grade("20")), 0},
        {"grade_after_st_in_latin_letters", "grade", "CT 10Г2", Expected(Grade("10Г2")), 0},
        {"grade_with_blanks_inside", "grade", "10 г 2", Expected(Grade("10Г2")), 0},
        {"grade_after_steel", "grade", "steel 45", Expected(Grade("45")), 0},
        {"cyrillic_grade", "grade", "15ХМ", Expected(Grade("15ХМ")), 0},
        {"grade_in_latin_letters_and_small_case", "grade", "15xm", Expected(Grade("15ХМ")), 0},
        {"empty_grade_is_no_grade", "grade,yield,tensile", ",250,400", Expected({.y = 250, .t = 400}), 0},
        {"alloyed_grade_says_so", "grade", "40Х",
         Expected(Grade("40Х")) + "grade: «40Х» — нет предела текучести (результаты строки не имеют смысла)", 1},
        {"unknown_grade", "grade,pressure", "St3,0.2", NoResults + "\"grade: «St3» — " + UnknownGrade + "\"", 1},
        {"ordinary_quality_grade_is_unknown", "grade,pressure", "Ст3сп,0.2",
         NoResults + "\"grade: «Ст3сп» — " + UnknownGrade + "\"", 1},
        // fields that are not numbers
        {"decimal_point_then_comma_in_a_comma_table", "pressure,pipe_correction", "0.2,\"1,0\"",
         NoResults + "\"pipe_correction: «1,0» — не число\"", 1},
        {"text", "material", "abc", NoResults + "material: «abc» — не число", 1},
        {"unfinished_minus", "pressure", "-", NoResults + "pressure: «-» — не число", 1},
        {"unfinished_exponent", "pressure", "1e", NoResults + "pressure: «1e» — не число", 1},
        {"lone_point", "pressure", ".", NoResults + "pressure: «.» — не число", 1},
        {"beyond_the_double_range", "tensile", "1e400",
         NoResults + "tensile: «1e400» — число вне допустимого диапазона", 1},
        {"wrapped_exponent", "tensile", "1e4294967297",
         NoResults + "tensile: «1e4294967297» — число вне допустимого диапазона", 1},
        {"several_bad_fields_all_named", "pressure,diameter,load", "x,,1.1.",
         NoResults + "pressure: «x» — не число; diameter: пустая ячейка; load: «1.1.» — не число", 1},
        {"empty_cell", "pressure,diameter", "0.2,", NoResults + "diameter: пустая ячейка", 1},
        {"empty_strength_without_grade", "grade,yield,tensile,pressure", ",,343,0.2",
         NoResults + "yield: пустая ячейка", 1},
        {"empty_grade_without_strength_columns", "grade,pressure", ",0.2", NoResults + "grade: пустая ячейка", 1},
        // impossible values
        {"negative_pressure", "pressure", "-0.3", NoResults + "pressure: «-0.3» — должно быть больше нуля", 1},
        {"zero_diameter", "diameter", "0", NoResults + "diameter: «0» — должно быть больше нуля", 1},
        {"zero_yield_typed", "yield", "0", NoResults + "yield: «0» — должно быть больше нуля", 1},
        {"negative_coefficient_and_a_bad_field", "working,load", "-0.55,x",
         NoResults + "working: «-0.55» — должно быть больше нуля; load: «x» — не число", 1},
        {"negative_zero", "importance", "-0", NoResults + "importance: «-0» — должно быть больше нуля", 1},
        // formulas that fail
        {"a_huge_load_fails_formula_5", "load,pressure", "1e300,1e300",
         ",298.260869565217,127.950310559006,126.1872909699,0.779978039453258,," + Failed5, 1},
    };
    // Every case shares the same run and the same checks. SCOPED_TRACE names the case in any
    // failure, since the loop has no separate test per case.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Input lines end in LF only. The expected output uses CRLF, so the comparison also checks
        // that the line ends are rewritten.
        const Output o = RunTable(row.header + "\n" + row.row + "\n", Completed(row.header));
        // The error stream is printed on a wrong code, since it holds the reason for a stop.
        EXPECT_EQ(o.code, row.code) << o.err;
        // The header and the row come back byte for byte, with the result columns appended after
        // them.
        EXPECT_EQ(o.out, row.header + Header + row.row + row.expected + "\r\n");
    }
}

// Each dialect a spreadsheet writes comes back out in the same dialect:
// delimiter, decimal mark, encoding and byte-order mark.
TEST(Batch, WritesTheTableBackInTheDialectItCameIn) {
    // The two rows that every dialect case computes: grade 20 at 0.3 MPa and 325 mm, and grade
    // 10Г2 at 0.6 MPa and 530 mm.
    const Inputs a = Grade("20", {.p = 0.3, .d = 325});
    const Inputs b = Grade("10Г2", {.p = 0.6, .d = 530});
    // A header in Russian captions, each naming an input. Cp turns it into CP1251 for the CP1251
    // cases.
    const std::string ru = "Участок;Расчетное давление, МПа;Внутренний диаметр трубопровода, мм;Марка стали";
    // The result names are added in the table's own delimiter, and are always ASCII.
    const std::string ruOut = ru + ";Ru;Ry;R;criterion;thickness;status\r\n";
    const struct {
        const char* name;
        std::string input, output;
        // Empty options mean everything is detected. The last cases force one part of the dialect.
        TBatchOptions options;
    } rows[] = {
        {"utf8_with_bom",
         "\xEF\xBB\xBFid,pressure,diameter,grade\r\nА-1,0.3,325,20\r\n",
         "\xEF\xBB\xBFid,pressure,diameter,grade" + Header + "А-1,0.3,325,20" + Expected(a) + "\r\n",
         {}},
        {"utf8_without_bom",
         "id,pressure,diameter,grade\nБ,0.6,530,10Г2\n",
         "id,pressure,diameter,grade" + Header + "Б,0.6,530,10Г2" + Expected(b) + "\r\n",
         {}},
        {"cp1251_semicolons_decimal_commas",
         Cp(ru + "\r\nА-1;0,3;325;20\r\nА-2;0,6;530;10Г2\r\n"),
         Cp(ruOut + "А-1;0,3;325;20" + Expected(a, ';', ',') + "\r\nА-2;0,6;530;10Г2" + Expected(b, ';', ',') + "\r\n"),
         {}},
        {"cp1251_status_in_cp1251",
         Cp(ru + "\r\nА-3;;530;20\r\n"),
         Cp(ruOut + "А-3;;530;20;;;;;;Расчетное давление, МПа: пустая ячейка\r\n"),
         {}},
        {"utf8_semicolons", ru + "\nА-1;0,3;325;20\n", ruOut + "А-1;0,3;325;20" + Expected(a, ';', ',') + "\r\n", {}},
        {"tabs_decimal_commas",
         "id\tpressure\tdiameter\tgrade\nx\t0,3\t325\t20\n",
         "id\tpressure\tdiameter\tgrade\tRu\tRy\tR\tcriterion\tthickness\tstatus\r\nx\t0,3\t325\t20" +
             Expected(a, '\t', ',') + "\r\n",
         {}},
        {"semicolons_with_points",
         "pressure;diameter;grade\n0.3;325;20\n",
         "pressure;diameter;grade;Ru;Ry;R;criterion;thickness;status\r\n0.3;325;20" + Expected(a, ';', '.') + "\r\n",
         {}},
        {"forced_decimal_comma_with_commas", "pressure,diameter,grade\n\"0,3\",325,20\n",
         "pressure,diameter,grade" + Header + "\"0,3\",325,20" +
             [&] {
                 // Expected(a, ',', ',') gives text like ",298,26,127,95,...,", in which each
                 // result's decimal comma and the delimiters look the same.
                 std::string e = Expected(a, ',', ',');  // each result quoted: it holds the delimiter
                 std::string quoted;
                 // Starting at 1 skips the leading delimiter.
                 std::size_t from = 1;
                 // For each of the five results, `to` finds its decimal comma and `next` the
                 // delimiter after it, so the quoted text runs from `from` to `next`. This holds
                 // only while every result text has exactly one decimal comma. Traced: from 1, to
                 // at the comma after "298", next at the comma after "26", quoted ",\"298,26\"",
                 // and then from moves past that delimiter.
                 for (int k = 0; k < 5; ++k) {
                     const std::size_t to = e.find(',', from);
                     const std::size_t next = e.find(',', to + 1);
                     quoted += ",\"" + e.substr(from, next - from) + "\"";
                     from = next + 1;
                 }
                 // The closing delimiter stands before the empty status.
                 return quoted + ",";
             }() +
             "\r\n",
         Options({.decimal = TDecimalMark::Comma})},
        {"forced_decimal_point_with_semicolons", "pressure;diameter;grade\n0,3;325;20\n",
         "pressure;diameter;grade;Ru;Ry;R;criterion;thickness;status\r\n0,3;325;20;;;;;;pressure: «0,3» — не число\r\n",
         Options({.decimal = TDecimalMark::Point})},
        {"forced_delimiter", "pressure;note,x\n0.3;a,b\n",
         "pressure;note,x;Ru;Ry;R;criterion;thickness;status\r\n0.3;a,b" + Expected({.p = 0.3}, ';', '.') + "\r\n",
         WithWindowValues(Options({.delimiter = ';'}), {Diameter, Yield, Tensile})},
        {"forced_cp1251_on_bytes_that_are_utf8", "id,grade\n\xD0\x91,20\n",
         "id,grade" + Header + "\xD0\x91,20" + Expected(Grade("20")) + "\r\n",
         WithWindowValues(Options({.encoding = TEncoding::Cp1251}), {Pressure, Diameter})},
    };
    // Every case checks the exact bytes, byte-order mark included, so a dialect that comes back
    // changed in any detail fails.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Output o = RunTable(row.input, row.options);
        // At most 1, because the cp1251_status_in_cp1251 case ends with a status on purpose.
        EXPECT_LE(o.code, 1) << o.err;
        EXPECT_EQ(o.out, row.output);
    }
}

// Mixed CRLF and LF line ends, a quoted field holding a comma and doubled quotes, a quoted field
// holding a line break, and a trailing blank line. Completed("pressure") supplies diameter and the
// strengths.
TEST(Batch, ReadsQuotesLineBreaksAndBlankLinesAndPassesOtherColumns) {
    const Output o =
        RunTable("id,comment,pressure\r\nA,\"two, words \"\"quoted\"\"\",0.2\nB,\"line\nbreak\",0.2\r\n\r\n",
                 Completed("pressure"));
    // ASSERT, because the byte comparison below means nothing if the run stopped.
    ASSERT_EQ(o.code, 0) << o.err;
    // Both rows have pressure 0.2 and window values for the rest, so both expect the results of
    // Expected({}).
    const std::string r = Expected({});
    // The quoted fields come back exactly as they were in the file, with their line break inside.
    // The trailing blank line produces no row, since only two data lines are expected.
    EXPECT_EQ(o.out, "id,comment,pressure" + Header + "A,\"two, words \"\"quoted\"\"\",0.2" + r + "\r\n" +
                         "B,\"line\nbreak\",0.2" + r + "\r\n");
}

// Whatever form a passed field has in the file, it is written quoted where
// it needs quotes, and only there: the writer looks only where the reader
// could not tell it that there is nothing to look for. (The reader takes a
// quote inside an unquoted field as text, so the bytes, not a reading
// back, show it.)
TEST(Batch, PassedFieldsAreQuotedWhereTheyNeedIt) {
    // Each case is the first two cells of a row. `written` is what the output must hold for them.
    const struct {
        const char* name;
        std::string cells, written;  // the first two cells of a row, in the file and in the output
    } rows[] = {
        {"plain", "A-1,x", "A-1,x"},
        {"a quote inside an unquoted field", "12\" pipe,x\"y", "\"12\"\" pipe\",\"x\"\"y\""},
        {"a quote at an unquoted field's end", "A,x\"", "A,\"x\"\"\""},
        {"bytes after the closing quote", "\"a\"b,\"c\"\"d\"e", "ab,\"c\"\"de\""},
        {"quoted without need", "\"abc\",\"\"", "abc,"},
        {"signatures", "PK\x03\x04zip,<?xml", "\"PK\x03\x04zip\",\"<?xml\""},
        {"a signature first", "<?xml,\xEF\xBB\xBF", "\"<?xml\",\"\xEF\xBB\xBF\""},
    };
    // Each case is written twice: once before the decimal mark is known and once after, so both
    // ways a row reaches the output are checked.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A first row whose number does not tell the decimal mark is held
        // until one does; the second row is written as soon as read.
        const Output o =
            RunTable("id,comment,pressure\n" + row.cells + ",1\n" + row.cells + ",0.2\n", Completed("pressure"));
        // Every case must be computed, so any difference is in how the passed cells are written,
        // not in a status.
        ASSERT_EQ(o.code, 0) << o.err;
        // The ",1," anchors the written cells to the held row: its pressure cell, then the
        // delimiter before Ru.
        EXPECT_NE(o.out.find("\r\n" + row.written + ",1,"), std::string::npos) << o.out;
        // The same cells again, anchored by the second row's pressure "0.2".
        EXPECT_NE(o.out.find("\r\n" + row.written + ",0.2,"), std::string::npos) << o.out;
    }
}

// Rows shorter than the header, and rows of empty cells, as spreadsheets export them.
TEST(Batch, ShortRowsAndEmptyRows) {
    // A short row's missing cells are empty: an error for an input column.
    Output o = RunTable("id,pressure,diameter\nx,0.2\n", Completed("pressure,diameter"));
    EXPECT_EQ(o.code, 1);
    // The missing cell is written as an empty field. Traced: after "0.2" come seven commas, one
    // for the missing diameter, five for the results and one for the status.
    EXPECT_EQ(o.out, "id,pressure,diameter" + Header + "x,0.2,,,,,,,diameter: пустая ячейка\r\n");
    // A row of empty cells, as spreadsheets leave after a table, passes.
    o = RunTable("pressure;diameter\n0,2;200\n;\n", Completed("pressure,diameter"));
    EXPECT_EQ(o.code, 0);
    // The empty row gets no results and no status. Its two empty cells plus six delimiters make
    // ";;;;;;;", and the exit code stays 0.
    EXPECT_EQ(o.out, "pressure;diameter;Ru;Ry;R;criterion;thickness;status\r\n0,2;200" + Expected({}, ';', ',') +
                         "\r\n;;;;;;;\r\n");
}

// No Completed here: grade fills the strengths and the header names pressure and diameter, so only
// the eight coefficients come from the window, and the error stream lists each of them with its
// value.
TEST(Batch, StandardErrorNamesTheDefaultsAndCountsTheRows) {
    Output o = RunTable("grade,pressure,diameter\n20,0.2,200\n20,x,200\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(
                  "the window's values are used: \"material\"=1.15, \"pipe_correction\"=1, \"fitting_correction\"=1.4, "
                  "\"importance\"=1, \"working\"=0.55, \"pipe_fitting\"=1.3, \"capacity\"=1, \"load\"=1.1\n"),
              std::string::npos)
        << o.err;
    // The last line counts the data rows and those with a status. Here the second row's "x"
    // pressure gives one status among two rows.
    EXPECT_TRUE(o.err.ends_with("pipestrength-batch: 2 rows, 1 with a status\n")) << o.err;
    // All twelve inputs are named, so nothing comes from the window.
    o = RunTable(
        "pressure,diameter,yield,tensile,material,pipe_correction,fitting_correction,importance,working,"
        "pipe_fitting,capacity,load\n0.2,200,206,343,1.15,1,1.4,1,0.55,1.3,1,1.1\n");
    EXPECT_EQ(o.code, 0);
    // With no defaults used and no status, the summary is the whole error output, and its words
    // are singular: "1 row", "none".
    EXPECT_EQ(o.err, "pipestrength-batch: 1 row, none with a status\n");
}

// Names in any case, with blanks, the window's captions and units all name
// the same inputs.
TEST(Batch, HeaderNamesInAnyCaseCaptionsAndUnits) {
    // Each header names pressure, diameter and grade, in a different form: case, blanks, Russian
    // captions, "ё", or units.
    const struct {
        const char* name;
        std::string header;
    } rows[] = {
        {"case_and_blanks", " Pressure ,DIAMETER,  Grade"},
        {"captions", "Расчетное давление,Внутренний диаметр трубопровода,Марка стали"},
        {"captions_in_other_case_and_yo", "РАСЧЁТНОЕ ДАВЛЕНИЕ,внутренний  диаметр трубопровода,марка стали"},
        {"units", "\"pressure, MPa\",diameter (mm),\"Марка стали\""},
        {"russian_units", "\"Расчетное давление, МПа\",\"Внутренний диаметр трубопровода, мм\",grade"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No Completed is needed, since every header names the three design inputs. If a name were
        // not recognised, the run would stop with code 2.
        const Output o = RunTable(row.header + "\n0.3,325,20\n");
        EXPECT_EQ(o.code, 0) << o.err;
        // Only the data line is compared, since the header is written back in the form the test
        // gave it.
        EXPECT_NE(o.out.find("\r\n0.3,325,20" + Expected(Grade("20", {.p = 0.3, .d = 325})) + "\r\n"),
                  std::string::npos)
            << o.out;
    }
    // Both strengths take N/mm2 and MPa (the same unit), in either alphabet.
    for (const std::string header : {"\"yield, N/mm2\",\"tensile, МПа\"", "\"yield, MPa\",tensile (Н/мм2)"}) {
        SCOPED_TRACE(header);
        // Completed splits these headers on every comma, quoted or not, so it matches neither
        // "yield" nor "tensile" and adds --set values for them too. The filled cells still decide,
        // as a_filled_cell_wins shows, so the expected results use 250 and 400.
        const Output strengths = RunTable(header + "\n250,400\n", Completed("yield,tensile"));
        EXPECT_EQ(strengths.code, 0) << strengths.err;
        EXPECT_TRUE(strengths.out.ends_with("\r\n250,400" + Expected({.y = 250, .t = 400}) + "\r\n")) << strengths.out;
    }
}

// The header is the first line that names an input; a title, empty rows
// and Excel's "sep=" above it are copied as they are and named once.
TEST(Batch, LinesAboveTheHeaderAreKept) {
    // One ';' header with decimal commas. Each case places different lines above it.
    const std::string header = "pressure;diameter;grade";
    // Starts with the line break that ends the header line.
    const std::string rows = "\r\n0,3;325;20\r\n";
    // The output holds the lines above unchanged, then the header with the result names, then the
    // computed row.
    const std::string results = "pressure;diameter;grade;Ru;Ry;R;criterion;thickness;status\r\n0,3;325;20" +
                                Expected(Grade("20", {.p = 0.3, .d = 325}), ';', ',') + "\r\n";
    const struct {
        const char* name;
        // The message is searched for as a substring, so short cases check only the part that
        // differs.
        std::string above, message;  // message: "" when nothing is skipped
    } cases[] = {
        {"title", "Расчет газопровода д. Ивановка\r\n",
         "the header is line 2; the lines above it are copied to the output as they are (line 1, the title "
         "\"Расчет газопровода д. Ивановка\")"},
        {"title_in_a_filled_row", "Расчет газопровода, д. Ивановка;;;\r\n",
         "line 1, the title \"Расчет газопровода, д. Ивановка\""},
        {"quoted_title_on_two_lines", "\"Расчет\nгазопровода\";;\r\n", "line 1, the title \"Расчет газопровода\""},
        {"empty_row", ";;;\r\n", "(line 1, empty)"},
        {"blank_line_then_title", "\r\nОбъект\r\n\r\n", "the header is line 4;"},
        {"excel_separator", "sep=;\r\n", "(line 1 \"sep=;\")"},
        {"all_of_them", "sep=;\r\nРасчет\r\n;;\r\n\r\n",
         "the header is line 5; the lines above it are copied to the output as they are (line 1 \"sep=;\"; line 2, "
         "the title \"Расчет\"; line 3, empty)"},
        {"nothing_above", "", ""},
    };
    // Each case runs in UTF-8 and again in CP1251, since the lines above the header are recognised
    // before the encoding is certain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool cp1251 : {false, true}) {
            std::string input = c.above + header + rows;
            std::string output = c.above + results;
            // Converts the expected output too, so the copied lines must come back in the input's
            // encoding.
            if (cp1251) input = Cp(input), output = Cp(output);
            // No options: the header names pressure, diameter and grade, so it can be found
            // without help.
            const Output o = RunTable(input);
            EXPECT_EQ(o.code, 0) << o.err;
            EXPECT_EQ(o.out, output);
            // Without lines above, the error stream must not mention any.
            if (c.message.empty()) EXPECT_EQ(o.err.find("the lines above it"), std::string::npos) << o.err;
            else EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        }
    }
    // "sep=," names the delimiter, although the header holds more ";".
    Output o = RunTable("sep=,\nid;x,pressure,diameter,grade\n1;2,0.3,325,20\n");
    EXPECT_EQ(o.code, 0) << o.err;
    // The results join the header with ',', the delimiter that "sep=" named.
    EXPECT_TRUE(o.out.starts_with("sep=,\nid;x,pressure,diameter,grade,Ru,")) << o.out;
    // A line above the header that is more than a title: the first line is
    // the header, as ever, and says what is wrong with it.
    o = RunTable("Объект;газопровод\n" + header + rows);
    // Code 2 with a message is what a header that names no input gives.
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("does not give the design data"), std::string::npos) << o.err;
    // A header cell typed on two lines (Alt+Enter) is one name.
    o = RunTable("\"Расчетное давление,\nМПа\";\"Внутренний  диаметр\r\nтрубопровода, мм\";grade" + rows);
    // The rows below are computed, so the run ends with code 0.
    EXPECT_EQ(o.code, 0) << o.err;
}

// Every case stops on the header itself, so the output must stay empty.
TEST(Batch, MalformedHeadersStopBeforeAnyRow) {
    // The input, and a part of the message it must produce.
    const struct {
        const char* name;
        std::string input, message;
    } rows[] = {
        {"empty_input", "", "the input is empty: the first line must name the columns"},
        {"only_blank_lines", "\r\n\n", "the input is empty"},
        {"named_twice", "pressure,Расчетное давление\n0.2,0.2\n",
         "header, column 2 \"Расчетное давление\": column 1 \"pressure\" already gives \"pressure\""},
        {"named_twice_in_other_case", "grade,GRADE\n20,20\n", "column 1 \"grade\" already gives \"grade\""},
        {"one_letter_away", "presure,diameter\n0.2,200\n", "header, column 1 \"presure\": did you mean \"pressure\"?"},
        {"two_letters_away", "id,diamter,tensil\n", "column 2 \"diamter\": did you mean \"diameter\"?"},
        {"truly_two_letters_away", "id,diamtr\n", "column 2 \"diamtr\": did you mean \"diameter\"?"},
        {"swapped_letters", "laod\n1.1\n", "did you mean \"load\"?"},
        {"caption_typo", "Расчетное давлене\n0.2\n", "did you mean \"Расчетное давление\"?"},
        {"wrong_unit", "\"pressure, kPa\"\n200\n", "\"pressure\" is read in МПа, not in \"kpa\""},
        {"unit_on_a_coefficient", "load factor\n1.1\n",
         "the name of \"load\", which has no unit, followed by \"factor\""},
        {"no_header_line", "0.3,325,20\n0.6,530,20\n", "column 1 \"0.3\": a number where the first line should name"},
        {"too_many_columns", std::string(5000, ',') + "\n", "the header names more than 4096 columns"},
    };
    // Each input runs with no options, so the header alone decides.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Output o = RunTable(row.input);
        // Code 2 and no output at all: nothing is written before the header is accepted.
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.out, "");
        // A substring search, so a case can check one clause of a longer message.
        EXPECT_NE(o.err.find(row.message), std::string::npos) << o.err;
    }
}

// Every problem of a header in one message, each with the options that
// settle it, so that one run shows them all.
TEST(Batch, EveryHeaderProblemInOneMessage) {
    // Seven columns: "Участок" passes, "grade" is valid, and the other five each have a problem.
    // The message must report all five at once instead of stopping at the first.
    const Output o = RunTable("Участок;Диаметр, мм;presure;Ду;grade;Марка стали;\"pressure, kPa\"\n1;2;3;4;5;6;7\n");
    // A header with problems stops the run before any row.
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    // Each entry is one problem's paragraph, starting with the blank line that separates it from
    // the others. Each names its column number and the --column or --pass option that would settle
    // it.
    const std::string expected[] = {
        "pipestrength-batch: the header has 5 problems:\n",
        "\n  column 2 \"Диаметр, мм\": not a name this program reads, but it carries the unit \"мм\" of an input; did "
        "you mean \"diameter\" (Внутренний диаметр трубопровода, мм)? Name the column so (pipestrength-batch --help "
        "lists the names), or run with --column \"diameter=Диаметр, мм\" or keep it unread with --pass \"Диаметр, "
        "мм\"\n",
        "\n  column 3 \"presure\": did you mean \"pressure\"? Correct the name, or run with --column pressure=presure "
        "or keep it unread with --pass presure\n",
        "\n  column 4 \"Ду\": an outer or nominal diameter is not the inner diameter the calculation needs: give the "
        "pipe's inner diameter in a column \"diameter\" (Внутренний диаметр трубопровода, мм), and keep this one "
        "unread with --pass \"Ду\"\n",
        "\n  column 6 \"Марка стали\": column 5 \"grade\" already gives \"grade\"; keep one of them unread with --pass "
        "\"Марка стали\"\n",
        "\n  column 7 \"pressure, kPa\": \"pressure\" is read in МПа, not in \"kpa\" (units accepted: мпа, mpa); give "
        "the "
        "numbers in that unit, or keep the column unread with --pass \"pressure, kPa\"\n",
    };
    // Each paragraph is searched for separately, so their order in the message is not checked.
    for (const std::string& e : expected) EXPECT_NE(o.err.find(e), std::string::npos) << e << "\n" << o.err;
}

// Each input has a good row followed by a malformed one. The run must stop on the malformed row
// after writing what came before it.
TEST(Batch, MalformedRowsStopAfterTheRowsBefore) {
    // The input, and the part of the message that names the line and what is wrong there.
    const struct {
        const char* name;
        std::string input, message;
    } rows[] = {
        {"unbalanced_quote", "id,pressure\n1,0.2\n2,\"0.2\n3,0.2\n", "line 3: field 2: a quoted field is not closed"},
        {"too_many_fields", "id,pressure\n1,0.2\n2,0.2,9\n",
         "row 3 (line 3), column 3: more fields than the header names"},
        {"nul_byte", "id,pressure\n1,0.2\n2,0\0.2\n"s, "line 3: a NUL byte"},
        {"field_too_long", "id,pressure\n1,0.2\n2," + std::string(3 << 20, '7') + "\n",
         "line 3: field 2 is longer than 2 MiB"},
        {"record_too_long",
         "a,b,c\n1,0.2\n" + std::string(3 << 19, 'x') + ',' + std::string(3 << 19, 'y') + ',' +
             std::string(3 << 19, 'z') + "\n",
         "line 3: the record is longer than 4 MiB"},
        // Refused as soon as the limit is passed: the reader once scanned
        // the rest of its buffer again for every byte near the limit, and
        // took minutes on a header of a few megabytes.
        {"header_field_too_long", std::string(20 << 20, '7'), "line 1: field 1 is longer than 2 MiB"},
    };
    // One run per case.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Completed("") sets all four design inputs, so only the reading of the input can stop the
        // run.
        const Output o = RunTable(row.input, Completed(""));
        // Every malformed row stops the run.
        EXPECT_EQ(o.code, 2);
        // The message must name the line, and the field where there is one.
        EXPECT_NE(o.err.find(row.message), std::string::npos) << o.err;
        // The header and the good row, where there is one.
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), row.input.find('\n') == std::string::npos ? 0 : 2);
    }
}

// The reading of a row stops as soon as it has one field too many, and the
// header's reading at one column too many: the rest is never held.
TEST(Batch, AHugeLineIsNotReadToItsEnd) {
    // A source that counts the bytes it hands out, so the test can see how far the reader went.
    class Counting : public TMemorySource {
    public:
        using TMemorySource::TMemorySource;
        // Running total of bytes returned over all Read calls.
        std::size_t read = 0;
        std::size_t Read(char* buffer, std::size_t size) override {
            // Reads as the base source would, then adds the result to the count.
            const std::size_t n = TMemorySource::Read(buffer, size);
            read += n;
            return n;
        }
    };
    // First input: a header and a row that has three fields by its third character, followed by 20
    // MiB of commas. Second input: a header line of 20 MiB of commas, past the 4096-column limit
    // after its first few kilobytes.
    for (const std::string& input : {"a,b\n1,2" + std::string(20 << 20, ','), std::string(20 << 20, ',')}) {
        Counting in(input);
        TMemorySink out;
        std::ostringstream err;
        // Both inputs stop the run.
        EXPECT_EQ(RunBatch(in, out, err, Completed("")), 2);
        // Less than 2 MiB out of about 20 MiB is read, so the reader stopped near the start of the
        // line instead of holding the whole of it.
        EXPECT_LT(in.read, std::size_t{2} << 20) << err.str();
    }
}

// The bytes C0 AE would be an overlong UTF-8 form. The input is taken as CP1251, and the cell is
// reported as text, not as a number.
TEST(Batch, EncodingsAreDetectedAndNeverMisread) {
    // Not UTF-8: read as CP1251, so an overlong "." stays two letters.
    Output o = RunTable(
        "id,pressure\nx,0\xC0\xAE"
        "5\n",
        Completed("pressure"));
    EXPECT_EQ(o.code, 1);
    // The cell is written back as its original bytes. The status is converted with Cp, so the
    // whole output line is in CP1251.
    EXPECT_EQ(o.out, "id,pressure" + Header +
                         "x,0\xC0\xAE"
                         "5,,,,,," +
                         Cp("pressure: «0А®5» — не число") + "\r\n");
    // A status written while the file showed only ASCII fixes UTF-8 for the
    // output; CP1251 text that comes later is converted to it.
    o = RunTable("id,grade,pressure\nx,St3,0.2\ny,\xC4\xE5\xF2\xE0\xEB\xFC,0.2\n", Completed("grade,pressure"), 4);
    // The second row's CP1251 cell appears in UTF-8 in both the passed cell and the status, so the
    // output does not mix two encodings.
    EXPECT_EQ(o.out, "id,grade,pressure" + Header + "x,St3,0.2" + NoResults + "\"grade: «St3» — " + UnknownGrade +
                         "\"\r\n" + "y,Деталь,0.2" + NoResults + "\"grade: «Деталь» — " + UnknownGrade + "\"\r\n");
}

// The encoding is decided by the weight of the evidence, not by the first
// damaged byte: a UTF-8 table with a few bad bytes stays UTF-8, and CP1251
// text is not taken for UTF-8 for the odd pair that happens to be
// well-formed (a capital before «»»).
TEST(Batch, EncodingIsDecidedByTheEvidence) {
    // A UTF-8 header of Cyrillic captions. The first cases change a byte or two of it.
    const std::string utf8Header = "Участок,Расчетное давление\n";
    // The bytes, and the encoding the reader must settle on after reading all of them.
    const struct {
        const char* name;
        std::string bytes;
        TEncoding encoding;
    } cases[] = {
        {"UTF-8", utf8Header + "Участок 1,0.3\n", TEncoding::Utf8},
        {"UTF-8 with one damaged byte", utf8Header + "Уч\xE0сток 1,0.3\n", TEncoding::Utf8},
        {"UTF-8 with a damaged byte in its first cell", "\xE0" + utf8Header, TEncoding::Utf8},
        {"CP1251", Cp(utf8Header), TEncoding::Cp1251},
        {"CP1251 with a well-formed pair «ГОСТ»", Cp("Участок,Давление\n«ГОСТ» 1,0.3\n«ГОСТ» 2,0.3\n"),
         TEncoding::Cp1251},
        {"one CP1251 letter", Cp("id,pressure\nЖ,0.3\n"), TEncoding::Cp1251},
        {"mostly damaged UTF-8", "id,pressure\n\xD0\x90\xE0\xE0,0.3\n", TEncoding::Cp1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader is tested on its own here, without RunBatch.
        TMemorySource in(c.bytes);
        // A delimiter of 0 asks the reader to detect it, and the encoding is detected too.
        TCsvReader reader(in, 0, TEncoding::Detect);
        std::vector<std::string> fields;
        // Reads every record (with 16 as the limit on fields) so that Encoding() is asked only
        // after all the evidence has been seen.
        while (reader.Next(fields, 16)) {
        }
        // The choice must follow the majority of the bytes: a few damaged bytes in UTF-8, or a
        // single well-formed pair in CP1251, must not change it.
        EXPECT_EQ(reader.Encoding(), c.encoding);
    }
    // The rows with damaged bytes say so, and the end names the first place,
    // wherever in the cell the byte stands (a row of ASCII bytes only is
    // not checked again).
    const struct {
        // Each case places one damaged byte somewhere in the first cell of row 3.
        const char* name;
        // `shown` is in the form the status writes it, with quotes already doubled. In the "after
        // a doubled quote" case, the cell's value "2"<byte> appears as ""2""?.
        std::string cell, shown;  // the cell as written, and as its status shows it
        // Whether the whole status is written in quotes, because it contains a comma or a quote.
        bool quotedStatus;
    } damaged[] = {
        {"plain", "Уч\xE0сток 2", "Уч?сток 2", false},
        {"quoted", "\"Уч\xE0сток 2, дом\"", "Уч?сток 2, дом", true},
        {"after a doubled quote", "\"\"\"2\"\"\xE0\"", "\"\"2\"\"?", true},
        {"last byte", "2\xE0", "2?", false},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        // The first data row is valid UTF-8, so the table is read as UTF-8, and the damaged row is
        // reported instead of changing the encoding.
        const Output o = RunTable("Участок,pressure,diameter,grade\nУчасток 1,0.3,325,20\n" + d.cell + ",0.3,325,20\n",
                                  TBatchOptions());
        // The damaged row is still computed, but it carries a status, so the code is 1.
        EXPECT_EQ(o.code, 1);
        // The cell comes back with its original bytes, and the results after it are computed as
        // for any row.
        EXPECT_NE(o.out.find(d.cell + ",0.3,325,20,358.260869565217,"), std::string::npos) << o.out;  // as it was
        // The status shows the cell with each damaged byte replaced by "?".
        const std::string status = "Участок: «" + d.shown + "» — байты не в кодировке UTF-8 (показаны как «?»)";
        // The status is the last field of the output, in quotes exactly when the case says so.
        EXPECT_TRUE(o.out.ends_with("," + (d.quotedStatus ? "\"" + status + "\"" : status) + "\r\n")) << o.out;
        EXPECT_NE(o.err.find("1 row holds bytes that are not UTF-8, the first on line 3, column \"Участок\""),
                  std::string::npos)
            << o.err;
    }
}

// A stop says what is most likely wrong, where the bare fact would point
// the wrong way.
TEST(Batch, StopsThatNameTheLikelyCause) {
    // Each input stops the run with a message that names a likely cause as well as the fact.
    const struct {
        // The input, and the part of the message it must produce.
        const char* name;
        std::string input, message;
    } rows[] = {
        {"unquoted_decimal_commas", "id,pressure,diameter,grade\nА-1,0,3,325,20\n",
         "row 2 (line 2), column 5: more fields than the header names; the row seems to hold a number with a decimal "
         "comma and no quotes, such as \"0,3\", which a \",\" table reads as two fields: save the table with \";\" as "
         "the delimiter, or with quotes around such numbers"},
        {"more_fields_with_decimal_points", "id,pressure,diameter,grade\n1,0.3,325,20,x\n",
         "row 2 (line 2), column 5: more fields than the header names\n"},
        {"koi8r",
         "\xF2\xC1\xD3\xDE\xC5\xD4\xCE\xCF\xC5 "
         "\xC4\xC1\xD7\xCC\xC5\xCE\xC9\xC5;\xE4\xC9\xC1\xCD\xC5\xD4\xD2;\xED\xC1\xD2\xCB\xC1"
         "\n0,3;325;20\n",
         "\nNo column of the header names an input. Its bytes are not UTF-8, so they were read as Windows-1251: "
         "\"" +
             Utf8FromCp1251(
                 "\xF2\xC1\xD3\xDE\xC5\xD4\xCE\xCF\xC5 \xC4\xC1\xD7\xCC\xC5\xCE\xC9\xC5;\xE4\xC9\xC1\xCD\xC5\xD4\xD2;"
                 "\xED\xC1\xD2\xCB\xC1") +
             "\". The program reads tables in UTF-8 or Windows-1251: save the table in one of them\n"},
        {"flat_xml_spreadsheet", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document>\n",
         "a spreadsheet file saved as XML (.fods or .xml), not a CSV table: save it as CSV"},
        {"flat_xml_with_bom", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n", "saved as XML"},
    };
    // No options, so detection alone must find each cause.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Output o = RunTable(row.input);
        // Every case stops the run.
        EXPECT_EQ(o.code, 2);
        // The koi8r case expects the header quoted as Utf8FromCp1251 converts the same bytes, so
        // the message shows the reader what the program made of them.
        EXPECT_NE(o.err.find(row.message), std::string::npos) << o.err;
    }
    // A CP1251 header that names its inputs is read, whatever else it holds.
    EXPECT_EQ(RunTable(Cp("Расчетное давление;Внутренний диаметр трубопровода;Марка стали\n0,3;325;20\n")).code, 0);
}

// A source that fails after some bytes, and sinks that fail.
class FailingSource : public TMemorySource {
public:
    using TMemorySource::TMemorySource;
    // Hands out the bytes as the base source does. Once they are used up, it throws instead of
    // returning 0, so the run meets a read error only after every row has been read.
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = TMemorySource::Read(buffer, size);
        // The read error carries the message the run is expected to end its error output with.
        if (n == 0) throw TIoError{"cannot read table.csv: Input/output error"};
        return n;
    }
};
// A write to standard output that fails: a reader that went away, or a
// full disk.
TIoError WriteError(bool brokenPipe) {
    return TIoError{brokenPipe ? "cannot write standard output: Broken pipe"
                               : "cannot write standard output: No space left on device",
                    brokenPipe};
}

// Like a C stream: writes are held, the flush fails, and once failed it
// fails again without the reason.
class FailingSink : public TByteSink {
public:
    // `brokenPipe` chooses which error the first flush throws.
    explicit FailingSink(bool brokenPipe) : brokenPipe_(brokenPipe) {}
    // Writes are accepted and dropped, so a failure shows only at the flush.
    void Write(const char*, std::size_t) override {}
    // The first flush throws the error with its reason. Any later flush throws a message without
    // it, so a run that reports the later error loses the reason.
    void Flush() override {
        // The message of every flush after the first.
        if (failed_) throw TIoError{"cannot write standard output: the write failed"};
        // Set before the throw, so the next call takes the branch above.
        failed_ = true;
        throw WriteError(brokenPipe_);
    }

private:
    // Kept from construction, so the first failure is always of the same kind.
    bool brokenPipe_;
    // Starts false, so only the second and later flushes take the first branch.
    bool failed_ = false;
};

// A failing read and two kinds of failing write must each end with a nonzero code.
TEST(Batch, ReadAndWriteErrorsAreNotSuccess) {
    {
        // Five bytes at a time, so the first row is complete before the source throws.
        FailingSource in("id,pressure\n1,0.2\n", 5);
        TMemorySink out;
        std::ostringstream err;
        // Code 2 with the read error as the last line of the error stream.
        EXPECT_EQ(RunBatch(in, out, err, Completed("pressure")), 2);
        EXPECT_TRUE(err.str().ends_with("\npipestrength-batch: cannot read table.csv: Input/output error\n"))
            << err.str();
        // The row read before the error is still written, with its results.
        EXPECT_EQ(out.bytes, "id,pressure" + Header + "1,0.2" + Expected({}) + "\r\n");  // the rows read before
    }
    {
        // The whole table is read. The failure comes from the sink alone.
        TMemorySource in("id,pressure\n1,0.2\n");
        FailingSink out(false);
        std::ostringstream err;
        // A full disk is a stop like any other, code 2.
        EXPECT_EQ(RunBatch(in, out, err, Completed("pressure")), 2);
        // The last line gives the reason of the first failure, not the later generic one.
        EXPECT_TRUE(
            err.str().ends_with("\npipestrength-batch: cannot write standard output: No space left on device\n"))
            << err.str();
    }
    {
        // The same table, with a sink that fails as a closed pipe would.
        TMemorySource in("id,pressure\n1,0.2\n");
        FailingSink out(true);
        std::ostringstream err;
        // A broken pipe has its own code.
        EXPECT_EQ(RunBatch(in, out, err, Completed("pressure")), ExitBrokenPipe);
        // Nothing about the write is reported.
        EXPECT_EQ(err.str().find("cannot write"), std::string::npos) << err.str();  // quietly
    }
}

// A file that changes while it is read (a script still writing it, a
// spreadsheet saving it) is not taken for a whole table: the change is
// found at its end, before its last line, which may be cut, is used.
TEST(Batch, AFileThatChangesWhileReadIsNotAWholeTable) {
    namespace fs = std::filesystem;
    // `change` alters the file between the first read and the rest. `changed` says whether the
    // source must report it.
    struct Case {
        const char* name;
        // A plain function pointer: the captureless lambdas in the table convert to it.
        void (*change)(const fs::path&);
        // Whether a change message is expected.
        bool changed;
    };
    // The file is written anew before each case, so every change starts from the same bytes.
    const Case cases[] = {
        {"nothing changes: a last line without a line break is a row", [](const fs::path&) {}, false},
        {"the rest of the last line comes",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "20\n"; }, true},
        {"cut short", [](const fs::path& p) { fs::resize_file(p, 20); }, true},
        {"written over, the same size",
         [](const fs::path& p) {
             // The first two bytes are overwritten in place. The write time is then moved a second
             // on, so the file changes in content but not in size, and its modification time
             // differs even where the file system records times coarsely.
             const auto before = fs::last_write_time(p);
             std::fstream(p, std::ios::binary | std::ios::in | std::ios::out) << "ID";
             fs::last_write_time(p, before + std::chrono::seconds(1));
         },
         true},
    };
    // The name takes gtest's random seed so that separate runs are less likely to use the same
    // file.
    const fs::path path = fs::temp_directory_path() /
                          ("changing-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 48 bytes: the header line (27), the first row (13), then "7,0.3,10" with no line break,
        // a row that may be cut short.
        std::ofstream(path, std::ios::binary) << "id,pressure,diameter,grade\n1,0.3,325,20\n7,0.3,10";
        std::FILE* file = std::fopen(path.string().c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // The source takes the open file and the name its messages use.
        TFileSource in(file, "table.csv");
        std::string buffer(1 << 16, '\0');
        // The first read takes all 48 bytes at once, since the buffer is 64 KiB. The change comes
        // after this read.
        EXPECT_EQ(in.Read(buffer.data(), buffer.size()), 48u);
        // Changes the file while it is open and partly read.
        c.change(path);
        std::string message;
        try {
            // Reads until the end, or until the source throws.
            while (in.Read(buffer.data(), buffer.size()) != 0) {
            }
        } catch (const TIoError& e) {
            message = e.message;
        }
        // Only a changed file gives the message. Unchanged, the cut-looking last line is a row
        // like any other.
        EXPECT_EQ(message, c.changed ? "table.csv changed while it was read; run again when it is saved" : "");
        std::fclose(file);
    }
    // The same file was used by every case, and is removed once.
    fs::remove(path);
}

// The calculation note of a table: a section per row with the inputs it
// was computed with, its results as the CSV has them, and its status with
// a failing formula's reason; the values common to every row in the head.
TEST(Batch, TheNoteHoldsTheRowsTheCsvHolds) {
    // A note is written only when options.note points to a sink.
    TBatchOptions options;
    TMemorySink note;
    options.note = &note;
    // A fixed date keeps the note's text the same from run to run.
    options.noteDate = "14.12.2026";
    // Pressure and diameter of 10^200 each: their product, 10^400, is beyond the largest double
    // (about 1.8·10^308), so the thickness formula fails.
    const std::string huge = "1" + std::string(200, '0');  // 1e200: the thickness's product overflows
    const std::string table =
        "Участок;pressure;diameter;grade;capacity\n"
        "А-1;0,3;325;20;1\n"
        "А-2;" +
        huge + ";" + huge + ";20;1\n" + "А-3;abc;325;20;1\n";
    // Row А-1 is computed, А-2 fails a formula and А-3 holds a text cell, so the code is 1.
    const Output o = RunTable(table, options);
    EXPECT_EQ(o.code, 1);
    // Checks that the RTF's braces balance, which holds only for a whole note.
    EXPECT_TRUE(test::GroupsBalance(note.bytes));
    // The note as a reader sees it: table rows as lines and cells separated by tabs, which the
    // searches below rely on.
    const std::string text = test::RtfText(note.bytes);
    // Each computed row's figures, as the CSV writes them (with the
    // table's decimal comma).
    std::istringstream csv(o.out);
    // The first line read is the header, skipped by the getline below.
    std::string line;
    std::getline(csv, line);
    // Only the first data row, А-1, which is computed without a status.
    for (int row = 0; std::getline(csv, line) && row < 1; ++row) {
        std::vector<std::string> fields;
        // Drops the CR of the CRLF line end, which getline on '\n' leaves.
        std::istringstream split(line.substr(0, line.find('\r')));
        // The table's delimiter is ';'.
        for (std::string f; std::getline(split, f, ';');) fields.push_back(f);
        // Five input cells plus the results and status make at least ten fields.
        ASSERT_GE(fields.size(), 10u) << line;
        // The section holds the name, the three design cells as typed, grade 20's strengths 245
        // and 412 that the row used, and capacity 1. The five results are then taken from CSV
        // fields 5 to 9, so the note must show the same digits as the CSV.
        std::string section = fields[0] + "\t0,3\t325\t20\t245\t412\t1";
        for (std::size_t k = 5; k < 10; ++k) section += "\t" + fields[k];
        // The empty status cell and the tab after it end the computed figures.
        EXPECT_NE(text.find(section + "\t\t"), std::string::npos) << section << "\n" << text;
    }
    // The failing row: the figures before the failing formula, its status
    // and why.
    EXPECT_NE(text.find("\t5: Проверьте правильность исходных данных!; 2.5 (t): результат вне допустимого диапазона "
                        "чисел\t"),
              std::string::npos)
        << text;
    // A row not computed shows its cells as they were.
    EXPECT_NE(text.find("А-3\tabc\t325\t20\t\t\t1\t\t\t\t\t\tpressure: «abc» — не число\t"), std::string::npos) << text;
    // The coefficients that no column gives, in the head.
    EXPECT_NE(text.find("Коэффициент надежности по нагрузке\tn\t1,1\t"), std::string::npos);
    // The summary counts all three sections and the two that have remarks.
    EXPECT_NE(text.find("Участков: 3, с замечаниями: 2."), std::string::npos);

    // A stopped run makes no note.
    TMemorySink none;
    options.note = &none;
    EXPECT_EQ(RunTable("id;diameter\n1;325\n", options).code, 2);
    // The stopped run leaves no table row ("\row") in the note.
    EXPECT_EQ(none.bytes.find("\\row"), std::string::npos);
}

// More rows than a note holds: the run stops at the first one too many.
TEST(Batch, ANoteHoldsAtMostAThousandRows) {
    // A ',' table with decimal points, one line per row.
    std::string table = "id,pressure,diameter,grade\n";
    // `i` goes from 0 to MaxRows inclusive: MaxRows + 1 rows, one more than a note may hold.
    for (long i = 0; i <= TNoteWriter::MaxRows; ++i) table += std::to_string(i) + ",0.3,325,20\n";
    TBatchOptions options;
    TMemorySink note;
    options.note = &note;
    // Only options.note is set, so the row limit applies only because a note is being written.
    const Output o = RunTable(table, options);
    EXPECT_EQ(o.code, 2);
    // The message states the limit as 1000.
    EXPECT_NE(o.err.find("the table has more than 1000 rows"), std::string::npos) << o.err;
}

// Pressure, diameter and the steel come from the table or from --set,
// never from the window's initial values.
TEST(Batch, DesignDataComesFromTheTableOrTheCommandLine) {
    // Builds options that hold only --set assignments, in the form the program receives them.
    auto set = [](std::initializer_list<TAssignment> settings) {
        TBatchOptions options;
        options.settings = settings;
        return options;
    };
    const struct {
        const char* name;
        std::string input;
        TBatchOptions options;
        // An empty `row` means the run must stop: code 2 and no output.
        std::string row;  // the expected row after the header, or "" when the run stops
        // Substrings the error stream must contain. The first case asks for one paragraph per
        // missing input.
        std::vector<std::string> messages;
    } rows[] = {
        {"nothing_given",
         "id\nA\n",
         {},
         "",
         {"nothing is taken from the window's initial values",
          "\n  \"pressure\": add a column \"pressure\" (or \"Расчетное давление, МПа\"), or give every row one with "
          "--set "
          "pressure=VALUE",
          "\n  \"diameter\":", "\n  \"yield\":", "\n  \"tensile\":"}},
        {"no_pressure", "diameter,grade\n325,20\n", {}, "", {"\n  \"pressure\": add a column"}},
        {"no_steel",
         "pressure,diameter\n0.3,325\n",
         {},
         "",
         {"\n  \"yield\": add a column \"yield\" or a column \"grade\" (\"Марка стали\"), or give every row one with "
          "--set "
          "yield=VALUE or --set grade=NAME",
          "\n  \"tensile\":"}},
        {"only_yield_no_tensile", "pressure,diameter,yield\n0.3,325,245\n", {}, "", {"\n  \"tensile\":"}},
        {"all_from_the_command_line",
         "id\nA\n",
         set({{"pressure", "0,3"}, {"Внутренний диаметр трубопровода", "325"}, {"grade", "20"}}),
         "A" + Expected(Grade("20", {.p = 0.3, .d = 325})),
         {}},
        {"strengths_from_the_command_line",
         "pressure,diameter\n0.3,325\n",
         set({{"yield", "245"}, {"tensile, MPa", "412"}}),
         "0.3,325" + Expected(Grade("20", {.p = 0.3, .d = 325})),
         {}},
        {"a_filled_cell_wins",
         "pressure,diameter,grade\n0.6,325,20\n",
         set({{"pressure", "0.3"}}),
         "0.6,325,20" + Expected(Grade("20", {.p = 0.6, .d = 325})),
         {}},
        {"an_empty_cell_takes_the_set_value",
         "pressure,diameter,grade\n,325,20\n",
         set({{"pressure", "0.3"}}),
         ",325,20" + Expected(Grade("20", {.p = 0.3, .d = 325})),
         {}},
        {"the_row_grade_before_the_set_strengths",
         "pressure,diameter,grade\n0.3,325,35\n",
         set({{"yield", "245"}, {"tensile", "412"}}),
         "0.3,325,35" + Expected(Grade("35", {.p = 0.3, .d = 325})),
         {}},
        {"an_empty_grade_takes_the_set_grade",
         "pressure,diameter,grade\n0.3,325,\n",
         set({{"grade", "20"}}),
         "0.3,325," + Expected(Grade("20", {.p = 0.3, .d = 325})),
         {}},
        {"an_alloyed_set_grade",
         "pressure,diameter\n0.3,325\n",
         set({{"grade", "40х"}}),
         "0.3,325" + Expected(Grade("40Х", {.p = 0.3, .d = 325})) +
             "--set grade: «40х» — нет предела текучести (результаты строки не имеют смысла)",
         {}},
        {"set_value_not_a_number",
         "pressure,diameter,grade\n0.3,325,20\n",
         set({{"load", "1.1.1"}}),
         "",
         {"--set load=1.1.1: not a number"}},
        {"set_value_could_be_grouped",
         "pressure,grade\n0.3,20\n",
         set({{"diameter", "1,020"}}),
         "",
         {"--set diameter=1,020: the comma could be a decimal comma or separate digit groups (1.02 or 1020)"}},
        {"set_value_with_comma_groups_and_a_point",
         "pressure,grade\n0.3,20\n",
         set({{"diameter", "1,020.0"}}),
         "0.3,20" + Expected(Grade("20", {.p = 0.3, .d = 1020})),
         {}},
        {"set_value_not_positive",
         "pressure,diameter,grade\n0.3,325,20\n",
         set({{"load", "0"}}),
         "",
         {"--set load=0: must be greater than zero"}},
        {"set_unknown_name",
         "pressure,diameter,grade\n0.3,325,20\n",
         set({{"P", "0.3"}}),
         "",
         {"--set P=0.3: \"P\" is no input's name"}},
        {"set_unknown_grade",
         "pressure,diameter\n0.3,325\n",
         set({{"grade", "St3"}}),
         "",
         {"--set grade=St3: an unknown steel grade (the program knows 10, 20, 35, 45, 10Г2, 15Х, 20Х, 40Х, 30ХГСА, "
          "15ХМ)"}},
        {"set_grade_and_a_typed_yield",
         "pressure,diameter,yield\n0.3,325,300\n",
         set({{"grade", "Сталь 20"}}),
         "0.3,325,300" + Expected([] {
             // Grade 20 with the typed yield of 300: the --set grade fills only what the row does
             // not give.
             Inputs in = Grade("20", {.p = 0.3, .d = 325});
             in.y = 300;
             return in;
         }()) +
             "--set grade: «Сталь 20» — прочности введены не по марке: предел текучести 300 вместо 245; "
             "расчет по введенным",
         {}},
        {"set_wrong_unit",
         "diameter,grade\n325,20\n",
         set({{"pressure, kPa", "300"}}),
         "",
         {"\"pressure\" is read in МПа, not in \"kpa\""}},
    };
    // Every case runs with its own options.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Output o = RunTable(row.input, row.options);
        // A stopped run writes nothing at all, not even the header.
        if (row.row.empty()) {
            EXPECT_EQ(o.code, 2);
            EXPECT_EQ(o.out, "");
        } else {
            EXPECT_LE(o.code, 1) << o.err;
            // Compares everything after the header line: the one data row, with its results.
            EXPECT_EQ(o.out.substr(o.out.find('\n') + 1), row.row + "\r\n");
        }
        // Every expected message must appear, whether the run stops or not.
        for (const std::string& m : row.messages) EXPECT_NE(o.err.find(m), std::string::npos) << m << "\n" << o.err;
    }
}

// A header names an input, passes through, or stops the run when it looks
// like an input without being one of its names.
TEST(Batch, HeadersArePlacedPassedOrStopped) {
    const std::string stop = "none";
    // `placements` are --column assignments of an input to a header, and `passed` are --pass
    // headers kept unread.
    auto options = [](std::initializer_list<TAssignment> placements, std::initializer_list<std::string> passed) {
        TBatchOptions o;
        o.placements = placements;
        o.passed = passed;
        return o;
    };
    const struct {
        const char* name;
        // The added column is the fourth. Its cell in each row is "0,55".
        std::string column;  // the header of one more column, beside pressure;diameter;grade
        TBatchOptions options;
        // An empty message means the column must pass through and the row be computed.
        std::string message;  // "" when the column passes through
    } rows[] = {
        {"section", "Участок", {}, ""},
        {"note", "Примечание", {}, ""},
        {"length_in_metres", "Длина, м", {}, ""},
        {"comment", "comment", {}, ""},
        {"russian_diameter",
         "Диаметр, мм",
         {},
         "header, column 4 \"Диаметр, мм\": not a name this program reads, but it carries the unit \"мм\" of an input; "
         "did you mean \"diameter\" (Внутренний диаметр трубопровода, мм)?"},
        {"pressure_by_letter",
         "P, МПа",
         {},
         "column 4 \"P, МПа\": not a name this program reads, but it is a usual short name for an input; did you mean "
         "\"pressure\" (Расчетное давление, МПа)"},
        {"cyrillic_letter", "Р", {}, "it is a usual short name for an input"},
        {"nominal_diameter",
         "Ду, мм",
         {},
         "column 4 \"Ду, мм\": an outer or nominal diameter is not the inner diameter the calculation needs"},
        {"outer_diameter_by_letters", "Dн", {}, "an outer or nominal diameter"},
        {"outer_diameter_in_words", "Наружный диаметр, мм", {}, "an outer or nominal diameter"},
        {"inner_diameter_by_letters", "Dвн", {}, "did you mean \"diameter\""},
        {"yield_by_sigma",
         "σт, Н/мм²",
         {},
         "column 4 \"σт, Н/мм²\": not a name this program reads, but it is a usual short name for an input; did you "
         "mean \"yield\""},
        {"tensile_by_sigma", "σв", {}, "did you mean \"tensile\""},
        {"strength_unit_alone",
         "Н/мм²",
         {},
         "it carries the unit \"Н/мм2\" of an input; did you mean \"yield\" (Предел текучести материала труб, Н/мм2) "
         "or \"tensile\""},
        {"old_pressure_unit",
         "Давл, кгс/см²",
         {},
         "it carries the unit \"кгс/см2\" of an input; did you mean \"pressure\""},
        {"english_unit", "Design pressure (MPa)", {}, "did you mean \"pressure\""},
        {"caption_word", "Материал", {}, "it has the word \"материал\" of an input's name; did you mean \"yield\""},
        {"steel", "Сталь", {}, "did you mean \"grade\" (Марка стали)?"},
        {"resistance_letter", "R", {}, "it is a usual short name for an input"},
        {"wall_in_mm", "Толщина стенки, мм", {}, "carries the unit \"мм\""},
        {"coefficient", "k", {}, "did you mean \"material\""},
        {"kept_with_pass", "Толщина стенки, мм", options({}, {"толщина стенки, мм"}), ""},
        {"placed_with_column", "Коэф. усл. работы", options({{"working", "Коэф. усл. работы"}}, {}), ""},
        {"placed_where_another_names_it", "Давл., МПа", options({{"pressure", "Давл., МПа"}}, {}),
         "column 1 \"pressure\" already gives \"pressure\""},
        {"placement_of_a_missing_header", "Участок", options({{"working", "Коэффициент"}}, {}),
         "the header has no column \"Коэффициент\" to place or keep"},
        {"placement_to_no_input", "Участок", options({{"thickness", "Участок"}}, {}),
         "--column thickness=Участок: \"thickness\" is no input's name"},
    };
    // Each case runs in UTF-8 and in CP1251.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (bool cp1251 : {false, true}) {
            // Cp writes "?" for a letter CP1251 lacks, so those cases run in UTF-8 only.
            if (cp1251 && Cp(row.column).find('?') != std::string::npos) continue;  // no «σ», «²» in CP1251
            // A ';' table with decimal commas. The fourth cell is the added column's.
            std::string input = "pressure;diameter;grade;" + row.column + "\r\n0,3;325;20;0,55\r\n";
            if (cp1251) input = Cp(input);
            const Output o = RunTable(input, row.options);
            if (row.message.empty()) {
                // The added column is read as something or passed without stopping the run.
                EXPECT_EQ(o.code, 0) << o.err;
                // The row's cells come back unchanged, followed by the delimiter before the
                // results.
                EXPECT_NE(o.out.find("0,3;325;20;0,55;"), std::string::npos) << o.out;
            } else {
                // A column that looks like an input but names none stops the run, with nothing
                // written.
                EXPECT_EQ(o.code, 2);
                EXPECT_EQ(o.out, "");
                EXPECT_NE(o.err.find(row.message), std::string::npos) << o.err;
            }
        }
    }
    // A placed column is read as the input it gives.
    TBatchOptions placed;
    // The --column placement: this header is read as the working coefficient.
    placed.placements = {{"working", "Коэф. усл. работы"}};
    // The placed cell holds 0,75, not the window's 0.55.
    const Output o = RunTable("pressure;diameter;grade;Коэф. усл. работы\n0,3;325;20;0,75\n", placed);
    // The results must be those of working 0.75, so the placed column was read and not passed.
    EXPECT_NE(o.out.find(Expected(Grade("20", {.p = 0.3, .d = 325, .working = 0.75}), ';', ',')), std::string::npos)
        << o.out;
}

// Numbers as a spreadsheet formats them, in each dialect, mean what they
// show; a "," table whose quoted numbers cannot tell their mark stops.
TEST(Batch, SpreadsheetFormattedNumbers) {
    // Kept in the diameter field: the run stops because no number shows the decimal mark.
    constexpr double Stops = -1;
    const struct {
        const char* name;
        std::string input;  // a row under pressure, diameter, grade, working in the row's dialect
        TDialect dialect;
        // A diameter of 0 means the row is not computed and gets `status`.
        double pressure, diameter, working;  // what the cells mean; diameter 0: a status, Stops: exit 2
        // Which mark the results are written with.
        bool comma;                          // the results' decimal mark, or the status
        std::string status;
    } rows[] = {
        {"blank_groups", "0,3;1 020;20;0,55", {}, 0.3, 1020, 0.55, true, ""},
        {"no_break_space_cp1251",
         Cp("0,3;1\xC2\xA0"
            "020;20;55%"),
         {},
         0.3,
         1020,
         0.55,
         true,
         ""},
        {"no_break_space_utf8",
         "0,3;1\xC2\xA0"
         "020,5;20;55,00%",
         {},
         0.3,
         1020.5,
         0.55,
         true,
         ""},
        {"narrow_no_break_space",
         "0,3;1\xE2\x80\xAF"
         "020;20;55 %",
         {},
         0.3,
         1020,
         0.55,
         true,
         ""},
        {"groups_of_millions", "0,3;1 000 000;20;0,55", {}, 0.3, 1e6, 0.55, true, ""},
        {"percent_with_exponent", "0,3;325;20;5,5e1%", {}, 0.3, 325, 0.55, true, ""},
        {"no_break_space_before_percent", "0,3;325;20;55\xC2\xA0%", {}, 0.3, 325, 0.55, true, ""},
        {"bad_groups", "0,3;10 20;20;0,55", {}, 0, 0, 0, true, "diameter: «10 20» — не число"},
        {"four_digit_group", "0,3;1 0200;20;0,55", {}, 0, 0, 0, true, "diameter: «1 0200» — не число"},
        {"group_in_the_fraction", "0,3;325,123 4;20;0,55", {}, 0, 0, 0, true, "diameter: «325,123 4» — не число"},
        {"lone_percent", "0,3;325;20;%", {}, 0, 0, 0, true, "working: «%» — не число"},
        {"percent_in_front", "0,3;325;20;%55", {}, 0, 0, 0, true, "working: «%55» — не число"},
        {"comma_table_quoted_decimal_comma", "\"0,3\",325,20,\"0,55\"", {}, 0.3, 325, 0.55, true, ""},
        {"comma_table_comma_then_ambiguous", "\"0,3\",\"1,020\",20,\"0,55\"", {}, 0.3, 1.02, 0.55, true, ""},
        {"comma_table_point_then_groups", "0.3,\"1,020\",20,0.55", {}, 0.3, 1020, 0.55, false, ""},
        {"comma_table_a_zero_is_no_group", "\"0,450\",\"1,020\",20,55%", {}, 0.45, 1.02, 0.55, true, ""},
        {"group_led_by_zero", "0,3;0 325;20;0,55", {}, 0, 0, 0, true, "diameter: «0 325» — не число"},
        {"comma_table_no_break_groups",
         "0.3,1\xC2\xA0"
         "020,20,55%",
         {},
         0.3,
         1020,
         0.55,
         false,
         ""},
        {"comma_table_forced_comma", "\"1,000\",325,20,55%", {.decimal = TDecimalMark::Comma}, 1, 325, 0.55, true, ""},
        {"forced_comma_refuses_a_point",
         "0,3;325;20;0.55",
         {.decimal = TDecimalMark::Comma},
         0,
         0,
         0,
         true,
         "working: «0.55» — не число"},
        // The other mark separates digit groups, in every dialect.
        {"english_semicolons_comma_groups", "0.30;1,020;20;0.55", {}, 0.3, 1020, 0.55, false, ""},
        {"english_semicolons_groups_and_fraction", "0.3;1,020.5;20;55%", {}, 0.3, 1020.5, 0.55, false, ""},
        {"english_tabs_comma_groups", "0.30\t1,020\t20\t0.55", {}, 0.3, 1020, 0.55, false, ""},
        {"russian_semicolons_point_groups", "0,3;1.020,5;20;0,55", {}, 0.3, 1020.5, 0.55, true, ""},
        {"russian_semicolons_point_groups_whole", "0,30;1.020;20;0,55", {}, 0.3, 1020, 0.55, true, ""},
        {"russian_semicolons_ambiguous_then_told", "1,020;325;20;0,55", {}, 1.02, 325, 0.55, true, ""},
        {"english_semicolons_ambiguous_then_told", "1.020;325;20;0.55", {}, 1.02, 325, 0.55, false, ""},
        {"semicolons_first_mark_decides", "0,3;325;20;0.55", {}, 0, 0, 0, true, "working: «0.55» — не число"},
        {"semicolons_a_point_table_refuses_a_comma",
         "0.3;325;20;0,55",
         {},
         0,
         0,
         0,
         false,
         "working: «0,55» — не число"},
        {"mixed_group_separators", "0.3;1 020,500;20;0.55", {}, 0, 0, 0, false, "diameter: «1 020,500» — не число"},
        {"blank_groups_then_three_decimals_tell_a_comma", "1;1 020,500;20;55%", {}, 1, 1020.5, 0.55, true, ""},
        {"semicolons_cannot_tell", "1;1,020;20;55%", {}, 0, Stops, 0, false, "\"1,020\" (row 2, column \"diameter\")"},
        {"tabs_cannot_tell", "1\t1.020\t20\t55%", {}, 0, Stops, 0, false, "\"1.020\" (row 2, column \"diameter\")"},
        {"semicolons_forced_point", "1;1,020;20;55%", {.decimal = TDecimalMark::Point}, 1, 1020, 0.55, false, ""},
        {"semicolons_forced_comma", "1;1,020;20;55%", {.decimal = TDecimalMark::Comma}, 1, 1.02, 0.55, true, ""},
        {"comma_table_forced_point",
         "0.3,\"1,020\",20,0.55",
         {.decimal = TDecimalMark::Point},
         0.3,
         1020,
         0.55,
         false,
         ""},
        {"comma_table_cannot_tell",
         "\"1,000\",\"1,020\",20,\"55%\"",
         {},
         0,
         Stops,
         0,
         false,
         "\"1,000\" (row 2, column \"pressure\")"},
        {"comma_table_point_then_three_digits_cannot_tell",
         "1,1.020,20,55%",
         {},
         0,
         Stops,
         0,
         false,
         "\"1.020\" (row 2, column \"diameter\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The delimiter is taken from the row itself: ';' if it has one, else tab if it has one,
        // else ','.
        const char delimiter = row.input.find(';') != std::string::npos    ? ';'
                               : row.input.find('\t') != std::string::npos ? '\t'
                                                                           : ',';
        std::string header = "pressure;diameter;grade;working";
        // The header is written in the same delimiter as the row.
        std::replace(header.begin(), header.end(), ';', delimiter);
        // The dialect fields are set only where a case forces them.
        const Output o = RunTable(header + "\n" + row.input + "\n", Options(row.dialect));
        if (row.diameter == Stops) {
            EXPECT_EQ(o.code, 2);
            // The stop names the first number whose mark is ambiguous, and the two options that
            // settle it.
            EXPECT_NE(o.err.find("the table's numbers such as " + row.status +
                                 " read as a decimal mark or as digit groups (1.02 or 1020), and no number in the "
                                 "table tells which: run again with --decimal-comma or --decimal-point"),
                      std::string::npos)
                << o.err;
            continue;
        }
        // Everything after the header line: the row with its results or its status.
        const std::string line = o.out.substr(o.out.find('\n') + 1);
        if (row.diameter == 0) {
            EXPECT_EQ(o.code, 1);
            // Six delimiters: five empty results and the status column.
            std::string empty = ";;;;;;";
            std::replace(empty.begin(), empty.end(), ';', delimiter);
            // The cells as typed, the empty results, then the status.
            EXPECT_EQ(line, row.input + empty + row.status + "\r\n");
            continue;
        }
        EXPECT_EQ(o.code, 0) << o.err;
        // The row's cells come back as they were, the results in the row's
        // decimal mark (quoted in a "," table with decimal commas).
        std::string results = Expected(Grade("20", {.p = row.pressure, .d = row.diameter, .working = row.working}),
                                       '\t', row.comma ? ',' : '.');
        // In a ',' table, results with decimal commas must be quoted.
        if (delimiter == ',' && row.comma) {
            std::string quoted;
            // Drops the leading and trailing tab, leaving five results separated by tabs.
            std::stringstream fields(results.substr(1, results.size() - 2));
            for (std::string f; std::getline(fields, f, '\t');) quoted += "\t\"" + f + "\"";
            // The trailing tab comes back as the delimiter before the empty status.
            results = quoted + "\t";
        }
        // The placeholder tabs become the table's real delimiter.
        std::replace(results.begin(), results.end(), '\t', delimiter);
        // The row's cells come back as typed, in whatever form they were formatted.
        EXPECT_EQ(line, row.input + results + "\r\n");
    }
}

// In a "," table, rows are held until a number tells the decimal mark; the
// row that tells it is written after them, once, with its own results, and
// so are the rows after it (a fault once wrote the last held row twice in
// its place).
TEST(Batch, RowsHeldForTheMarkComeBeforeTheRowThatToldIt) {
    // The third row's quoted "0,5" shows a decimal comma and "0.5" a point. Rows 1 and 2 show
    // neither.
    for (const char* telling : {"\"0,5\"", "\"0.5\""}) {
        SCOPED_TRACE(telling);
        // Index 2 is the character after the opening quote and the zero.
        const bool comma = telling[2] == ',';
        // Rows 1 and 2 are held until row 3 shows the mark. Row 4 comes after it.
        const Output o = RunTable(std::string("id,pressure,diameter,grade\n1,1,325,20\n2,2,325,20\n3,") + telling +
                                  ",325,20\n4,3,325,20\n");
        // ASSERT, because the line checks below read the output in order.
        ASSERT_EQ(o.code, 0) << o.err;
        std::stringstream lines(o.out);
        std::string line;
        std::getline(lines, line);
        // Pressures in id order. Rows must come out in input order even though two of them were
        // held.
        const double pressures[] = {1, 2, 0.5, 3};
        for (int id = 1; id <= 4; ++id) {
            ASSERT_TRUE(std::getline(lines, line));
            // The ids must come out 1, 2, 3, 4, each once.
            EXPECT_EQ(line.substr(0, line.find(',')), std::to_string(id));
            // Built with tab placeholders, as in SpreadsheetFormattedNumbers.
            std::string results = Expected(Grade("20", {.p = pressures[id - 1], .d = 325}), '\t', comma ? ',' : '.');
            if (comma) {
                std::string quoted;
                // substr(1) drops the leading tab. getline yields no field after the trailing tab,
                // so five results are quoted.
                std::stringstream fields(results.substr(1));
                for (std::string f; std::getline(fields, f, '\t');) quoted += ",\"" + f + "\"";
                // Trailing delimiter before the empty status.
                results = quoted + ",";
            }
            std::replace(results.begin(), results.end(), '\t', ',');
            // getline on '\n' leaves the CR of each CRLF.
            EXPECT_TRUE(line.ends_with(results + "\r")) << line;
        }
        // No fifth line: no row is written twice.
        EXPECT_FALSE(std::getline(lines, line));
    }
}

// A run on the program's own output computes the result columns again in
// place: the same table comes out, not a second set of columns.
TEST(Batch, ARerunReplacesItsOwnColumns) {
    // A ',' table with one bad row, and a ';' CP1251 table of captions. Each is run, and then its
    // output is run again.
    for (const std::string& input : {std::string("id,pressure,diameter,grade\nA,0.3,325,20\nB,x,325,20\n"),
                                     Cp("Участок;Расчетное давление, МПа;Внутренний диаметр трубопровода, мм;Марка "
                                        "стали\r\nА-1;0,3;325;20\r\n")}) {
        // The first run gives the table with its result columns.
        const Output first = RunTable(input);
        // Code 1 is allowed here, because the first table's row B holds "x".
        ASSERT_LE(first.code, 1) << first.err;
        // The output of the first run is the input of the second.
        const Output again = RunTable(first.out);
        EXPECT_EQ(again.code, first.code);
        // The same bytes come out: the result columns are replaced, not appended again.
        EXPECT_EQ(again.out, first.out);
        // Both tables have four input columns, so the results are columns 5 to 10.
        EXPECT_NE(again.err.find("the table already has the result columns (5 to 10): they are computed anew in place"),
                  std::string::npos)
            << again.err;
    }
    // Changed inputs and stale results: the results follow the inputs, the
    // status of the earlier run is gone.
    const Output o = RunTable(
        "pressure,diameter,grade,Ru,Ry,R,criterion,thickness,status,note\n"
        "0.3,325,20,1,2,3,4,5,old status,n\n");
    // The stale results 1 to 5 and the old status are replaced, and the "note" column after them
    // is kept.
    EXPECT_EQ(o.code, 0) << o.err;
    // Expected ends with the status delimiter, so ",n" continues the row with the note cell.
    EXPECT_EQ(o.out, "pressure,diameter,grade,Ru,Ry,R,criterion,thickness,status,note\r\n0.3,325,20" +
                         Expected(Grade("20", {.p = 0.3, .d = 325})) + ",n\r\n");
    // The result names alone, not as this program writes them, are no rerun.
    EXPECT_EQ(RunTable("pressure,diameter,grade,R\n0.3,325,20,1\n").code, 2);
}

// Inputs that begin with the signature of a spreadsheet file or a UTF-16 byte-order mark must stop
// with a message naming what the file is.
TEST(Batch, SpreadsheetFilesThatAreNotCsvAreNamed) {
    const struct {
        const char* name;
        std::string bytes, message;
    } rows[] = {
        {"xlsx_or_ods", "PK\x03\x04\x14\0\x06\0"s,
         "a spreadsheet file (.xlsx or .ods), not a CSV table: save it as CSV"},
        {"empty_zip", "PK\x05\x06\0\0\0\0"s, "a spreadsheet file (.xlsx or .ods)"},
        {"xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0"s,
         "a spreadsheet file (.xls), not a CSV table: save it as CSV"},
        {"utf16", "\xFF\xFEp\0r\0"s, "the table is UTF-16"},
    };
    // Each signature is followed by 100 bytes of 'x', so the file is longer than its signature.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Output o = RunTable(row.bytes + std::string(100, 'x'));
        // A file that is not CSV stops the run.
        EXPECT_EQ(o.code, 2);
        // Nothing is written, not even a header.
        EXPECT_EQ(o.out, "");
        // The message names the file's kind.
        EXPECT_NE(o.err.find(row.message), std::string::npos) << o.err;
    }
}

// A signal ends the run at a row boundary: the rows before it are written
// whole, the exit code tells which signal.
TEST(Batch, AnInterruptedRunWritesWholeRows) {
    // A source that sets the interrupt flag to a signal number once a given number of bytes has
    // been read. It reads 7 bytes at a time, so the flag is set in the middle of a row.
    class Signalling : public TMemorySource {
    public:
        Signalling(std::string bytes, std::size_t after, volatile std::sig_atomic_t& flag, int signal)
            : TMemorySource(std::move(bytes), 7), after_(after), flag_(flag), signal_(signal) {}
        // Counts the bytes read and sets the flag once `after_` is reached. The flag stays set
        // after that.
        std::size_t Read(char* buffer, std::size_t size) override {
            const std::size_t n = TMemorySource::Read(buffer, size);
            read_ += n;
            if (read_ >= after_) flag_ = signal_;
            return n;
        }

    private:
        // `after_` is the byte count at which the signal comes. `read_` counts the bytes handed
        // out.
        std::size_t after_, read_ = 0;
        // The same flag that options.interrupted points to, written as a signal handler would.
        volatile std::sig_atomic_t& flag_;
        // The value stored in the flag: SIGINT or SIGTERM.
        int signal_;
    };
    std::string table = "id,pressure,diameter,grade\n";
    // 1000 rows of about 13 bytes each, so 5000 bytes stops the run after a few hundred rows.
    for (int i = 0; i < 1000; ++i) table += std::to_string(i) + ",0.3,325,20\n";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // Zero means no signal yet.
        volatile std::sig_atomic_t flag = 0;
        // The signal comes after 5000 bytes.
        Signalling in(table, 5000, flag, signal);
        TMemorySink out;
        std::ostringstream err;
        TBatchOptions options;
        // The run checks this flag between rows.
        options.interrupted = &flag;
        // 128 plus the signal number, as shells report a process ended by a signal.
        EXPECT_EQ(RunBatch(in, out, err, options), 128 + signal);
        // The number of output lines, less the header line.
        const std::size_t rows = static_cast<std::size_t>(std::count(out.bytes.begin(), out.bytes.end(), '\n')) - 1;
        // Some rows were written, but not all.
        EXPECT_GT(rows, 100u);
        EXPECT_LT(rows, 1000u);
        // The last line of output is a whole row with its results.
        EXPECT_TRUE(out.bytes.ends_with(",0.3,325,20" + Expected(Grade("20", {.p = 0.3, .d = 325})) + "\r\n"));
        // The message gives the same count of rows as the output holds.
        EXPECT_TRUE(err.str().ends_with("pipestrength-batch: interrupted after " + std::to_string(rows) +
                                        " rows; only whole rows are written\n"))
            << err.str();
    }
}

// A plain cell, digits with one decimal mark or none, is read as the double
// nearest its decimal value, whatever its length: what from_chars gives.
TEST(BatchCells, PlainNumbersAreReadCorrectlyRounded) {
    // Fixed cases at the edge of double precision: 15 and 16 digits, 2^53 + 1, and tiny fractions.
    std::vector<std::string> texts = {"0.1",
                                      "0.3",
                                      "123456789012345",
                                      "1234567890123456",
                                      "9007199254740993",
                                      "0.000000000000001",
                                      "0.0000000000000001",
                                      "99999999999999.9"};
    // A fixed seed, so every run checks the same texts.
    std::mt19937_64 rng(20261213);
    for (int i = 0; i < 100000; ++i) {
        // Between 1 and 20 digits.
        const std::size_t length = 1 + rng() % 20;
        std::string text;
        for (std::size_t k = 0; k < length; ++k) text += static_cast<char>('0' + rng() % 10);
        // The mark goes at a position drawn from 0 to `length`. Only inner positions insert a
        // point, so no text starts or ends with one, and texts of a single digit never get one.
        if (const std::size_t mark = rng() % (length + 1); mark > 0 && mark < length) text.insert(mark, 1, '.');
        texts.push_back(text);
    }
    std::string scratch;
    for (const std::string& text : texts) {
        double expected = 0;
        // from_chars with the fixed format gives the correctly rounded value, or marks the text as
        // not a number.
        const bool isNumber =
            std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::fixed).ptr ==
            text.data() + text.size();
        // Each text is tried with a point, and again with a comma under decimalComma.
        for (const bool comma : {false, true}) {
            std::string cell = text;
            if (comma) std::replace(cell.begin(), cell.end(), '.', ',');
            double value = -1;
            // `scratch` is reused across calls.
            const TCellKind kind = ReadNumber(cell, {.decimalComma = comma, .utf8 = true}, value, scratch);
            // ReadNumber takes as numbers exactly the texts from_chars takes.
            ASSERT_EQ(kind == TCellKind::Number, isNumber) << cell;
            if (isNumber) {
                // Exact equality: the value must be the same double, not just a close one.
                ASSERT_EQ(value, expected) << cell;
            }
        }
    }
}

// A write that fails after some blocks stops the run: the exit code and the
// message say which failure, and what the output took is whole rows, the
// start of what a good run writes.
TEST(Batch, AWriteThatFailsStopsTheRun) {
    // A note column follows the inputs, so rows have a passed field.
    std::string table = "id,pressure,diameter,grade,note\n";
    // 3000 rows: every 11th has grade "x", which gives a status, and every 7th has a quoted note
    // holding a comma, so the written rows differ in form.
    for (int i = 0; i < 3000; ++i)
        table += std::to_string(i) + ",0.3,325," + (i % 11 == 0 ? "x" : "20") + (i % 7 == 0 ? ",\"a, b\"\n" : ",c\n");
    class FailingAfter : public TByteSink {
    public:
        // `writes` is how many Write calls succeed before one throws.
        FailingAfter(std::size_t writes, bool brokenPipe) : writes_(writes), brokenPipe_(brokenPipe) {}
        // The check before the decrement lets `writes_` calls through. With 2, the third call
        // throws.
        void Write(const char* data, std::size_t size) override {
            if (writes_-- == 0) throw WriteError(brokenPipe_);
            // Keeps only what the accepted writes carried.
            bytes.append(data, size);
        }
        // Flush never fails, so the failure comes from a write.
        void Flush() override {}
        // Everything the accepted writes carried.
        std::string bytes;

    private:
        // Counts down with each write.
        std::size_t writes_;
        // Chooses which error the failing write throws.
        bool brokenPipe_;
    };
    // The same table read in the same 4096-byte pieces, run without failure, as the reference
    // output.
    const Output good = RunTable(table, TBatchOptions(), 4096);
    // Code 1 because of the "x" grades.
    ASSERT_EQ(good.code, 1) << good.err;
    for (const bool brokenPipe : {false, true}) {
        SCOPED_TRACE(brokenPipe);
        TMemorySource in(table, 4096);
        // Two writes succeed, the third throws.
        FailingAfter out(2, brokenPipe);
        std::ostringstream err;
        const int code = RunBatch(in, out, err, TBatchOptions());
        // A full disk gives ExitStopped, and a broken pipe gives ExitBrokenPipe.
        EXPECT_EQ(code, brokenPipe ? ExitBrokenPipe : ExitStopped);
        // Only the full disk is reported, and a broken pipe writes nothing about it.
        EXPECT_EQ(err.str().find("No space left") != std::string::npos, !brokenPipe) << err.str();
        EXPECT_FALSE(out.bytes.empty());
        // What reached the sink ends at a row boundary.
        EXPECT_TRUE(out.bytes.ends_with("\r\n"));
        // The accepted bytes are the beginning of the good run's output, so nothing was written
        // out of order.
        EXPECT_TRUE(good.out.starts_with(out.bytes));
        // The run stopped before the end.
        EXPECT_LT(out.bytes.size(), good.out.size());
    }
}

TEST(Batch, CsvFieldsWrittenReadBackTheSame) {
    // Fields that need quoting in some dialect, fields that begin like a byte-order mark or a
    // spreadsheet signature, and a field with outer blanks that must keep them.
    const std::vector<std::string> fields = {"",
                                             "a,b",
                                             "say \"hi\"",
                                             "line\nbreak",
                                             "cr\rhere",
                                             "\xEF\xBB\xBF"
                                             "bom",
                                             "PK\x03\x04zip",
                                             "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1ole",
                                             "semi;colon",
                                             "tab\there",
                                             " blanks "};
    // The same fields in each of the three delimiters.
    for (char delimiter : {',', ';', '\t'}) {
        SCOPED_TRACE(delimiter);
        std::string text;
        // Writes the fields as one record, quoted where needed.
        test::AppendRecord(text, fields, delimiter);
        // A record of one empty field must read back as one field, not be skipped as a blank line
        // is.
        test::AppendRecord(text, {""}, delimiter);
        // Three bytes at a time, so quotes, line breaks and multibyte letters are cut across
        // reads.
        TMemorySource in(text, 3);
        // The delimiter is given, since a record with all these fields is not a header to detect
        // from.
        TCsvReader reader(in, delimiter, TEncoding::Detect);
        std::vector<std::string> back;
        // The limit on fields is 100.
        ASSERT_TRUE(reader.Next(back, 100));
        EXPECT_EQ(back, fields);
        ASSERT_TRUE(reader.Next(back, 100));
        EXPECT_EQ(back, std::vector<std::string>{""});
        // Exactly two records, and no empty one after the last line break.
        EXPECT_FALSE(reader.Next(back, 100));
    }
    // A first field that looks like a byte-order mark or a spreadsheet
    // file's signature reads back as a field at the start of a file too.
    for (const std::string& first :
         {"\xEF\xBB\xBF"
          "bom"s,
          "PK\x03\x04zip"s, "PK\x05\x06zip"s, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1ole"s, "<?xml version"s}) {
        std::string text;
        // Written with AppendRecord, so the first field is quoted and is not taken for a
        // signature.
        test::AppendRecord(text, {first, "x"}, ',');
        TMemorySource in(text);
        TCsvReader reader(in, ',', TEncoding::Detect);
        std::vector<std::string> back;
        ASSERT_TRUE(reader.Next(back, 100));
        // The field reads back whole, its first bytes included.
        EXPECT_EQ(back, (std::vector<std::string>{first, "x"}));
    }
}

// The delimiter is the one that stands most often outside quotes on the
// header line; when as many, ";" before tab before ",".
TEST(Batch, TheDelimiterComesFromTheHeaderLine) {
    // The header line, and the delimiter the reader must pick from it.
    const struct {
        std::string header;
        char delimiter;
    } rows[] = {
        {"a;b\tc,d", ';'}, {"a\tb,c", '\t'},           {"a,b", ','},   {"a;b;c,d,e,f", ','}, {"\"x;y;z\",w", ','},
        {"abc", ','},      {"a\tb\tc\td;e;f,g", '\t'}, {"a;b,c", ';'},
    };
    // Each header is followed by one short row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.header);
        TMemorySource in(row.header + "\n1\n");
        // A delimiter of 0 asks the reader to detect it.
        TCsvReader reader(in, 0, TEncoding::Detect);
        std::vector<std::string> fields;
        // The delimiter is decided once the first record is read.
        ASSERT_TRUE(reader.Next(fields, 100));
        // Traced: "a;b;c,d,e,f" has three ',' against two ';', so ','. "a\tb\tc\td;e;f,g" has
        // three tabs, so tab. "a;b,c" ties, and ';' goes first.
        EXPECT_EQ(reader.Delimiter(), row.delimiter);
    }
}

TEST(Batch, EditDistanceCountsSwapsAsOne) {
    // A single missing letter is distance 1.
    EXPECT_EQ(EditDistance("presure", "pressure", 2), 1u);
    // Two adjacent letters swapped count as one edit, not two.
    EXPECT_EQ(EditDistance("laod", "load", 2), 1u);
    EXPECT_EQ(EditDistance("diamter", "diameter", 2), 1u);
    // The last argument is a limit. Above it the result is the limit plus 1, whatever the true
    // distance.
    EXPECT_EQ(EditDistance("id", "load", 2), 3u);  // beyond the limit: limit + 1
    // A 100000-letter string against "load" also returns the limit plus 1, so a long header cell
    // costs no more than a short one.
    EXPECT_EQ(EditDistance(std::string(100000, 'a'), "load", 2), 3u);
    // FoldName works on CP1251 bytes: it trims, collapses blanks, tabs and the byte A0 into one
    // blank, lowers the case, and folds "ё" into "е".
    EXPECT_EQ(FoldName(Cp("  Расчётное\t") + "\xA0" + Cp("ДАВЛЕНИЕ ")), Cp("расчетное давление"));
}

}  // namespace
}  // namespace elvix::batch
