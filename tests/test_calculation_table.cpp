// The calculation table: every argument has exactly one source, and the
// grade lists' item texts derived from the grade rows are the lists'
// fixed texts.
#include "schemas/Calculation.h"
#include "values/Cp1251.h"

#include <gtest/gtest.h>

#include <set>

namespace elvix {
namespace {

TEST(CalculationTable, EachArgumentHasOneSource) {
    std::multiset<int> sources;
    for (const TInputRow& row : Inputs) sources.insert(row.argument);
    for (const TFormulaRow& row : Formulas)
        if (row.feeds != 0) sources.insert(row.feeds);
    ASSERT_EQ(sources.size(), static_cast<std::size_t>(ArgumentCount));
    for (int k = 1; k <= ArgumentCount; ++k) EXPECT_EQ(sources.count(k), 1u) << "%" << k;
    // Ru and Ry feed %6 and %10, read only by the formulas after theirs.
    EXPECT_EQ(Formulas[ResultRu].feeds, 6);
    EXPECT_EQ(Formulas[ResultRy].feeds, 10);
}

TEST(CalculationTable, GradeListsAreTheFixedTexts) {
    EXPECT_EQ(GradeListItems(&TGradeRow::name), "10\r\n20\r\n35\r\n45\r\n10Г2\r\n15Х\r\n20Х\r\n40Х\r\n30ХГСА\r\n15ХМ");
    EXPECT_EQ(GradeListItems(&TGradeRow::yield), "206\r\n245\r\n294\r\n323\r\n245\r\n0\r\n0\r\n0\r\n0\r\n226");
    EXPECT_EQ(GradeListItems(&TGradeRow::tensile),
              "343\r\n412\r\n510\r\n589\r\n422\r\n412\r\n431\r\n618\r\n491\r\n431");
    // The stored names keep their trailing blanks.
    EXPECT_EQ(ResultName(ResultRu), Cp("Временное сопротивление Ru "));
    EXPECT_EQ(ResultName(ResultThickness), Cp("Расчетная минимальная толщина стенки трубы"));
}

}  // namespace
}  // namespace elvix
