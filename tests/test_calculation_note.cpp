// The calculation note: every input with its symbol and unit, each formula
// in symbols and with its values, the results as the calculation computes
// them, and after a failing formula which one and why and no later figure.
#include "version/Version.h"
#include "schemas/CalculationNote.h"
#include "support/RtfText.h"
#include "values/Convert.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace elvix {
namespace {

using test::GroupsBalance;
using test::RtfText;

// Builds the note's starting inputs by parsing each Inputs row's initial text with TextToReal; the
// grade fields keep their TNoteInputs defaults.
TNoteInputs Defaults() {
    TNoteInputs in;
    for (std::size_t i = 0; i < InputCount; ++i) in.values[i] = TextToReal(Inputs[i].initial);
    return in;
}

// Runs the compiled block on the given inputs, set one by one by index, to get the reference
// figures that the note's text must repeat.
TBlockResult Computed(const TNoteInputs& in) {
    TCompiledBlock block;
    for (std::size_t i = 0; i < InputCount; ++i) block.SetInput(i, in.values[i]);
    return block.Run();
}

// Removes trailing blanks only, so that a caption stored with trailing blanks can be matched in a
// note row where the caption is followed directly by a tab.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Replaces only the first "мм2" with the superscript form the note prints; the +5 skips the whole
// match, two bytes for each Cyrillic letter in UTF-8 plus one for the digit. A unit without it is
// returned unchanged.
std::string Printed(std::string unit) {
    const std::size_t at = unit.find("мм2");
    return at == std::string::npos ? unit : unit.substr(0, at) + "мм²" + unit.substr(at + 5);
}

// A symbol as RtfText shows it: "R_un" stays "R_un".
const TNoteStyle Style{"14.12.2026", ','};

// With the default inputs, checks that the note has balanced RTF groups, plain ASCII bytes, its
// heading lines, one row for each input, and one result line for each formula.
TEST(CalculationNote, HoldsEveryInputFormulaAndResult) {
    const TNoteInputs in = Defaults();
    const std::string note = CalculationNote(in, Style);
    EXPECT_TRUE(GroupsBalance(note));
    // The cast matters: a plain char at or above 0x80 can be negative, and a negative value would
    // pass the < 0x80 test, so without the cast the check could never fail.
    EXPECT_TRUE(std::all_of(note.begin(), note.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << "every character beyond ASCII is escaped";
    // RtfText turns the RTF back into plain text with tabs and newlines, so every search below is
    // for the text a reader sees.
    const std::string text = RtfText(note);
    for (const char* part : {"Расчет на прочность стального газопровода\n", "СНиП 2.04.12-86", "Дата: 14.12.2026\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_NE(text.find(std::string(", версия ") + ProjectVersion), std::string::npos);
    for (std::size_t i = 0; i < InputCount; ++i) {
        // An input row is caption, symbol, value with a comma as the decimal mark, and unit, each
        // followed by a tab.
        const std::string row = Trimmed(Inputs[i].caption) + "\t" + Inputs[i].symbol + "\t" +
                                NoteNumber(in.values[i], ',') + "\t" + Printed(Inputs[i].unit) + "\t";
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
    const TBlockResult r = Computed(in);
    // This is an ASSERT because every result line checked below needs a run that did not fail.
    ASSERT_FALSE(r.Failed());
    for (std::size_t k = 0; k < ResultCount; ++k) {
        // A formula with an empty unit gets no blank before the newline, so its line ends right
        // after the number.
        const std::string unit = Formulas[k].unit[0] != '\0' ? " " + Printed(Formulas[k].unit) : "";
        const std::string result = " = " + NoteNumber(r.values[k], ',') + unit + "\n";
        EXPECT_NE(text.find(std::string(Formulas[k].symbol) + " = "), std::string::npos) << k;
        EXPECT_NE(text.find(result), std::string::npos) << result;
    }
    // The form of a formula: in symbols, then with the values put in.
    EXPECT_NE(text.find("R_u = R_un / (k_1 · γ_m) = 343 / (1 · 1,15) = 298,260869565217 Н/мм²\n"), std::string::npos)
        << text;
    // A result read by a later formula is named where it is read.
    EXPECT_NE(text.find("где R_u — Временное сопротивление Ru — по п. 2.1\n"), std::string::npos) << text;
    // The closing sentence repeats the thickness result, formatted the same way as its result
    // line.
    EXPECT_NE(text.find("Расчетная минимальная толщина стенки трубы t = " + NoteNumber(r.values[ResultThickness], ',') +
                        " мм.\n"),
              std::string::npos);
    // The desktop's decimal mark.
    EXPECT_NE(RtfText(CalculationNote(in, {"14.12.2026", '.'})).find("= 343 / (1 · 1.15) = 298.260869565217"),
              std::string::npos);
}

// The grade is named only while both strengths are its own.
TEST(CalculationNote, TheGradeRow) {
    // Each case gives the grade text, whether both strengths belong to that grade, and the
    // expected row; an empty row means the note must have no grade row at all.
    const struct {
        const char* grade;
        bool holds;
        const char* row;  // "" none
    } cases[] = {
        {"", false, ""},
        {"20", true, "Марка стали\t—\t20\t"},
        {"20", false, "Марка стали\t—\tпрочности введены\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TNoteInputs in = Defaults();
        in.grade = c.grade;
        in.gradeHolds = c.holds;
        const std::string text = RtfText(CalculationNote(in, Style));
        // No grade means no row. A grade whose strengths are its own is named. A grade with
        // changed strengths shows the "strengths entered" text instead of the grade name.
        if (c.row[0] == '\0') EXPECT_EQ(text.find("Марка стали"), std::string::npos);
        else EXPECT_NE(text.find(c.row), std::string::npos) << text;
    }
}

// Each formula failing in turn: the note says which and why, shows the
// results before it, and no figure from it on.
TEST(CalculationNote, AFailingFormulaIsNamedWithItsReason) {
    // Each case names the input to change, its new value, the index of the formula expected to
    // fail, and the reason text that must follow "Не вычислено: ".
    const struct {
        const char* name;
        std::size_t input;
        double value;
        std::size_t failing;
        const char* reason;
    } cases[] = {
        {"material 0", Material, 0, ResultRu, "деление на ноль: k_1 · γ_m = 0"},
        {"fitting correction 0", FittingCorrection, 0, ResultRy, "деление на ноль: k_2 · γ_m = 0"},
        {"pipe and fitting 0", PipeFitting, 0, ResultR, "деление на ноль: γ_n · k_3 = 0"},
        {"working 0", Working, 0, ResultCriterion, "деление на ноль: R_u · m = 0"},
        {"capacity 0", Capacity, 0, ResultThickness, "деление на ноль: η · (R_y + n · p) = 0"},
        {"pressure beyond range", Pressure, 1e300, ResultThickness, "результат вне допустимого диапазона чисел"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNoteInputs in = Defaults();
        in.values[c.input] = c.value;
        // Pressure alone is not enough for this case: with the diameter also at 1e300, the
        // thickness formula fails with the out-of-range reason instead of a division by zero.
        if (c.input == Pressure) in.values[Diameter] = 1e300;
        const TBlockResult r = Computed(in);
        // Checks that the case really stops the block at the intended formula before the note is
        // judged; computed counts the results finished before the failure.
        ASSERT_EQ(r.computed, c.failing);
        const std::string note = CalculationNote(in, Style);
        EXPECT_TRUE(GroupsBalance(note));
        const std::string text = RtfText(note);
        EXPECT_NE(text.find(std::string("Не вычислено: ") + c.reason + "\n"), std::string::npos) << text;
        // Results before the failing one keep their figures.
        for (std::size_t k = 0; k < c.failing; ++k)
            EXPECT_NE(text.find(" = " + NoteNumber(r.values[k], ',')), std::string::npos) << k;
        // Later formulas keep their numbered headings; result k is point 2.(k+1), so k = 0 is 2.1,
        // the Ru formula.
        for (std::size_t k = c.failing + 1; k < ResultCount; ++k)
            EXPECT_NE(text.find("2." + std::to_string(k + 1) + ". "), std::string::npos);
        const std::string stopped = "Не вычислено: расчет остановлен в п. 2." + std::to_string(c.failing + 1) + "\n";
        // The "stopped at" line appears only when a formula follows the failing one. For the
        // thickness case failing + 1 equals ResultCount, so that line must be absent.
        EXPECT_EQ(c.failing + 1 < ResultCount, text.find(stopped) != std::string::npos);
        EXPECT_EQ(text.find("трубы t = "), std::string::npos) << "no thickness";
        EXPECT_NE(text.find("Толщина стенки не определена"), std::string::npos);
        // The failing formula's line has its values and no result.
        const std::size_t line = text.find(std::string(Formulas[c.failing].symbol) + " = ");
        ASSERT_NE(line, std::string::npos);
        const std::string formula = text.substr(line, text.find('\n', line) - line);
        // A failing line such as "R_u = R_un / (k_1 · γ_m) = 343 / (0 · 1,15)" has exactly two
        // '=': the symbols and then the values, with no third '=' before a result.
        EXPECT_EQ(std::count(formula.begin(), formula.end(), '='), 2) << formula;
    }
    TNoteInputs in = Defaults();
    in.values[Material] = 0;
    // The short reason gives the point, the result's name and the reason, with the symbols written
    // without underscores.
    EXPECT_EQ(FailureReason(in.values, Computed(in)), "2.1 (Ru): деление на ноль: k1 · γm = 0");
}

TEST(CalculationNote, TheTableNote) {
    // Four inputs vary from row to row; all the others are common and appear once in the head.
    std::array<bool, InputCount> inTable{};
    inTable[Pressure] = inTable[Diameter] = inTable[Yield] = inTable[Tensile] = true;
    TNoteInputs common = Defaults();
    const TTableNote note(Style, inTable, false, common);
    TNoteInputs row = Defaults();
    row.values[Pressure] = 0.3;
    const TBlockResult r = Computed(row);
    std::array<std::string, InputCount> shown;
    for (std::size_t i = 0; i < InputCount; ++i) shown[i] = NoteNumber(row.values[i], ',');
    // The first row carries a result and no remark. The second has no result and a remark, like a
    // row whose text did not parse. End gets the row count and the count of rows with remarks.
    const std::string rtf = note.Begin() + note.Row("Б-1 {участок}", shown, "", &r, "") +
                            note.Row("2", shown, "", nullptr, "pressure: не число") + note.End(2, 1);
    // The row name holds literal braces, so the groups stay balanced only if Row escapes them.
    EXPECT_TRUE(GroupsBalance(rtf));
    const std::string text = RtfText(rtf);
    // The coefficients common to every row in the head; the inputs from the
    // table only in the sections' table.
    EXPECT_NE(text.find("Коэффициент надежности по материалу\tγ_m\t1,15\t"), std::string::npos) << text;
    // Pressure comes from the table, so its caption row must not appear in the head.
    EXPECT_EQ(text.find("Расчетное давление\t"), std::string::npos);
    EXPECT_NE(text.find("Участок\tp, МПа\tD, мм\tR_yn, Н/мм²\tR_un, Н/мм²\tR_u, Н/мм²\tR_y, Н/мм²\tR, Н/мм²\tK\tt, "
                        "мм\tЗамечания\t"),
              std::string::npos)
        << text;
    // A computed row is the name, the four table inputs in header order, then every result, then
    // an empty remark cell.
    std::string first = "Б-1 {участок}\t0,3\t200\t206\t343";
    for (const double v : r.values) {
        first += '\t';
        first += NoteNumber(v, ',');
    }
    EXPECT_NE(text.find(first + "\t\t"), std::string::npos) << text;
    // After the inputs, the row without a result has five empty result cells (R_u, R_y, R, K, t)
    // before the remark, which makes six tabs after 343.
    EXPECT_NE(text.find("2\t0,3\t200\t206\t343\t\t\t\t\t\tpressure: не число\t"), std::string::npos) << text;
    EXPECT_NE(text.find("Участков: 2, с замечаниями: 1."), std::string::npos);
}

}  // namespace
}  // namespace elvix
