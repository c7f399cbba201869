#include "batch/Batch.h"

#include "batch/Cells.h"
#include "batch/Header.h"
#include "batch/Messages.h"
#include "batch/NoteWriter.h"
#include "batch/RowWriter.h"
#include "values/NumberGrammar.h"
#include "schemas/Calculation.h"
#include "schemas/CompiledBlock.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace elvix::batch {

namespace {

// The texts of the status column (UTF-8 source text): after the column's
// name as the file writes it, or after the grade.
constexpr const char* StatusNotANumber = "не число";
constexpr const char* StatusEmpty = "пустая ячейка";
constexpr const char* StatusOutOfRange = "число вне допустимого диапазона";
constexpr const char* StatusNotPositive = "должно быть больше нуля";
constexpr const char* StatusUnknownGrade = "неизвестная марка стали";
constexpr const char* StatusNoYield = "нет предела текучести (результаты строки не имеют смысла)";
constexpr const char* StatusKnownGrades = "известны: ";
constexpr const char* StatusStrengthsTyped = "прочности введены не по марке";
constexpr const char* StatusYieldNamed = "предел текучести";
constexpr const char* StatusTensileNamed = "временное сопротивление";
constexpr const char* StatusInsteadOf = "вместо";
constexpr const char* StatusTypedCount = "расчет по введенным";
constexpr const char* StatusNotUtf8 = "байты не в кодировке UTF-8 (показаны как «?»)";

// After the five results' columns.
const char* const StatusColumn = "status";

// Rows held while a table has not yet shown its decimal mark; beyond this
// the table is taken to have none to show.
constexpr std::size_t MaxHeldBytes = std::size_t{1} << 20;

// Text typed on the command line, in the program's CP1251: UTF-8 where it
// is UTF-8, else already in the system's code page.
std::string CommandLineText(const std::string& typed) { return IsUtf8(typed) ? HeaderText(typed, true) : typed; }
std::string ShownText(const std::string& typed) { return IsUtf8(typed) ? typed : Utf8FromCp1251(typed); }

// An option that names no input: the option as typed and the name.
[[noreturn]] void NoInput(const std::string& option, const std::string& name) {
    throw TCsvError{
        Fmt(Tr("%1: %2 is no input's name (pipestrength-batch --help lists them)"), {option, Quoted(name)})};
}

// Without the blanks around. A loop of its own: find_first_not_of calls
// a search of its two-byte set for every byte, and each cell of a table
// is trimmed.
std::string_view Trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return text.substr(first, last - first);
}

// A grade name folded for lookup, as users spell grades: letter case and
// blanks do not count, nor Latin letters typed for the Cyrillic ones they
// look like («15XM» for «15ХМ»), nor the word for steel before the name
// («Сталь 20», «ст.20», «Ст20», «steel 20»).
std::string FoldGrade(const std::string& cp1251) {
    static constexpr char Latin[] = "abcehkmoptxy";
    static constexpr char Cyrillic[] = "\xE0\xE2\xF1\xE5\xED\xEA\xEC\xEE\xF0\xF2\xF5\xF3";  // а в с е н к м о р т х у
    std::string folded = FoldName(cp1251);
    folded.erase(std::remove(folded.begin(), folded.end(), ' '), folded.end());
    if (folded.starts_with("steel")) folded.erase(0, 5);
    for (char& c : folded)
        if (const char* at = c != '\0' ? std::strchr(Latin, c) : nullptr; at != nullptr) c = Cyrillic[at - Latin];
    for (const char* word : {"\xF1\xF2\xE0\xEB\xFC", "\xF1\xF2.", "\xF1\xF2"})  // сталь, ст., ст
        if (folded.starts_with(word)) {
            folded.erase(0, std::strlen(word));
            break;
        }
    return folded;
}

struct TGrade {
    std::string key;  // FoldGrade of the name
    double yield, tensile;
    const TGradeRow* row;
};

std::vector<TGrade> GradeKeys() {
    std::vector<TGrade> grades;
    for (const TGradeRow& g : Grades)
        grades.push_back({FoldGrade(Cp(g.name)), TextToReal(g.yield), TextToReal(g.tensile), &g});
    return grades;
}

// The grades the program knows, for the message about one it does not.
std::string KnownGrades() {
    std::string names;
    for (const TGradeRow& g : Grades) names += std::string(names.empty() ? "" : ", ") + g.name;
    return names;
}

// An input's value for the whole table, from the command line.
struct TSetting {
    bool given = false;
    double value = 0;
};

bool IsDesignData(std::size_t input) { return input <= Tensile; }

