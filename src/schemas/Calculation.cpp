/*
 * Joins one grade column into list text and converts every result name to CP1251 once, on first
 * call.
 */
#include "schemas/Calculation.h"

#include "values/Cp1251.h"

namespace elvix {

std::string GradeListItems(const char* TGradeRow::*column) {
    std::string items;
    for (const TGradeRow& grade : Grades) {
        // Separators go between items only: ten grades give nine CR LF pairs.
        if (!items.empty()) items += "\r\n";
        items += grade.*column;
    }
    return items;
}

const std::string& ResultName(TResult result) {
    static const std::array<std::string, ResultCount> names = [] {
        std::array<std::string, ResultCount> all;
        for (std::size_t i = 0; i < ResultCount; ++i) all[i] = Cp(Formulas[i].name);
        return all;
    }();
    return names[result];
}

}  // namespace elvix
