#include "batch/Batch.h"

#include "batch/Header.h"
#include "elements/RealNumberFilter.h"
#include "schemas/Calculation.h"
#include "schemas/elMultiElementEx_196A370.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

namespace elvix::batch {

void TFieldPoint::Value(TData& value, std::uint16_t) { SetReal(value, value_); }

TCalculator::TCalculator() {
    EnableDispatch();
    container_.ChildPerCall = false;
    container_.DataCount(ArgumentCount);
    container_.ChildFactory(&BuildFormulaBlock);
    // The block's data points as the input group wires them: each input's
    // field answers its %N, and the stored Ru and Ry theirs.
    readRu_.Name(ResultName(ResultRu));
    readRy_.Name(ResultName(ResultRy));
    for (std::size_t i = 0; i < InputCount; ++i)
        container_.DataLink(Inputs[i].argument) = MakeLink<&TFieldPoint::Value>(0, &Fields[i]);
    container_.DataLink(Formulas[ResultRu].feeds) = MakeLink<&TELGlobalVar::Value>(0, &readRu_);
    container_.DataLink(Formulas[ResultRy].feeds) = MakeLink<&TELGlobalVar::Value>(0, &readRy_);
    for (std::size_t i = 0; i < ResultCount; ++i) results_[i].Name(ResultName(static_cast<TResult>(i)));
    // No box is shown: a failing formula is noted instead.
    previous_ = SetMessageBoxFunction([this](const std::string&, const std::string&, std::uint32_t, bool) {
        failed_ = true;
        return IDOK;
    });
}

TCalculator::~TCalculator() { SetMessageBoxFunction(std::move(previous_)); }

TRowResult TCalculator::Run() {
    failed_ = false;
    TData value;
    container_.Work(value, 0);
    TRowResult r;
    int stored = 0;
    for (std::size_t i = 0; i < ResultCount; ++i) {
        const TData* v = results_[i].Shared();
        r.texts[i] = ToText(*v);
        if (v->BaseKind() != dkNULL) ++stored;
    }
    // The run ends at the first failing formula; the ones before it stored.
    if (failed_) r.failedFormula = stored + 1;
    return r;
}

namespace {

// The texts of the status column (UTF-8 source text): after the column's
// name as the file writes it, or after the grade.
constexpr const char* StatusNotANumber = "не число";
constexpr const char* StatusEmpty = "пустая ячейка";
constexpr const char* StatusOutOfRange = "число вне допустимого диапазона";
constexpr const char* StatusUnknownGrade = "неизвестная марка стали";
constexpr const char* StatusNoYield = "нет предела текучести (результаты строки не имеют смысла)";

// After the five results' columns.
const char* const StatusColumn = "status";

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A grade name folded for lookup: letter case does not count, nor Latin
// letters typed for the Cyrillic ones they look like («15XM» for «15ХМ»).
std::string FoldGrade(const std::string& cp1251) {
    static constexpr char Latin[] = "abcehkmoptxy";
    static constexpr char Cyrillic[] = "\xE0\xE2\xF1\xE5\xED\xEA\xEC\xEE\xF0\xF2\xF5\xF3";  // а в с е н к м о р т х у
    std::string folded = FoldName(cp1251);
    for (char& c : folded)
        if (const char* at = c != '\0' ? std::strchr(Latin, c) : nullptr; at != nullptr) c = Cyrillic[at - Latin];
    return folded;
}

struct TGrade {
    std::string key;  // FoldGrade of the name
    double yield, tensile;
};

std::vector<TGrade> GradeKeys() {
    std::vector<TGrade> grades;
    for (const TGradeRow& g : Grades)
        grades.push_back({FoldGrade(Cp(g.name)), TextToReal(g.yield), TextToReal(g.tensile)});
    return grades;
}

class TRun {
public:
    TRun(TByteSource& in, TByteSink& out, std::ostream& err, const TBatchOptions& options)
        : reader_(in, options.delimiter, options.encoding),
          out_(out),
          err_(err),
          options_(options),
          outEncoding_(options.encoding),
          grades_(GradeKeys()) {
        for (std::size_t i = 0; i < InputCount; ++i) defaults_[i] = TextToReal(Inputs[i].initial);
    }
    int Execute();

private:
    void Header();
    void Row();
    // Checks the row's fields and gives the calculator their values; false
    // when a field is not a number (its status is noted).
    bool TakeFields();
    void Note(const std::string& column, std::string_view raw, const char* what);
    void WriteRow(const TRowResult* result);

    std::string ProgramText(std::string_view raw) const;
    TEncoding OutputEncoding();
    void Put(const std::string& raw);  // a field of the file, in the output's encoding
    // A record of the file as wide as the header, its missing fields empty.
    void PutFields(const std::vector<std::string>& fields);
    std::string OutputText(const std::string& cp1251);
    // Writes what is held once it is large, or all of it and flushes.
    void Flush(bool all);
    // Ends a run that cannot go on, with a message; the exit code.
    int Stop(const std::string& message);