class TRun {
public:
    TRun(TByteSource& in, TByteSink& out, std::ostream& err, const TBatchOptions& options)
        : reader_(in, options.delimiter, options.encoding),
          err_(err),
          options_(options),
          writer_(out, options.encoding),
          grades_(GradeKeys()) {
        for (std::size_t i = 0; i < InputCount; ++i) defaults_[i] = TextToReal(Inputs[i].initial);
        if (options.note != nullptr) note_ = std::make_unique<TNoteWriter>(*options.note, options.noteDate);
    }
    int Execute();

private:
    void Settings();
    const TGrade* FindGrade(std::string_view cp1251) const;
    // The grade a grade cell names, by the cell's bytes as read.
    const TGrade* GradeOfCell(std::string_view raw);
    void Header();
    void DesignData();
    void Row();
    void NoteBytesNotUtf8();
    // The calculation note: its head once the table's mark is known, then
    // a section per row.
    void StartNote();
    void NoteRow(bool computed, const TBlockResult& result);
    // Checks the row's fields and gives the calculator their values; false
    // when a field is not a number (its status is noted).
    bool TakeFields();
    bool TakeNumber(std::size_t input, const std::string& column, std::string_view text);
    // Adds to the row's status: the column as the file writes it, the
    // field's text and what is wrong with it.
    void Note(const std::string& column, std::string_view raw, std::string_view what);
    void NoteProgramText(const std::string& column, const std::string& text, std::string_view what);

    // The decimal mark of the table, from the numbers its rows show.
    void LookForMark();
    // The mark of a table whose numbers never show one: what spreadsheets
    // write with its delimiter (a point with ",", a comma with ";" or tab).
    TDecimalMark UsualMark() const { return delimiter_ == ',' ? TDecimalMark::Point : TDecimalMark::Comma; }
    void DecideMark(bool atEnd);
    void Release();
    bool Interrupted() const { return options_.interrupted != nullptr && *options_.interrupted != 0; }
    TCellRules Rules() const {
        return {.decimalComma = mark_ == TDecimalMark::Comma, .utf8 = reader_.Encoding() != TEncoding::Cp1251};
    }

    std::string ProgramText(std::string_view raw) const;
    std::string Shown(std::string_view raw) const;
    std::string ShownHeader(std::string_view raw) const;
    std::string PreambleMessage(const TCsvReader::TPreamble& preamble) const;
    // Ends a run that cannot go on, with a message; the exit code.
    int Stop(const std::string& message);
    // "interrupted after N rows" (or before any).
    void SayInterrupted(std::size_t rows);
    // The output file reached the size limit: the rows it holds are whole.
    int SizeLimitReached(const std::string& message);
    [[noreturn]] void TooManyFields() const;

    TCsvReader reader_;
    std::ostream& err_;
    TBatchOptions options_;
    TRowWriter writer_;
    TDecimalMark mark_ = TDecimalMark::Detect;  // Detect: not known yet
    char delimiter_ = ',';
    std::vector<TGrade> grades_;
    std::array<double, InputCount> defaults_{};
    std::unique_ptr<TNoteWriter> note_;
    int nameColumn_ = -1;  // the note's section name: the first column that is no input
    std::array<TSetting, InputCount> settings_{};
    const TGrade* setGrade_ = nullptr;
    std::string setGradeText_;
    TColumns columns_{};
    std::vector<std::string> header_, row_;
    std::vector<std::vector<std::string>> held_;
    std::vector<long> heldLines_;  // the line each held row began on
    std::size_t heldBytes_ = 0;
    std::string ambiguous_;  // where a «"1,000"» was seen, while the mark is not known
    std::string status_;
    std::string number_;  // a field's text as the number check takes it
    double taken_ = 0;    // the value TakeNumber took last
    // The grade cells met so far, their bytes as read, and the grade each
    // names (none for an unknown one): a table spells its few grades again
    // and again. The bytes stand for one text: a cell beyond ASCII is read
    // only once the table's encoding is known.
    static constexpr std::size_t GradeTextsKept = 64;
    // ... and only texts a grade could be spelled in: a long cell is looked
    // up each time instead of held (memory stays bounded).
    static constexpr std::size_t GradeTextBytesKept = 64;
    std::vector<std::pair<std::string, const TGrade*>> gradeTexts_;
    TCompiledBlock calc_;
    long rows_ = 0, rowsRead_ = 0, rowsWithStatus_ = 0;
    // Bytes that are not UTF-8 in a UTF-8 table: the line the row being
    // written began on, the rows that hold such bytes and where the first
    // was.
    long rowLine_ = 0, rowsNotUtf8_ = 0, firstNotUtf8Line_ = 0;
    // Whether the row is the reader's last record, so that what the reader
    // knows of it holds: ASCII only, and the fields' forms. A held row,
    // written after others were read, is not.
    bool rowRead_ = false;
    bool RowAscii() const { return rowRead_ && reader_.RecordAscii(); }
    const std::vector<char>* Forms() const { return rowRead_ ? &reader_.Quoted() : nullptr; }
    std::string firstNotUtf8Column_;
};

