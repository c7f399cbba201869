#include "batch/Batch.h"

#include "elements/RealNumberFilter.h"
#include "elements/Items.h"
#include "schemas/GradeTable.h"
#include "values/Convert.h"
#include "values/Cp1251.h"
#include "values/MessageBox.h"

#include <istream>
#include <ostream>
#include <vector>

namespace elvix::batch {

const std::array<const char*, InputCount> InputColumns = {
    "pressure", "diameter", "yield", "tensile", "material", "pipe_correction", "fitting_correction",
    "importance", "working", "pipe_fitting", "capacity", "load"};
const std::array<const char*, InputCount> InitialTexts = {"0.2", "200", "206", "343", "1.15", "1",
                                                          "1.4", "1", "0.55", "1.3", "1", "1.1"};

void TFieldPoint::Value(TData& value, std::uint16_t) {
    // The edit box's Value: the same check, the same conversion (a number
    // beyond the double range raises the conversion error, which the
    // evaluator reports as a calculation error).
    if (!checked_) {
        number_ = IsRealNumber(Text);
        if (number_) value_ = TextToReal(Text);  // may throw: then nothing is kept
        checked_ = true;
    }
    if (number_) SetReal(value, value_);
    else SetNull(value);
}

namespace {

// The argument each data point of the block reads: %N is DataN.
constexpr TInput DataInput[15] = {Pressure /*unused*/, Tensile, PipeCorrection, Material, Yield,
                                  FittingCorrection, Pressure /*Ru*/, Working, Importance, PipeFitting,
                                  Pressure /*Ry*/, Load, Capacity, Pressure, Diameter};

}  // namespace

TCalculator::TCalculator() {
    EnableDispatch();
    container_.ChildPerCall = false;
    container_.DataCount(14);
    container_.ChildFactory(&BuildFormulaBlock);
    readRu_.Name(NameRu);
    readRy_.Name(NameRy);
    for (int k = 1; k <= 14; ++k) {
        if (k == 6) container_.DataLink(k) = MakeLink<&TELGlobalVar::Value>(0, &readRu_);
        else if (k == 10) container_.DataLink(k) = MakeLink<&TELGlobalVar::Value>(0, &readRy_);
        else container_.DataLink(k) = MakeLink<&TFieldPoint::Value>(0, &Fields[DataInput[k]]);
    }
    const std::string* names[5] = {&NameRu, &NameRy, &NameR, &NameCriterion, &NameThickness};
    for (int i = 0; i < 5; ++i) results_[static_cast<std::size_t>(i)].Name(*names[i]);
    // No box is shown: a failing formula is noted instead.
    previous_ = SetMessageBoxFunction([this](const std::string&, const std::string&, std::uint32_t, bool) {
        failed_ = true;
        return IDOK;
    });
    for (std::size_t i = 0; i < InputCount; ++i) Fields[i].Text = InitialTexts[i];
}

TCalculator::~TCalculator() { SetMessageBoxFunction(std::move(previous_)); }

TRowResult TCalculator::Run() {
    failed_ = false;
    for (TFieldPoint& f : Fields) f.Changed();
    TData value;
    container_.Work(value, 0);
    TRowResult r;
    int stored = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const TData* v = results_[i].Shared();
        r.texts[i] = ToText(*v);
        if (v->BaseKind() != dkNULL) ++stored;
    }
    // The run ends at the first failing formula; the ones before it stored.
    if (failed_) r.failedFormula = stored + 1;
    return r;
}