    TCsvReader reader_;
    TByteSink& out_;
    std::ostream& err_;
    TBatchOptions options_;
    TEncoding outEncoding_;
    bool decimalComma_ = false;
    char delimiter_ = ',';
    std::vector<TGrade> grades_;
    std::array<double, InputCount> defaults_{};
    TColumns columns_{};
    std::vector<std::string> header_, row_;
    std::string output_, status_;
    std::string number_;  // a field's text as the number check takes it
    TCalculator calc_;
    long rows_ = 0, rowsWithStatus_ = 0;
    bool outputFailed_ = false;
};

std::string TRun::ProgramText(std::string_view raw) const {
    return reader_.Encoding() == TEncoding::Utf8 && !IsAscii(raw) ? Cp1251FromUtf8(raw) : std::string(raw);
}

// The output's encoding is the input's; it is fixed when the first text
// beyond ASCII is written. A status written before the input showed its
// encoding fixes UTF-8, and later fields are converted to it.
TEncoding TRun::OutputEncoding() {
    if (outEncoding_ == TEncoding::Detect)
        outEncoding_ = reader_.Encoding() == TEncoding::Detect ? TEncoding::Utf8 : reader_.Encoding();
    return outEncoding_;
}

void TRun::Put(const std::string& raw) {
    if (IsAscii(raw) || OutputEncoding() == reader_.Encoding()) AppendField(output_, raw, delimiter_);
    else
        AppendField(output_, OutputEncoding() == TEncoding::Utf8 ? Utf8FromCp1251(raw) : Cp1251FromUtf8(raw),
                    delimiter_);
}

std::string TRun::OutputText(const std::string& cp1251) {
    return !IsAscii(cp1251) && OutputEncoding() == TEncoding::Utf8 ? Utf8FromCp1251(cp1251) : cp1251;
}

void TRun::Header() {
    if (!reader_.Next(header_, TCsvReader::MaxColumns))
        throw TCsvError{"the input is empty: the first line must name the columns"};
    if (header_.size() > TCsvReader::MaxColumns)
        throw TCsvError{"the header names more than " + std::to_string(TCsvReader::MaxColumns) + " columns"};
    delimiter_ = reader_.Delimiter();
    decimalComma_ =
        options_.decimal == TDecimalMark::Comma || (options_.decimal == TDecimalMark::Detect && delimiter_ != ',');
    std::vector<std::string> names;
    for (const std::string& h : header_) names.push_back(ProgramText(h));
    columns_ = MatchHeader(names);

    if (reader_.HadByteOrderMark()) output_ += "\xEF\xBB\xBF";
    PutFields(header_);
    for (const TFormulaRow& row : Formulas) {
        output_.push_back(delimiter_);
        output_ += row.column;
    }
    output_.push_back(delimiter_);
    output_ += StatusColumn;
    output_ += "\r\n";

    std::string left;
    for (std::size_t i = 0; i < InputCount; ++i)
        if (columns_.input[i] < 0) {
            left += std::string(left.empty() ? "" : ", ") + Inputs[i].column + "=" + Inputs[i].initial;
            if ((i == Yield || i == Tensile) && columns_.grade >= 0) left += " (where no grade is given)";
        }
    if (!left.empty()) err_ << "pipestrength-batch: not in the table, the window's values are used: " << left << "\n";
}

void TRun::Note(const std::string& column, std::string_view raw, const char* what) {
    if (!status_.empty()) status_ += "; ";
    status_ += ProgramText(column);
    status_ += raw.empty() ? ": " : ": \xAB" + ProgramText(raw) + "\xBB \x97 ";  // «…» —
    status_ += Cp(what);
}

bool TRun::TakeFields() {
    auto cell = [&](int c) -> std::string_view {
        return c >= 0 && static_cast<std::size_t>(c) < row_.size() ? Trimmed(row_[static_cast<std::size_t>(c)])
                                                                   : std::string_view();
    };
    bool numbers = true;
    // The grade first: it fills the two strengths that the row leaves empty.
    const TGrade* grade = nullptr;
    const std::string_view gradeText = cell(columns_.grade);
    if (!gradeText.empty()) {
        const std::string key = FoldGrade(ProgramText(gradeText));
        for (const TGrade& g : grades_)
            if (g.key == key) grade = &g;
        if (grade == nullptr) {
            Note(header_[static_cast<std::size_t>(columns_.grade)], gradeText, StatusUnknownGrade);
            numbers = false;
        }
    }
    bool noYield = false;
    for (std::size_t i = 0; i < InputCount; ++i) {
        const int column = columns_.input[i];
        const std::string_view text = cell(column);
        if (text.empty() && (i == Yield || i == Tensile) && !gradeText.empty()) {
            if (grade == nullptr) continue;  // the unknown grade is noted
            const double v = i == Yield ? grade->yield : grade->tensile;
            calc_.Fields[i].SetValue(v);
            noYield |= i == Yield && v == 0;
            continue;
        }
        if (column < 0) {
            calc_.Fields[i].SetValue(defaults_[i]);
            continue;
        }
        const std::string& name = header_[static_cast<std::size_t>(column)];
        if (text.empty()) {
            Note(name, text, StatusEmpty);
            numbers = false;
            continue;
        }
        number_.assign(text);
        if (decimalComma_) std::replace(number_.begin(), number_.end(), ',', '.');
        double v = 0;
        if (!IsRealNumber(number_)) Note(name, text, StatusNotANumber);
        else if (!TryTextToReal(number_, v)) Note(name, text, StatusOutOfRange);
        else {
            calc_.Fields[i].SetValue(v);
            continue;
        }
        numbers = false;
    }
    if (numbers && noYield) Note(header_[static_cast<std::size_t>(columns_.grade)], gradeText, StatusNoYield);
    return numbers;
}

void TRun::PutFields(const std::vector<std::string>& fields) {
    for (std::size_t c = 0; c < header_.size(); ++c) {
        if (c > 0) output_.push_back(delimiter_);
        if (c < fields.size()) Put(fields[c]);
    }
}

void TRun::WriteRow(const TRowResult* result) {
    PutFields(row_);
    for (std::size_t i = 0; i < ResultCount; ++i) {
        output_.push_back(delimiter_);
        if (result == nullptr) continue;
        std::string text = result->texts[i];
        if (decimalComma_) std::replace(text.begin(), text.end(), '.', ',');
        AppendField(output_, text, delimiter_);
    }
    output_.push_back(delimiter_);
    AppendField(output_, OutputText(status_), delimiter_);
    output_ += "\r\n";
}

void TRun::Row() {
    ++rows_;
    status_.clear();
    const bool empty = std::all_of(row_.begin(), row_.end(), [](const std::string& f) { return Trimmed(f).empty(); });
    if (empty) {
        // A row of empty cells, as spreadsheets write after a table, has
        // nothing to compute and is written back as it was.
        WriteRow(nullptr);
        return;
    }
    TRowResult result;
    const bool computed = TakeFields();
    if (computed) {
        result = calc_.Run();
        if (result.failedFormula != 0) {
            if (!status_.empty()) status_ += "; ";
            status_ += std::to_string(result.failedFormula) + ": " + Cp(InputErrorText);
        }
    }
    if (!status_.empty()) ++rowsWithStatus_;
    WriteRow(computed ? &result : nullptr);
}

void TRun::Flush(bool all) {
    if (output_.size() < (std::size_t{1} << 16) && !all) return;
    try {
        out_.Write(output_);
        output_.clear();
        if (all) out_.Flush();
    } catch (const TIoError&) {
        outputFailed_ = true;
        throw;
    }
}

int TRun::Stop(const std::string& message) {
    // The rows before the failure are written, then the message.
    if (!outputFailed_) {
        try {
            Flush(true);
        } catch (const TIoError& e) {
            if (e.brokenPipe) return ExitBrokenPipe;
            err_ << "pipestrength-batch: " << e.message << "\n";
        }
    }
    err_ << "pipestrength-batch: " << message << "\n";
    return ExitStopped;
}

int TRun::Execute() {
    try {
        Header();
        while (reader_.Next(row_, header_.size())) {
            if (row_.size() > header_.size())
                throw TCsvError{"row " + std::to_string(rows_ + 2) + " (line " + std::to_string(reader_.RecordLine()) +
                                "), column " + std::to_string(header_.size() + 1) +
                                ": more fields than the header names"};
            Row();
            Flush(false);
        }
        Flush(true);
    } catch (const TCsvError& e) {
        return Stop(e.message);
    } catch (const TIoError& e) {
        // A reader of the output that went away ends the run quietly.
        if (outputFailed_ && e.brokenPipe) return ExitBrokenPipe;
        return Stop(e.message);
    }
    err_ << "pipestrength-batch: " << rows_ << (rows_ == 1 ? " row, " : " rows, ");
    if (rowsWithStatus_ == 0) err_ << "none with a status\n";
    else err_ << rowsWithStatus_ << " with a status\n";
    return rowsWithStatus_ == 0 ? ExitAllComputed : ExitSomeStatus;
}

}  // namespace

int RunBatch(TByteSource& in, TByteSink& out, std::ostream& err, const TBatchOptions& options) {
    TRun run(in, out, err, options);
    return run.Execute();
}

}  // namespace elvix::batch