std::string TRun::ProgramText(std::string_view raw) const {
    return reader_.Encoding() == TEncoding::Utf8 && !IsAscii(raw) ? Cp1251FromUtf8(raw) : std::string(raw);
}

std::string TRun::ShownHeader(std::string_view raw) const {
    // A cell typed on two lines shows on one.
    std::string shown;
    char previous = 0;
    for (const char c : Shown(raw)) {
        if (!(c == '\n' && previous == '\r')) shown.push_back(c == '\r' || c == '\n' ? ' ' : c);  // CR LF: one
        previous = c;
    }
    return shown;
}

std::string TRun::PreambleMessage(const TCsvReader::TPreamble& preamble) const {
    std::string what;
    for (const TCsvReader::TPreambleLine& line : preamble.lines) {
        std::string item;
        switch (line.kind) {
        case TCsvReader::TPreambleLine::Separator:
            item = Fmt(Tr("line %1 %2"), {std::to_string(line.line),
                                          Quoted("sep=" + (line.text == "\t" ? std::string("\\t") : line.text))});
            break;
        case TCsvReader::TPreambleLine::Title:
            item = Fmt(Tr("line %1, the title %2"), {std::to_string(line.line), Quoted(ShownHeader(line.text))});
            break;
        case TCsvReader::TPreambleLine::Empty: item = Fmt(Tr("line %1, empty"), {std::to_string(line.line)}); break;
        }
        what += (what.empty() ? "" : "; ") + item;
    }
    return Fmt(Tr("the header is line %1; the lines above it are copied to the output as they are (%2)"),
               {std::to_string(preamble.headerLine), what});
}

std::string TRun::Shown(std::string_view raw) const {
    return reader_.Encoding() == TEncoding::Cp1251 && !IsAscii(raw) ? Utf8FromCp1251(raw) : std::string(raw);
}

const TGrade* TRun::FindGrade(std::string_view cp1251) const {
    const std::string key = FoldGrade(std::string(cp1251));
    for (const TGrade& g : grades_)
        if (g.key == key) return &g;
    return nullptr;
}

const TGrade* TRun::GradeOfCell(std::string_view raw) {
    for (const auto& [text, grade] : gradeTexts_)
        if (text == raw) return grade;
    const TGrade* found = FindGrade(ProgramText(raw));
    // A table of ever new texts (a mistaken column) keeps only the first.
    if (gradeTexts_.size() < GradeTextsKept && raw.size() <= GradeTextBytesKept) gradeTexts_.emplace_back(raw, found);
    return found;
}

// --set NAME=VALUE: checked as a cell is, before anything is read. A value
// on the command line takes a decimal comma or point alike.
void TRun::Settings() {
    for (const TAssignment& a : options_.settings) {
        const std::string what = "--set " + ShownText(a.name) + "=" + ShownText(a.value);
        const int target = NameTarget(CommandLineText(a.name));
        if (target < 0) NoInput(what, ShownText(a.name));
        const std::string text(Trimmed(CommandLineText(a.value)));
        if (target == GradeTarget) {
            setGrade_ = FindGrade(text);
            setGradeText_ = text;
            if (setGrade_ == nullptr)
                throw TCsvError{Fmt(Tr("%1: an unknown steel grade (the program knows %2)"), {what, KnownGrades()})};
            continue;
        }
        TSetting& s = settings_[static_cast<std::size_t>(target)];
        // A point is the decimal point, and so is a comma, unless it could
        // as well separate digit groups («1,020»).
        const TMarkEvidence mark = MarkEvidence(text, false, number_);
        if (mark == TMarkEvidence::Ambiguous && text.find('.') == std::string::npos)
            throw TCsvError{Fmt(Tr("%1: the comma could be a decimal comma or separate digit groups (1.02 or 1020): "
                                   "write the number with a decimal point, or without the comma"),
                                {what})};
        switch (ReadNumber(text, {.decimalComma = mark == TMarkEvidence::Comma, .utf8 = false}, s.value, number_)) {
        case TCellKind::NotANumber: throw TCsvError{Fmt(Tr("%1: not a number"), {what})};
        case TCellKind::OutOfRange: throw TCsvError{Fmt(Tr("%1: a number beyond the range of a double"), {what})};
        case TCellKind::Number: break;
        }
        if (!(s.value > 0)) throw TCsvError{Fmt(Tr("%1: must be greater than zero"), {what})};
        s.given = true;
    }
}

