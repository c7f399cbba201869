// The batch companion: rows in, the five results out, and its errors.
#include "batch/Batch.h"
#include "values/Convert.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace elvix::batch {
namespace {

struct Output {
    int code;
    std::string out, err;
};

Output RunTable(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunBatch(in, out, err);
    return {code, out.str(), err.str()};
}

// The five formulas written out here, in the evaluator's order.
std::string Expected(double p, double d, double y, double t, double material = 1.15, double pipeCorr = 1,
                     double fitCorr = 1.4, double importance = 1, double working = 0.55,
                     double pipeFitting = 1.3, double capacity = 1, double load = 1.1) {
    const double ru = t / (pipeCorr * material);
    const double ry = y / (fitCorr * material);
    const double r = ru * working / (importance * pipeFitting);
    const double criterion = ry * importance / (ru * working);
    const double thickness = load * capacity * p * d / (capacity * (ry + load * p));
    return RealToText(ru) + "," + RealToText(ry) + "," + RealToText(r) + "," + RealToText(criterion) + "," +
           RealToText(thickness) + ",";
}

const std::string Status5 = "5: Проверьте правильность исходных данных!";

TEST(Batch, RowsGiveTheFiveResults) {
    const struct {
        const char* name;
        std::string header, row, expected;  // expected: the columns after the row's own
    } rows[] = {
        {"defaults_from_missing_columns", "id", "1", Expected(0.2, 200, 206, 343)},
        {"typed_values", "pressure,diameter,tensile", "0.6,500,441", Expected(0.6, 500, 206, 441)},
        {"grade_fills_both", "grade,pressure", "35,0.3", Expected(0.3, 200, 294, 510)},
        {"grade_leaves_a_given_yield", "grade,yield", "35,300", Expected(0.2, 200, 300, 510)},
        {"cyrillic_grade", "grade", "15ХМ", Expected(0.2, 200, 226, 431)},
        {"alloyed_grade", "grade", "40Х", Expected(0.2, 200, 0, 618)},
        {"exponent_and_blank", "pressure,diameter", "0.2 ,2E2", Expected(0.2, 200, 206, 343)},
        {"blank_after_exponent_fails", "pressure", "2e-1 ", Expected(0, 200, 206, 343)},
        {"all_twelve", "pressure,diameter,yield,tensile,material,pipe_correction,fitting_correction,importance,working,pipe_fitting,capacity,load",
         "1.2,720,245,412,1.1,1.05,1.3,1.1,0.75,1.2,1.15,1.2",
         Expected(1.2, 720, 245, 412, 1.1, 1.05, 1.3, 1.1, 0.75, 1.2, 1.15, 1.2)},
        {"capacity_zero_fails_formula_5", "capacity", "0",
         "298.260869565217,127.950310559006,126.1872909699,0.779978039453258,," + Status5},
        {"comma_is_not_a_number", "pipe_correction", "\"1,0\"", ",,,,,1: Проверьте правильность исходных данных!"},
        {"text_fails_the_check", "material", "abc", ",,,,,1: Проверьте правильность исходных данных!"},
        {"unfinished_counts_as_zero", "pressure", "1e", Expected(0, 200, 206, 343)},
        {"overflow_is_a_calculation_error", "tensile", "1e400", ",,,,,1: Проверьте правильность исходных данных!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Output o = RunTable(row.header + "\n" + row.row + "\n");
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(o.out, row.header + ",Ru,Ry,R,criterion,thickness,status\r\n" + row.row + "," + row.expected + "\r\n");
    }
}

TEST(Batch, ReadsCrlfLfBomQuotesAndPassesOtherColumns) {
    const Output o = RunTable("\xEF\xBB\xBFid,comment,pressure\r\nA,\"two, words \"\"quoted\"\"\",0.2\nB,\"line\nbreak\",0.2\r\n\r\n");
    ASSERT_EQ(o.code, 0) << o.err;
    const std::string r = Expected(0.2, 200, 206, 343);
    EXPECT_EQ(o.out, "id,comment,pressure,Ru,Ry,R,criterion,thickness,status\r\n"
                     "A,\"two, words \"\"quoted\"\"\",0.2," + r + "\r\n"
                     "B,\"line\nbreak\",0.2," + r + "\r\n");
}

TEST(Batch, BadInputStopsWithAMessageAfterTheRowsBefore) {
    const struct {
        const char* name;
        std::string input, message;
        int rowsWritten;
    } rows[] = {
        {"unbalanced_quote", "id,pressure\n1,0.2\n2,\"0.2\n3,0.2\n", "line 3, field 2: a quoted field is not closed", 1},
        {"too_many_fields", "id,pressure\n1,0.2\n2,0.2,9\n", "row 3 (line 3), column 3: more fields than the header names", 1},
        {"unknown_grade", "grade\n35\nSt3\n", "row 3 (line 3), column grade: unknown grade \"St3\"", 1},
        {"empty_input", "", "the input has no header", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Output o = RunTable(row.input);
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find(row.message), std::string::npos) << o.err;
        if (row.rowsWritten >= 0) {
            int lines = 0;
            for (char c : o.out) lines += c == '\n';
            EXPECT_EQ(lines, 1 + row.rowsWritten);  // the header and the good rows
        }
    }
}

TEST(Batch, AShortRowLeavesItsMissingFieldsEmpty) {
    const Output o = RunTable("id,pressure,diameter\nx,0.2\n");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "id,pressure,diameter,Ru,Ry,R,criterion,thickness,status\r\n"
                     "x,0.2,," + Expected(0.2, 0, 206, 343) + "\r\n");
}

}  // namespace
}  // namespace elvix::batch
