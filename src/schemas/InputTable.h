// The twelve inputs of the calculation, one row each, and the grade row:
// what the window shows for them and what the batch companion calls them.
// The input group takes its captions, initial texts and units from here;
// the batch companion its column names, its defaults and the captions it
// accepts as column names.
#pragma once

#include <array>
#include <cstddef>

namespace elvix {

// In the order of the batch companion's columns.
enum TInput : std::size_t {
    Pressure, Diameter, Yield, Tensile, Material, PipeCorrection, FittingCorrection,
    Importance, Working, PipeFitting, Capacity, Load, InputCount
};

struct TInputRow {
    const char* field;    // the edit box's object name
    const char* column;   // the batch companion's column name
    const char* caption;  // the window's caption (UTF-8 source text)
    const char* initial;  // the window's initial text
    const char* unit;     // the window's unit label, "" for a coefficient
    // Further spellings of the unit that a column name may carry
    // («pressure, MPa»), "|" between them; N/mm2 and MPa are one unit.
    const char* unitAliases;
};

inline constexpr std::array<TInputRow, InputCount> Inputs = {{
    {"BoxPressure", "pressure", "Расчетное давление", "0.2", "МПа", "MPa"},
    {"BoxDiameter", "diameter", "Внутренний диаметр трубопровода", "200", "мм", "mm"},
    {"BoxYield", "yield", "Предел текучести материала труб", "206", "Н/мм2", "N/mm2|МПа|MPa"},
    {"BoxTensile", "tensile", "Временное сопротивление материала труб", "343", "Н/мм2", "N/mm2|МПа|MPa"},
    {"BoxMaterial", "material", "Коэффициент надежности по материалу", "1.15", "", ""},
    {"BoxPipeCorrection", "pipe_correction", "Поправочный коэффициент надежности по материалу труб", "1", "", ""},
    {"BoxFittingCorrection", "fitting_correction",
     "Поправочный коэффициент надежности по материалу соединительных деталей", "1.4", "", ""},
    {"BoxImportance", "importance", "Коэффициент надежности по значению", "1", "", ""},
    {"BoxWorking", "working", "Коэффициент условий работы трубопровода", "0.55", "", ""},
    {"BoxPipeFitting", "pipe_fitting", "Коэффициент надежности для труб и соединительных деталей", "1.3", "", ""},
    // The caption's trailing blank is the window's own.
    {"BoxCapacity", "capacity", "Коэффициент несущей способности для труб, заглушек и переходов ", "1", "", ""},
    {"BoxLoad", "load", "Коэффициент надежности по нагрузке", "1.1", "", ""},
}};

inline constexpr const char* GradeColumn = "grade";
inline constexpr const char* GradeCaption = "Марка стали";

}  // namespace elvix