void TRun::Header() {
    std::vector<TPlacement> placements;
    for (const TAssignment& a : options_.placements) {
        const int target = NameTarget(CommandLineText(a.name));
        if (target < 0) NoInput("--column " + ShownText(a.name) + "=" + ShownText(a.value), ShownText(a.name));
        placements.push_back({target, CommandLineText(a.value), ShownText(a.value)});
    }
    for (const std::string& h : options_.passed) placements.push_back({-1, CommandLineText(h), ShownText(h)});
    // The header is the first line that names an input or a placed column.
    const TCsvReader::TPreamble preamble = reader_.SkipPreamble([&](const std::vector<std::string>& fields) {
        const bool utf8 = reader_.Encoding() != TEncoding::Cp1251;
        for (const std::string& f : fields) {
            const std::string name = HeaderText(f, utf8);
            if (NamesAnInput(name)) return true;
            for (const TPlacement& p : placements)
                if (p.target >= 0 && FoldName(name) == FoldName(p.header)) return true;
        }
        return false;
    });
    if (!reader_.Next(header_, TCsvReader::MaxColumns))
        throw TCsvError{Tr("the input is empty: the first line must name the columns")};
    if (header_.size() > TCsvReader::MaxColumns)
        throw TCsvError{Fmt(Tr("the header names more than %1 columns"), {std::to_string(TCsvReader::MaxColumns)})};
    delimiter_ = reader_.Delimiter();
    mark_ = options_.decimal;
    const bool utf8 = reader_.Encoding() != TEncoding::Cp1251;
    std::vector<THeaderCell> cells;
    for (const std::string& h : header_) cells.push_back({HeaderText(h, utf8), ShownHeader(h)});
    columns_ = MatchHeader(cells, placements);
    DesignData();
    if (mark_ == TDecimalMark::Detect &&
        std::all_of(columns_.input.begin(), columns_.input.end(), [](int c) { return c < 0; }))
        mark_ = UsualMark();  // no number to read, none to tell the mark

    writer_.SetLayout(delimiter_, header_.size(), columns_.results);
    if (reader_.HadByteOrderMark()) writer_.Append("\xEF\xBB\xBF");
    if (!preamble.lines.empty()) {
        writer_.Append(preamble.bytes);
        err_ << "pipestrength-batch: " << PreambleMessage(preamble) << "\n";
    }
    for (std::size_t c = 0; c < header_.size(); ++c) {
        if (c > 0) writer_.Append(delimiter_);
        writer_.PutField(header_[c], reader_.Encoding());
    }
    if (columns_.results < 0) {
        for (const TFormulaRow& row : Formulas) {
            writer_.Append(delimiter_);
            writer_.Append(row.column);
        }
        writer_.Append(delimiter_);
        writer_.Append(StatusColumn);
    } else {
        err_ << "pipestrength-batch: "
             << Fmt(Tr("the table already has the result columns (%1 to %2): they are computed anew in place"),
                    {std::to_string(columns_.results + 1), std::to_string(columns_.results + ResultCount + 1)})
             << "\n";
    }
    writer_.Append("\r\n");

    std::string left;
    for (std::size_t i = 0; i < InputCount; ++i)
        if (columns_.input[i] < 0 && !settings_[i].given && !IsDesignData(i))
            left += std::string(left.empty() ? "" : ", ") + Quoted(Inputs[i].column) + "=" + Inputs[i].initial;
    if (!left.empty())
        err_ << "pipestrength-batch: " << Fmt(Tr("not in the table, the window's values are used: %1"), {left}) << "\n";
}

// Pressure, diameter and the steel are never taken from the window's
// initial values: a table that gives none of them for a row is refused.
void TRun::DesignData() {
    auto given = [&](std::size_t i) { return columns_.input[i] >= 0 || settings_[i].given; };
    const bool grade = columns_.grade >= 0 || setGrade_ != nullptr;
    std::string missing;
    auto lacks = [&](const std::string& what, const std::string& how) { missing += "\n  " + what + ": " + how; };
    for (std::size_t i : {Pressure, Diameter})
        if (!given(i))
            lacks(Quoted(Inputs[i].column),
                  Fmt(Tr("add a column %1 (or %2), or give every row one with --set %3=VALUE"),
                      {Quoted(Inputs[i].column), Quoted(std::string(Inputs[i].caption) + ", " + Inputs[i].unit),
                       Inputs[i].column}));
    for (std::size_t i : {Yield, Tensile})
        if (!given(i) && !grade)
            lacks(Quoted(Inputs[i].column),
                  Fmt(Tr("add a column %1 or a column %2 (%3), or give every row one with --set %4=VALUE or "
                         "--set %5=NAME"),
                      {Quoted(Inputs[i].column), Quoted(GradeColumn), Quoted(GradeCaption), Inputs[i].column,
                       GradeColumn}));
    if (missing.empty()) return;
    std::string message = Tr("the table does not give the design data the calculation needs; nothing is taken from "
                             "the window's initial values:") +
                          missing;
    // A header that names nothing, in bytes that are not UTF-8: most likely
    // a table in an encoding this program does not read (KOI8-R, say).
    const bool placed = columns_.grade >= 0 || columns_.results >= 0 ||
                        std::any_of(columns_.input.begin(), columns_.input.end(), [](int c) { return c >= 0; });
    std::string line;
    for (std::size_t c = 0; c < header_.size(); ++c) {
        if (c > 0) line.push_back(delimiter_);
        line += header_[c];
    }
    if (!placed && !IsAscii(line) && !IsUtf8(line)) {
        message.push_back('\n');
        message +=
            Fmt(reader_.Encoding() == TEncoding::Cp1251
                    ? Tr("No column of the header names an input. Its bytes are not UTF-8, so they were "
                         "read as Windows-1251: %1. The program reads tables in UTF-8 or Windows-1251: "
                         "save the table in one of them")
                    : Tr("No column of the header names an input. Its bytes are not UTF-8: %1. The "
                         "program reads tables in UTF-8 or Windows-1251: save the table in one of "
                         "them"),
                {Quoted(reader_.Encoding() == TEncoding::Cp1251 ? Shown(line) : Utf8FromCp1251(Cp1251FromUtf8(line)))});
    }
    throw TCsvError{message};
}

