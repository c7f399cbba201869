// The batch companion: the formula block run over the rows of a table.
#pragma once

#include "batch/Csv.h"
#include "elements/elGlobalVar.h"
#include "elements/elMultiElementEx.h"
#include "schemas/elMultiElementEx_196A370.h"
#include "values/MessageBox.h"

#include <array>
#include <iosfwd>
#include <memory>
#include <string>

namespace elvix::batch {

// The twelve inputs, in the order of their column names.
enum TInput {
    Pressure, Diameter, Yield, Tensile, Material, PipeCorrection, FittingCorrection,
    Importance, Working, PipeFitting, Capacity, Load, InputCount
};
extern const std::array<const char*, InputCount> InputColumns;
extern const std::array<const char*, InputCount> InitialTexts;

// A field of the table as the formula block reads it: the edit box's number
// check, Real when the text passes, NULL when it does not.
class TFieldPoint : public TElement {
public:
    std::string Text;  // CP1251; TCalculator::Run takes it afresh
    void Changed() { checked_ = false; }
    void Value(TData& value, std::uint16_t index);

private:
    // The check and the conversion depend on the text alone, so a row's
    // field is converted once however many formulas read it.
    bool checked_ = false;
    bool number_ = false;
    double value_ = 0;
};

struct TRowResult {
    std::array<std::string, 5> texts;  // as the results group writes them
    int failedFormula = 0;             // 0 when all five gave results
};

// One formula block, with its data points wired to the fields of a row.
class TCalculator {
public:
    TCalculator();
    ~TCalculator();
    std::array<TFieldPoint, InputCount> Fields;
    TRowResult Run();

private:
    TELMultiElementEx container_;
    TELGlobalVar readRu_, readRy_;
    std::array<TELGlobalVar, 5> results_;
    bool failed_ = false;
    TMessageBoxFunction previous_;
};

// Reads the table from `in` and writes the table with the results to `out`;
// returns the exit code (2 after a message on `err` for bad input).
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace elvix::batch
