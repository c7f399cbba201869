// The strength calculation as data: its inputs with the arguments they
// answer, its five formulas with the names their results are stored under,
// and the steel grades. The input group, the formula block, the results
// group, the batch companion, the copy of a calculation, the benchmarks and
// the formula tool's sample all read these rows, so that a changed grade or
// formula is a one-row change. Texts are UTF-8 source text.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace elvix {

// The twelve inputs, in the window's order (the batch companion's order of
// columns too).
enum TInput : std::size_t {
    Pressure,
    Diameter,
    Yield,
    Tensile,
    Material,
    PipeCorrection,
    FittingCorrection,
    Importance,
    Working,
    PipeFitting,
    Capacity,
    Load,
    InputCount
};

struct TInputRow {
    int argument;         // the %N of the formulas that this field answers
    const char* field;    // the edit box's object name
    const char* column;   // the batch companion's column name
    const char* caption;  // the window's caption
    const char* initial;  // the window's initial text
    const char* unit;     // the window's unit label, "" for a coefficient
    // Further spellings of the unit that a column name may carry
    // («pressure, MPa»), "|" between them; N/mm2 and MPa are one unit.
    const char* unitAliases;
    // The calculation note's symbol: a letter, and after "_" its subscript.
    const char* symbol;
};

inline constexpr std::array<TInputRow, InputCount> Inputs = {{
    {13, "BoxPressure", "pressure", "Расчетное давление", "0.2", "МПа", "MPa", "p"},
    {14, "BoxDiameter", "diameter", "Внутренний диаметр трубопровода", "200", "мм", "mm", "D"},
    {4, "BoxYield", "yield", "Предел текучести материала труб", "206", "Н/мм2", "N/mm2|МПа|MPa", "R_yn"},
    {1, "BoxTensile", "tensile", "Временное сопротивление материала труб", "343", "Н/мм2", "N/mm2|МПа|MPa", "R_un"},
    {3, "BoxMaterial", "material", "Коэффициент надежности по материалу", "1.15", "", "", "γ_m"},
    {2, "BoxPipeCorrection", "pipe_correction", "Поправочный коэффициент надежности по материалу труб", "1", "", "",
     "k_1"},
    {5, "BoxFittingCorrection", "fitting_correction",
     "Поправочный коэффициент надежности по материалу соединительных деталей", "1.4", "", "", "k_2"},
    {8, "BoxImportance", "importance", "Коэффициент надежности по значению", "1", "", "", "γ_n"},
    {7, "BoxWorking", "working", "Коэффициент условий работы трубопровода", "0.55", "", "", "m"},
    {9, "BoxPipeFitting", "pipe_fitting", "Коэффициент надежности для труб и соединительных деталей", "1.3", "", "",
     "k_3"},
    // The caption's trailing blank is the window's own.
    {12, "BoxCapacity", "capacity", "Коэффициент несущей способности для труб, заглушек и переходов ", "1", "", "",
     "η"},
    {11, "BoxLoad", "load", "Коэффициент надежности по нагрузке", "1.1", "", "", "n"},
}};

// The five results, in the order the formulas are evaluated.
enum TResult : std::size_t { ResultRu, ResultRy, ResultR, ResultCriterion, ResultThickness, ResultCount };

struct TFormulaRow {
    const char* text;     // the formula
    const char* name;     // the named value its result is stored under (trailing blanks are part of it)
    int feeds;            // the argument (%N) that reads the stored result in later formulas, 0 none
    const char* box;      // the result box's object name
    const char* caption;  // the results group's caption; nullptr for the name itself
    const char* unit;     // the results group's unit label
    const char* column;   // the batch companion's result column
    const char* symbol;   // the calculation note's symbol, as an input's
};

inline constexpr std::array<TFormulaRow, ResultCount> Formulas = {{
    {"%1/(%2*%3)", "Временное сопротивление Ru ", 6, "BoxRu", nullptr, "Н/мм2", "Ru", "R_u"},
    {"%4/(%5*%3)", "Предел текучести Ry ", 10, "BoxRy", "Предел текучести Ry", "Н/мм2", "Ry", "R_y"},
    {"%6*%7/(%8*%9)", "Временное сопротивление R с поправочными коэффициентами ", 0, "BoxR", nullptr, "Н/мм2", "R",
     "R"},
    {"%10*%8/(%6*%7)", "Критерий", 0, "BoxCriterion", nullptr, "", "criterion", "K"},
    {"%11*%12*%13*%14/(%12*(%10+%11*%13))", "Расчетная минимальная толщина стенки трубы", 0, "BoxThickness", nullptr,
     "мм", "thickness", "t"},
}};

// The arguments %1 … %14 the formulas read: the twelve inputs and the two
// stored results.
inline constexpr int ArgumentCount = InputCount + 2;
// The formula block's evaluator takes one argument more (%15 answers
// nothing); the formula tool and the benchmarks set theirs up the same way.
inline constexpr int EvaluatorArgCount = ArgumentCount + 1;

// What a failing formula's box says.
inline constexpr const char* InputErrorText = "Проверьте правильность исходных данных!";

// The steel grades and their strengths (N/mm2), as the grade list shows
// them; the alloyed grades have no yield strength (0).
struct TGradeRow {
    const char* name;
    const char* yield;
    const char* tensile;
};

inline constexpr std::array<TGradeRow, 10> Grades = {{
    {"10", "206", "343"},
    {"20", "245", "412"},
    {"35", "294", "510"},
    {"45", "323", "589"},
    {"10Г2", "245", "422"},
    {"15Х", "0", "412"},
    {"20Х", "0", "431"},
    {"40Х", "0", "618"},
    {"30ХГСА", "0", "491"},
    {"15ХМ", "226", "431"},
}};

inline constexpr const char* GradeColumn = "grade";
inline constexpr const char* GradeCaption = "Марка стали";
// The grade list's element and object name in the input group.
inline constexpr const char* GradeField = "GradeSelector";

// One column of the grade rows as a list's item text: the items with CR LF
// between them (UTF-8), as the grade row's three lists take them.
std::string GradeListItems(const char* TGradeRow::*column);

// The name a result is stored under, in the program's CP1251.
const std::string& ResultName(TResult result);

// The results group's caption of a result (UTF-8): its own caption, or
// else the name it is stored under.
inline const char* ResultCaptionText(TResult result) {
    return Formulas[result].caption != nullptr ? Formulas[result].caption : Formulas[result].name;
}

}  // namespace elvix