void TRun::Note(const std::string& column, std::string_view raw, std::string_view what) {
    NoteProgramText(ProgramText(column), ProgramText(raw), what);
}

void TRun::NoteProgramText(const std::string& column, const std::string& text, std::string_view what) {
    if (!status_.empty()) status_ += "; ";
    status_ += column;
    status_ += text.empty() ? ": " : ": \xAB" + text + "\xBB \x97 ";  // «…» —
    status_ += Cp(what);
}

// A cell's number, checked: false with a status when it is none or when
// it is not greater than zero.
bool TRun::TakeNumber(std::size_t input, const std::string& column, std::string_view text) {
    double v = 0;
    switch (ReadNumber(text, Rules(), v, number_)) {
    case TCellKind::NotANumber: Note(column, text, StatusNotANumber); return false;
    case TCellKind::OutOfRange: Note(column, text, StatusOutOfRange); return false;
    case TCellKind::Number: break;
    }
    if (!(v > 0)) {
        Note(column, text, StatusNotPositive);
        return false;
    }
    calc_.SetInput(input, v);
    taken_ = v;
    return true;
}

bool TRun::TakeFields() {
    auto cell = [&](int c) -> std::string_view {
        return c >= 0 && static_cast<std::size_t>(c) < row_.size() ? Trimmed(row_[static_cast<std::size_t>(c)])
                                                                   : std::string_view();
    };
    bool numbers = true;
    // The grade first: it gives the two strengths that the row leaves empty.
    const TGrade* grade = nullptr;
    const std::string_view gradeText = cell(columns_.grade);
    if (!gradeText.empty()) {
        grade = GradeOfCell(gradeText);
        if (grade == nullptr) {
            Note(header_[static_cast<std::size_t>(columns_.grade)], gradeText,
                 std::string(StatusUnknownGrade) + " (" + StatusKnownGrades + KnownGrades() + ")");
            numbers = false;
        }
    }
    bool noYield = false, gradeMissing = false;
    auto strengthOf = [&](const TGrade& g, std::size_t i) {
        const double v = i == Yield ? g.yield : g.tensile;
        calc_.SetInput(i, v);
        noYield |= i == Yield && v == 0;
    };
    // Strengths typed beside a grade that has others: the typed ones count,
    // and the status says so.
    std::string differ;
    const TGrade* steel = !gradeText.empty() ? grade : setGrade_;
    for (std::size_t i = 0; i < InputCount; ++i) {
        const int column = columns_.input[i];
        const std::string_view text = cell(column);
        const bool strength = i == Yield || i == Tensile;
        if (!text.empty()) {
            const bool taken = TakeNumber(i, header_[static_cast<std::size_t>(column)], text);
            numbers &= taken;
            if (taken && strength && steel != nullptr && taken_ != (i == Yield ? steel->yield : steel->tensile))
                differ += std::string(differ.empty() ? "" : " и ") +
                          (i == Yield ? StatusYieldNamed : StatusTensileNamed) + " " + Shown(text) + " " +
                          StatusInsteadOf + " " + (i == Yield ? steel->row->yield : steel->row->tensile);
            continue;
        }
        // An empty cell: the row's grade, then the value for every row,
        // then the grade for every row.
        if (strength && !gradeText.empty()) {
            if (grade != nullptr) strengthOf(*grade, i);  // an unknown grade is noted
        } else if (settings_[i].given) {
            calc_.SetInput(i, settings_[i].value);
        } else if (strength && setGrade_ != nullptr) {
            strengthOf(*setGrade_, i);
        } else if (column >= 0) {
            Note(header_[static_cast<std::size_t>(column)], text, StatusEmpty);
            numbers = false;
        } else if (IsDesignData(i)) {
            // Only a strength can get here: the table has a grade column
            // and this row's grade is empty.
            gradeMissing = true;
            numbers = false;
        } else {
            calc_.SetInput(i, defaults_[i]);
        }
    }
    if (gradeMissing) Note(header_[static_cast<std::size_t>(columns_.grade)], {}, StatusEmpty);
    if (numbers && !differ.empty()) {
        const std::string what = std::string(StatusStrengthsTyped) + ": " + differ + "; " + StatusTypedCount;
        if (!gradeText.empty()) Note(header_[static_cast<std::size_t>(columns_.grade)], gradeText, what);
        else NoteProgramText("--set " + std::string(GradeColumn), setGradeText_, what);
    }
    if (numbers && noYield) {
        if (!gradeText.empty()) Note(header_[static_cast<std::size_t>(columns_.grade)], gradeText, StatusNoYield);
        else NoteProgramText("--set " + std::string(GradeColumn), setGradeText_, StatusNoYield);
    }
    return numbers;
}