namespace {

// UTF-8 to the program's CP1251; plain ASCII passes as it is.
void ToProgramText(const std::string& utf8, std::string& out) {
    for (unsigned char c : utf8) {
        if (c >= 0x80) {
            out = Cp1251FromUtf8(utf8);
            return;
        }
    }
    out = utf8;
}

struct Grade {
    std::string name, yield, tensile;  // CP1251
};

std::vector<Grade> Grades() {
    const auto names = CutItems(Cp(GradeItems));
    const auto yields = CutItems(Cp(YieldItems));
    const auto tensiles = CutItems(Cp(TensileItems));
    std::vector<Grade> grades;
    for (std::size_t i = 0; i < names.size(); ++i) grades.push_back({names[i], yields[i], tensiles[i]});
    return grades;
}

const char* const ResultColumns[] = {"Ru", "Ry", "R", "criterion", "thickness", "status"};

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err) {
    TCsvReader reader(in);
    std::vector<std::string> header, row;
    std::string output;
    auto flush = [&] {
        out.write(output.data(), static_cast<std::streamsize>(output.size()));
        output.clear();
    };
    try {
        if (!reader.Next(header)) {
            err << "pipestrength-batch: the input has no header\n";
            return 2;
        }
        std::array<int, InputCount> column;
        column.fill(-1);
        int gradeColumn = -1;
        for (std::size_t c = 0; c < header.size(); ++c) {
            for (std::size_t i = 0; i < InputCount; ++i)
                if (header[c] == InputColumns[i]) column[i] = static_cast<int>(c);
            if (header[c] == "grade") gradeColumn = static_cast<int>(c);
        }
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (c > 0) output.push_back(',');
            AppendField(output, header[c]);
        }
        for (const char* name : ResultColumns) {
            output.push_back(',');
            output += name;
        }
        output += "\r\n";

        const std::vector<Grade> grades = Grades();
        const std::string statusText = Utf8FromCp1251(Cp("Проверьте правильность исходных данных!"));
        TCalculator calc;
        std::string grade;
        long rowNumber = 1;
        while (reader.Next(row)) {
            ++rowNumber;
            if (row.size() > header.size()) {
                flush();
                err << "pipestrength-batch: row " << rowNumber << " (line " << reader.RecordLine()
                    << "), column " << header.size() + 1 << ": more fields than the header names\n";
                return 2;
            }
            auto cell = [&](int c) -> const std::string* {
                return c >= 0 && static_cast<std::size_t>(c) < row.size() ? &row[static_cast<std::size_t>(c)] : nullptr;
            };
            for (std::size_t i = 0; i < InputCount; ++i) {
                const std::string* text = cell(column[i]);
                if (text != nullptr) ToProgramText(*text, calc.Fields[i].Text);
                else if (column[i] >= 0) calc.Fields[i].Text.clear();  // a short row: empty
                else calc.Fields[i].Text = InitialTexts[i];
            }
            if (const std::string* g = cell(gradeColumn); g != nullptr && !g->empty()) {
                ToProgramText(*g, grade);
                const Grade* found = nullptr;
                for (const Grade& candidate : grades)
                    if (candidate.name == grade) found = &candidate;
                if (found == nullptr) {
                    flush();
                    err << "pipestrength-batch: row " << rowNumber << " (line " << reader.RecordLine()
                        << "), column grade: unknown grade \"" << *g << "\"\n";
                    return 2;
                }
                const std::string* y = cell(column[Yield]);
                const std::string* t = cell(column[Tensile]);
                if (y == nullptr || y->empty()) calc.Fields[Yield].Text = found->yield;
                if (t == nullptr || t->empty()) calc.Fields[Tensile].Text = found->tensile;
            }
            const TRowResult result = calc.Run();
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0) output.push_back(',');
                AppendField(output, row[c]);
            }
            for (std::size_t c = row.size(); c < header.size(); ++c) output.push_back(',');
            for (const std::string& text : result.texts) {
                output.push_back(',');
                output += text;
            }
            output.push_back(',');
            if (result.failedFormula != 0) {
                output += std::to_string(result.failedFormula);
                output += ": ";
                output += statusText;
            }
            output += "\r\n";
            if (output.size() > (1 << 16)) flush();
        }
        flush();
        out.flush();
        return 0;
    } catch (const TCsvError& e) {
        flush();
        err << "pipestrength-batch: " << e.message << "\n";
        return 2;
    }
}

}  // namespace elvix::batch