void TRun::Row() {
    ++rows_;
    status_.clear();
    const bool empty = std::all_of(row_.begin(), row_.end(), [](const std::string& f) { return Trimmed(f).empty(); });
    if (empty) {
        // A row of empty cells, as spreadsheets write after a table, has
        // nothing to compute and is written back as it was.
        writer_.Row(row_, Forms(), status_, nullptr, false, reader_.Encoding());
        return;
    }
    if (reader_.Encoding() == TEncoding::Utf8 && !RowAscii()) NoteBytesNotUtf8();
    TBlockResult result;
    const bool computed = TakeFields();
    if (computed) {
        result = calc_.Run();
        if (result.Failed()) {
            if (!status_.empty()) status_ += "; ";
            status_ += std::to_string(result.computed + 1) + ": " + Cp(InputErrorText);
        }
    }
    if (!status_.empty()) ++rowsWithStatus_;
    if (note_) NoteRow(computed, result);
    writer_.Row(row_, Forms(), status_, computed ? &result : nullptr, mark_ == TDecimalMark::Comma, reader_.Encoding());
}

// A table shows its decimal mark in its numbers: «0,3» or «1 020,5» can
// only have a decimal comma, «0.3» or «1,020.5» only a decimal point (a ","
// table quotes the numbers that hold a comma). The first number that tells
// decides for the whole table. «1,020» and «1.020» tell nothing (1.02 or
// 1020) and are read only once another number has told. Until then the
// rows are held, so that every number is read and every result written
// with the same mark.
void TRun::LookForMark() {
    const bool utf8 = reader_.Encoding() != TEncoding::Cp1251;
    for (int column : columns_.input) {
        if (column < 0 || static_cast<std::size_t>(column) >= row_.size()) continue;
        const auto c = static_cast<std::size_t>(column);
        const std::string_view text = Trimmed(row_[c]);
        switch (MarkEvidence(text, utf8, number_)) {
        case TMarkEvidence::Comma: mark_ = TDecimalMark::Comma; return;
        case TMarkEvidence::Point: mark_ = TDecimalMark::Point; return;
        case TMarkEvidence::Ambiguous:
            if (ambiguous_.empty())
                ambiguous_ = Fmt(Tr("%1 (row %2, column %3)"),
                                 {Quoted(Shown(text)), std::to_string(rowsRead_ + 1), Quoted(Shown(header_[c]))});
            break;
        case TMarkEvidence::None: break;
        }
    }
}

// At the end of the table, or of what is held: without a number that tells
// the mark, «1,020» could be 1.02 or 1020.
void TRun::DecideMark(bool atEnd) {
    if (!ambiguous_.empty())
        throw TCsvError{Fmt(atEnd ? Tr("the table's numbers such as %1 read as a decimal mark or as digit groups "
                                       "(1.02 or 1020), and no number in the table tells which: run again with "
                                       "--decimal-comma or --decimal-point")
                                  : Tr("the table's numbers such as %1 read as a decimal mark or as digit groups "
                                       "(1.02 or 1020), and no number in its first rows tells which: run again "
                                       "with --decimal-comma or --decimal-point"),
                            {ambiguous_})};
    mark_ = UsualMark();
}

// Writes the held rows. The row being read (the one that told the mark, if
// any) stays the current row, to be written after them.
// A UTF-8 table with a few damaged bytes (a cell pasted from elsewhere,
// a file cut and joined) is still read as UTF-8; the cells that hold them
// get a status, the first place is named at the end.
void TRun::NoteBytesNotUtf8() {
    bool found = false;
    for (std::size_t c = 0; c < row_.size(); ++c) {
        if (IsUtf8(row_[c])) continue;
        const std::string column = c < header_.size() ? header_[c] : std::to_string(c + 1);
        Note(column, Trimmed(row_[c]), StatusNotUtf8);
        if (firstNotUtf8Line_ == 0) {
            firstNotUtf8Line_ = rowLine_;
            firstNotUtf8Column_ = c < header_.size() ? ShownHeader(header_[c]) : std::to_string(c + 1);
        }
        found = true;
    }
    rowsNotUtf8_ += found ? 1 : 0;
}

void TRun::StartNote() {
    std::array<bool, InputCount> inTable;
    TNoteInputs common;
    for (std::size_t i = 0; i < InputCount; ++i) {
        const bool strength = i == Yield || i == Tensile;
        inTable[i] = columns_.input[i] >= 0 || (strength && columns_.grade >= 0);
        common.values[i] = settings_[i].given                 ? settings_[i].value
                           : strength && setGrade_ != nullptr ? (i == Yield ? setGrade_->yield : setGrade_->tensile)
                                                              : defaults_[i];
    }
    if (setGrade_ != nullptr && !inTable[Yield] && !inTable[Tensile]) {
        common.grade = setGrade_->row->name;
        common.gradeHolds = !settings_[Yield].given && !settings_[Tensile].given;
    }
    for (std::size_t c = 0; c < header_.size() && nameColumn_ < 0; ++c) {
        const int column = static_cast<int>(c);
        if (column == columns_.grade || (columns_.results >= 0 && column >= columns_.results) ||
            std::find(columns_.input.begin(), columns_.input.end(), column) != columns_.input.end())
            continue;
        nameColumn_ = column;
    }
    note_->Start(inTable, columns_.grade >= 0, common, mark_ == TDecimalMark::Comma ? ',' : '.');
}

void TRun::NoteRow(bool computed, const TBlockResult& result) {
    if (rows_ > TNoteWriter::MaxRows)
        throw TCsvError{Fmt(Tr("the table has more than %1 rows, more than one calculation note can sensibly hold: "
                               "make notes of parts of the table, or run without --note"),
                            {std::to_string(TNoteWriter::MaxRows)})};
    if (!note_->Started()) StartNote();
    auto cell = [&](int c) {
        return c >= 0 && static_cast<std::size_t>(c) < row_.size() ? Shown(Trimmed(row_[static_cast<std::size_t>(c)]))
                                                                   : std::string();
    };
    const char mark = mark_ == TDecimalMark::Comma ? ',' : '.';
    const std::array<double, InputCount> inputs = calc_.InputValues();
    std::array<std::string, InputCount> shown;
    for (std::size_t i = 0; i < InputCount; ++i)
        shown[i] = computed ? NoteNumber(inputs[i], mark) : cell(columns_.input[i]);
    const std::string name = nameColumn_ >= 0 ? cell(nameColumn_) : std::to_string(rows_);
    note_->Row(name, shown, cell(columns_.grade), inputs, computed ? &result : nullptr, Utf8FromCp1251(status_));
}

void TRun::Release() {
    std::vector<std::string> current;
    current.swap(row_);
    const long line = rowLine_;
    const bool read = rowRead_;
    rowRead_ = false;
    for (std::size_t k = 0; k < held_.size(); ++k) {
        row_.swap(held_[k]);
        rowLine_ = heldLines_[k];
        Row();
    }
    rowLine_ = line;
    rowRead_ = read;
    held_.clear();
    heldLines_.clear();
    heldBytes_ = 0;
    row_.swap(current);
}

// A row with more fields than the header: in a "," table most often
// numbers written with a decimal comma and no quotes («0,3» is two fields).
void TRun::TooManyFields() const {
    const std::string where =
        Fmt(Tr("row %1 (line %2), column %3: more fields than the header names"),
            {std::to_string(rowsRead_ + 1), std::to_string(reader_.RecordLine()), std::to_string(header_.size() + 1)});
    const std::vector<char>& quoted = reader_.Quoted();
    auto digits = [](std::string_view f, bool sign) {
        f = Trimmed(f);
        if (sign && !f.empty() && (f[0] == '-' || f[0] == '+')) f.remove_prefix(1);
        return !f.empty() && f.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // A number with a decimal point in the row says that its commas are not
    // decimal commas.
    const bool points = std::any_of(row_.begin(), row_.end(), [&](const std::string& f) {
        double v = 0;
        std::string scratch;
        return f.find('.') != std::string::npos &&
               ReadNumber(Trimmed(f), {.decimalComma = false, .utf8 = true}, v, scratch) == TCellKind::Number;
    });
    if (delimiter_ == ',' && !points)
        for (std::size_t k = 0; k + 1 < row_.size(); ++k)
            if (quoted[k] == 0 && quoted[k + 1] == 0 && digits(row_[k], true) && digits(row_[k + 1], false))
                throw TCsvError{
                    where + "; " +
                    Fmt(Tr("the row seems to hold a number with a decimal comma and no quotes, such as %1, which a "
                           "\",\" table reads as two fields: save the table with \";\" as the delimiter, or with "
                           "quotes around such numbers"),
                        {Quoted(std::string(Trimmed(row_[k])) + "," + std::string(Trimmed(row_[k + 1])))})};
    throw TCsvError{where};
}

int TRun::Stop(const std::string& message) {
    // The rows before the failure are written, then the message; rows held
    // for the decimal mark are written when nothing in them leaves it open.
    if (!writer_.Failed()) {
        try {
            if (!held_.empty() && ambiguous_.empty()) {
                mark_ = UsualMark();
                Release();
            }
            writer_.Finish();
        } catch (const TIoError& e) {
            if (e.brokenPipe) return ExitBrokenPipe;
            err_ << "pipestrength-batch: " << e.message << "\n";
        }
    }
    err_ << "pipestrength-batch: " << message << "\n";
    return ExitStopped;
}

void TRun::SayInterrupted(std::size_t count) {
    const auto rows = static_cast<unsigned long>(count);
    err_ << "pipestrength-batch: "
         << (rows == 0 ? std::string(Tr("interrupted before any row"))
                       : Fmt(TrN("interrupted after %1 row; only whole rows are written",
                                 "interrupted after %1 rows; only whole rows are written", rows),
                             {std::to_string(rows)}))
         << "\n";
}

int TRun::SizeLimitReached(const std::string& message) {
    err_ << "pipestrength-batch: " << message << "\n";
    SayInterrupted(writer_.RowsWritten());
#ifdef SIGXFSZ
    return 128 + SIGXFSZ;
#else
    return ExitStopped;
#endif
}

int TRun::Execute() {
    try {
        Settings();
        Header();
        while (!Interrupted() && reader_.Next(row_, header_.size())) {
            // A row read while the signal came may be cut short: it is not
            // written.
            if (Interrupted()) break;
            ++rowsRead_;
            if (row_.size() > header_.size()) TooManyFields();
            if (mark_ == TDecimalMark::Detect) {
                LookForMark();
                if (mark_ == TDecimalMark::Detect) {
                    for (const std::string& f : row_) heldBytes_ += f.size() + 1;
                    held_.push_back(row_);
                    heldLines_.push_back(reader_.RecordLine());
                    if (heldBytes_ > MaxHeldBytes) {
                        DecideMark(false);
                        Release();
                    }
                    continue;
                }
                Release();
            }
            rowLine_ = reader_.RecordLine();
            rowRead_ = true;
            Row();
        }
        if (!Interrupted()) {
            if (mark_ == TDecimalMark::Detect) DecideMark(true);
            Release();
        }
        writer_.Finish();
        if (note_ && !Interrupted()) {
            if (!note_->Started()) StartNote();
            note_->Finish(rows_, rowsWithStatus_);
        }
    } catch (const TCsvError& e) {
        // A signal while the header was awaited is no empty input.
        if (!Interrupted()) return Stop(e.message);
    } catch (const TIoError& e) {
        // A reader of the output that went away ends the run quietly.
        if (writer_.Failed() && e.brokenPipe) return ExitBrokenPipe;
        // The file size limit ends the run as its signal does, with the
        // whole rows the file could take.
        if (e.sizeLimit) return SizeLimitReached(e.message);
        if (!Interrupted() || writer_.Failed()) return Stop(e.message);
    }
    if (Interrupted()) {
        try {
            writer_.Finish();
        } catch (const TIoError& e) {
            if (e.sizeLimit) return SizeLimitReached(e.message);
            return e.brokenPipe ? ExitBrokenPipe : Stop(e.message);
        }
        SayInterrupted(rows_);
        return 128 + *options_.interrupted;
    }
    if (rowsNotUtf8_ > 0)
        err_ << "pipestrength-batch: "
             << Fmt(TrN("%1 row holds bytes that are not UTF-8, the first on line %2, column %3; the table is read "
                        "as UTF-8, and the row's status shows them as \"?\"",
                        "%1 rows hold bytes that are not UTF-8, the first on line %2, column %3; the table is read "
                        "as UTF-8, and the rows' status shows them as \"?\"",
                        static_cast<unsigned long>(rowsNotUtf8_)),
                    {std::to_string(rowsNotUtf8_), std::to_string(firstNotUtf8Line_), Quoted(firstNotUtf8Column_)})
             << "\n";
    const auto rows = static_cast<unsigned long>(rows_);
    err_ << "pipestrength-batch: " << Fmt(TrN("%1 row, ", "%1 rows, ", rows), {std::to_string(rows)});
    if (rowsWithStatus_ == 0) err_ << Tr("none with a status") << "\n";
    else err_ << Fmt(Tr("%1 with a status"), {std::to_string(rowsWithStatus_)}) << "\n";
    return rowsWithStatus_ == 0 ? ExitAllComputed : ExitSomeStatus;
}

}  // namespace

int RunBatch(TByteSource& in, TByteSink& out, std::ostream& err, const TBatchOptions& options) {
    TRun run(in, out, err, options);
    return run.Execute();
}

}  // namespace elvix::batch
