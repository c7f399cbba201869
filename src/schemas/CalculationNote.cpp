/*
 * Writes the strength calculation up as RTF: a portrait note for one calculation, and a landscape
 * table note built piece by piece for many sections. Both share the same helpers: Open starts the
 * document and leaves its outer group open, TableRow lays out bordered rows, Written renders a
 * formula's %N arguments as symbols or values, and the five formulas come from the Formulas rows.
 * For the table note, Begin comes first, then one Row per section, then End, which closes the
 * group Open left open. FailureReason turns a note's failure explanation into plain text for the
 * batch status.
 */
#include "schemas/CalculationNote.h"

#include "version/Version.h"
#include "expr/Parser.h"
#include "values/Convert.h"
#include "values/Rtf.h"

#include <algorithm>
#include <cmath>

namespace elvix {

namespace {

// The note's own texts.
const char* const Title = "Расчет на прочность стального газопровода";
const char* const Code = "СНиП 2.04.12-86 «Расчет на прочность стальных трубопроводов»";
const char* const CodeLabel = "Нормы: ";
const char* const DateLabel = "Дата: ";
const char* const ProgramLabel = "Программа: ";
const char* const VersionLabel = ", версия ";
const char* const InputsHeading = "1. Исходные данные";
const char* const CommonHeading = "1. Исходные данные, общие для всех участков";
const char* const FormulasHeading = "2. Расчет";
const char* const ConclusionHeading = "3. Вывод";
const char* const SectionsHeading = "3. Участки";
const char* const ColumnCaption = "Наименование";
const char* const ColumnSymbol = "Обозначение";
const char* const ColumnValue = "Значение";
const char* const ColumnUnit = "Единица измерения";
const char* const ColumnSection = "Участок";
const char* const ColumnStatus = "Замечания";
const char* const StrengthsTyped = "прочности введены";
const char* const Where = "где ";
const char* const FromItem = " — по п. ";
const char* const NotComputed = "Не вычислено: ";
const char* const StoppedAt = "расчет остановлен в п. ";
const char* const ZeroDivisor = "деление на ноль: ";
const char* const OutOfRange = "результат вне допустимого диапазона чисел";
const char* const CheckInputs = "Проверьте правильность исходных данных.";
const char* const NoThickness = "Толщина стенки не определена: ";
const char* const FiguresNote =
    "Результаты приведены с 15 значащими цифрами, как их показывает программа; округление — по проекту.";
const char* const RowsLabel = "Участков: ";
const char* const WithStatusLabel = ", с замечаниями: ";
const char* const PerRow = "Значения по участкам — в таблице п. 3.";

// A4 with the margins of Russian project documents (30, 15, 20, 20 mm).
const char* const Portrait = "\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134";
// The same margins with the page turned: the 30 mm binding edge moves to the top.
const char* const Landscape = "\\landscape\\paperw16838\\paperh11906\\margl1134\\margr850\\margt1701\\margb850";
// Usable text width in twips: 11906 − 1701 − 850 = 9355, which InputWidths fill exactly; the
// landscape width is 16838 − 1134 − 850 = 14854.
constexpr int PortraitWidth = 11906 - 1701 - 850;
constexpr int LandscapeWidth = 16838 - 1134 - 850;

void Text(std::string& rtf, std::string_view utf8) { AppendRtfText(rtf, utf8); }

// Drops trailing blanks only, so the trailing blanks of the stored result names do not reach the
// note.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// A symbol of the calculation table: "R_un" is R with "un" below.
void Symbol(std::string& rtf, std::string_view symbol) {
    // Without '_' find gives npos and substr takes the whole symbol, so "p" is written plain with
    // no subscript group.
    const std::size_t under = symbol.find('_');
    Text(rtf, symbol.substr(0, under));
    if (under == std::string_view::npos) return;
    rtf += "{\\sub ";
    Text(rtf, symbol.substr(under + 1));
    rtf += '}';
}

// A unit as printed: «мм2» is «мм²».
std::string PrintedUnit(std::string_view unit) {
    std::string out(unit);
    // Only the first occurrence is replaced; 5 is the byte length of «мм2» in UTF-8 (two two-byte
    // letters and a digit), so «Н/мм2» becomes «Н/мм²».
    if (const std::size_t at = out.find("мм2"); at != std::string::npos) out.replace(at, 5, "мм²");
    return out;
}

void Unit(std::string& rtf, std::string_view unit) {
    if (unit.empty()) return;
    rtf += ' ';
    Text(rtf, PrintedUnit(unit));
}

// `format` is appended as raw RTF control words before the blank that ends them, so it must hold
// control words only, not text.
void Paragraph(std::string& rtf, std::string_view utf8, const char* format = "") {
    rtf += "{\\pard\\sa120";
    rtf += format;
    rtf += ' ';
    Text(rtf, utf8);
    rtf += "\\par}\n";
}

void Heading(std::string& rtf, std::string_view utf8) {
    rtf += "{\\pard\\keepn\\sb240\\sa120\\b ";
    Text(rtf, utf8);
    rtf += "\\par}\n";
}

// The document's opening: fonts with Cyrillic, Unicode escapes with one
// fallback character, the page, the title block.
void Open(std::string& rtf, const TNoteStyle& style, const char* page) {
    // The outer group opened here stays open; CalculationNote and TTableNote::End each append its
    // closing brace.
    rtf += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n";
    rtf += "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\n";
    rtf += "{\\info{\\title ";
    Text(rtf, Title);
    rtf += "}}\n";
    // `page` is Portrait or Landscape and sets the paper size and margins for the whole document.
    rtf += page;
    rtf += "\\f0\\fs24\n";
    rtf += "{\\pard\\qc\\sa120\\b\\fs28 ";
    Text(rtf, Title);
    rtf += "\\par}\n";
    Paragraph(rtf, std::string(CodeLabel) + Code);
    Paragraph(rtf, std::string(DateLabel) + style.date);
    Paragraph(rtf, std::string(ProgramLabel) + WindowTitle + VersionLabel + ProjectVersion);
}

// A table row: its cells' widths (twips) and their RTF contents; the
// header row is bold and repeats on every page.
void TableRow(std::string& rtf, const std::vector<int>& widths, const std::vector<std::string>& cells,
              bool header = false) {
    // Cell edges are cumulative: widths {3900, 1600, 2200, 1655} become \cellx3900, 5500, 7700 and
    // 9355.
    rtf += "\\trowd\\trgaph85\\trleft0";
    if (header) rtf += "\\trhdr";
    int right = 0;
    for (const int w : widths) {
        right += w;
        rtf += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        rtf += "\\cellx" + std::to_string(right);
    }
    rtf += '\n';
    for (const std::string& cell : cells) {
        rtf += "\\pard\\intbl";
        // Header cells are centred, and \b0 ends their bold before each cell closes.
        rtf += header ? "\\qc\\b " : " ";
        rtf += cell;
        rtf += header ? "\\b0\\cell\n" : "\\cell\n";
    }
    rtf += "\\row\n";
}

std::string RtfOf(std::string_view utf8) {
    std::string out;
    Text(out, utf8);
    return out;
}

std::string RtfSymbol(std::string_view symbol) {
    std::string out;
    Symbol(out, symbol);
    return out;
}

// What an argument %N of the formulas stands for: an input, or a result
// that an earlier formula stored.
struct TArgument {
    // -1 means the argument is not an input, or not a stored result; ArgumentOf keeps the last
    // match of each.
    int input = -1;
    int result = -1;
};

TArgument ArgumentOf(int n) {
    TArgument a;
    for (std::size_t i = 0; i < InputCount; ++i)
        if (Inputs[i].argument == n) a.input = static_cast<int>(i);
    for (std::size_t k = 0; k < ResultCount; ++k)
        if (Formulas[k].feeds == n) a.result = static_cast<int>(k);
    return a;
}

// An input's symbol wins over a result's; an argument that answers nothing, such as %15, shows as
// "?".
const char* SymbolOf(int n) {
    const TArgument a = ArgumentOf(n);
    if (a.input >= 0) return Inputs[static_cast<std::size_t>(a.input)].symbol;
    if (a.result >= 0) return Formulas[static_cast<std::size_t>(a.result)].symbol;
    return "?";
}

// A formula's text written out: each %N by what `argument` makes of it, the
// operators with blanks around them («·» for "*», «−» for "-").
template <class TArgumentText>
std::string Written(std::string_view formula, TArgumentText argument) {
    std::string out;
    for (std::size_t i = 0; i < formula.size();) {
        const char c = formula[i];
        if (c == '%') {
            int n = 0;
            // Reads every digit after %, so "%10" is argument 10 and not %1 followed by a 0.
            for (++i; i < formula.size() && formula[i] >= '0' && formula[i] <= '9'; ++i)
                n = n * 10 + (formula[i] - '0');
            out += argument(n);
            continue;
        }
        ++i;
        // Operators get blanks around them; parentheses, digits and anything else go through the
        // RTF text escaping one byte at a time, which suits the ASCII formula texts.
        if (c == '*') out += " \\u183? ";
        else if (c == '/') out += " / ";
        else if (c == '+') out += " + ";
        else if (c == '-') out += " \\u8722? ";
        else out += RtfOf(std::string_view(&c, 1));
    }
    return out;
}

// The arguments %1 … %14 of a calculation: the inputs, and the stored
// results of the formulas computed before.
std::array<double, ArgumentCount> Arguments(const std::array<double, InputCount>& inputs, const TBlockResult& result) {
    std::array<double, ArgumentCount> args{};
    // Argument %N lands in slot N−1; slots of results not yet computed stay 0.
    for (std::size_t i = 0; i < InputCount; ++i) args[static_cast<std::size_t>(Inputs[i].argument - 1)] = inputs[i];
    // Only results with an index below result.computed are copied, so %6 (Ru) and %10 (Ry) are
    // filled only once their formulas have been computed.
    for (std::size_t k = 0; k < result.computed && k < ResultCount; ++k)
        if (Formulas[k].feeds != 0) args[static_cast<std::size_t>(Formulas[k].feeds - 1)] = result.values[k];
    return args;
}

// A piece of a formula computed with the calculation's own evaluator;
// false when it fails too.
bool Evaluate(std::string_view text, const std::array<double, ArgumentCount>& args, double& value) {
    // Compiles and runs the text the way the calculation does, with the same argument counts; a
    // throw or a non-finite value counts as failure.
    TCalcState state;
    state.SetArgCount(EvaluatorArgCount);
    state.SetExpressionText(text);
    const TProgram program = Compile(state, ArgumentCount);
    for (std::size_t i = 0; i < ArgumentCount; ++i) state.cacheValues[i] = args[i];
    try {
        value = Run(program, state);
        return std::isfinite(value);
    } catch (...) {
        return false;
    }
}

// The divisor of a formula "A/(B)": the text after its one "/" outside
// parentheses, without the parentheses around all of it ("B"), or ""
// when it has none.
std::string_view Divisor(std::string_view formula) {
    int depth = 0;
    std::string_view divisor;
    // Stops at the first '/' outside parentheses; a formula whose only '/' sits inside parentheses
    // gives an empty divisor.
    for (std::size_t i = 0; i < formula.size() && divisor.empty(); ++i) {
        if (formula[i] == '(') ++depth;
        else if (formula[i] == ')') --depth;
        else if (formula[i] == '/' && depth == 0) divisor = formula.substr(i + 1);
    }
    // Trace: "%1/(%2*%3)" yields "(%2*%3)", which the check below strips to "%2*%3"; the thickness
    // formula yields "%12*(%10+%11*%13)".
    if (divisor.size() < 2 || divisor.front() != '(' || divisor.back() != ')') return divisor;
    depth = 0;
    // The last character is left out, so depth returning to 0 before it means the first '(' closes
    // early.
    for (std::size_t i = 0; i + 1 < divisor.size(); ++i) {
        depth += divisor[i] == '(' ? 1 : divisor[i] == ')' ? -1 : 0;
        if (depth == 0) return divisor;  // "(a)*(b)": not one group
    }
    return divisor.substr(1, divisor.size() - 2);
}

// A formula's failure in RTF: a zero divisor with its symbols, or a number
// out of range.
std::string ReasonRtf(const std::array<double, InputCount>& inputs, const TBlockResult& result) {
    // Both callers pass only failed results, where computed is the index of the failing formula.
    const std::size_t k = result.computed;
    const std::string_view divisor = Divisor(Formulas[k].text);
    double value = 0;
    // Only a divisor that evaluates to exactly 0 is reported as division by zero, written in
    // symbols, such as «k_1 · γ_m = 0» for Ru; a divisor that cannot be evaluated, or a formula
    // without one, falls back to the out-of-range text.
    if (!divisor.empty() && Evaluate(divisor, Arguments(inputs, result), value) && value == 0)
        return RtfOf(ZeroDivisor) + Written(divisor, [](int n) { return RtfSymbol(SymbolOf(n)); }) + " = 0";
    return RtfOf(OutOfRange);
}

// Plain text out of the note's RTF pieces (for the batch companion's
// status): the escapes back to UTF-8, the subscripts run on.
std::string PlainOf(std::string_view rtf) {
    std::string out;
    for (std::size_t i = 0; i < rtf.size();) {
        if (rtf.compare(i, 2, "\\u") == 0) {
            std::size_t j = i + 2;
            long n = 0;
            bool negative = j < rtf.size() && rtf[j] == '-';
            if (negative) ++j;
            for (; j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9'; ++j) n = n * 10 + (rtf[j] - '0');
            auto code = static_cast<char32_t>(static_cast<unsigned short>(negative ? -n : n));
            // UTF-8 of a character of the basic plane.
            if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
            } else {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            }
            out += static_cast<char>(0x80 | (code & 0x3F));
            i = j + 1;  // the fallback "?"
        } else if (rtf.compare(i, 5, "{\\sub") == 0) {
            // "{\sub " is six characters including its blank; the closing brace is dropped by the
            // next branch, so "R{\sub un}" becomes "Run".
            i += 6;
        } else if (rtf[i] == '}' || rtf[i] == '{') {
            ++i;
        } else if (rtf[i] == '\\' && i + 1 < rtf.size()) {
            // Any other escape keeps only the character after the backslash.
            out += rtf[i + 1];
            i += 2;
        } else {
            out += rtf[i++];
        }
    }
    return out;
}

std::string ValueText(double value, char mark) {
    std::string text = NoteNumber(value, mark);
    // Negative values are parenthesized so that they read correctly inside a formula: −2.5 with
    // ',' gives «(−2,5)».
    if (value < 0) text = "(" + text + ")";
    return RtfOf(text);
}

// One formula of the calculation: its result's caption, then «R = formula
// in symbols = formula with the values = result unit», the earlier results
// it reads named, or why it was not computed.
void FormulaItem(std::string& rtf, std::size_t k, const std::array<double, InputCount>& inputs,
                 const TBlockResult& result, char mark) {
    const TFormulaRow& f = Formulas[k];
    // Items are numbered 2.1 to 2.5 under the calculation heading, matching the «п. 2.N»
    // references written below.
    const std::string item = "2." + std::to_string(k + 1) + ". ";
    rtf += "{\\pard\\keepn\\sb120\\sa60 ";
    Text(rtf, item + Trimmed(ResultCaptionText(static_cast<TResult>(k))));
    rtf += "\\par}\n{\\pard\\li567\\sa60 ";
    Symbol(rtf, f.symbol);
    rtf += " = " + Written(f.text, [](int n) { return RtfSymbol(SymbolOf(n)); });
    const std::array<double, ArgumentCount> args = Arguments(inputs, result);
    // The line with values is shown for every computed formula and for the failing one, so the
    // reader sees the numbers that broke it.
    if (k <= result.computed && k < ResultCount)
        rtf += " = " + Written(f.text, [&](int n) { return ValueText(args[static_cast<std::size_t>(n - 1)], mark); });
    // Only formulas below result.computed have a value of their own.
    if (k < result.computed) {
        rtf += " = ";
        Text(rtf, NoteNumber(result.values[k], mark));
        Unit(rtf, f.unit);
    }
    rtf += "\\par}\n";
    // The results of earlier formulas that this one reads.
    std::string earlier;
    for (std::size_t j = 0; j < k; ++j) {
        if (Formulas[j].feeds == 0) continue;
        const std::string argument = "%" + std::to_string(Formulas[j].feeds);
        const std::string_view text = f.text;
        bool reads = false;
        // Looks for %N not followed by a digit, so "%1" would not match inside "%10"; the
        // criterion formula reads %6 and %10, so it names both R_u and R_y.
        for (std::size_t at = text.find(argument); at != std::string_view::npos && !reads;
             at = text.find(argument, at + 1))
            reads = at + argument.size() == text.size() || text[at + argument.size()] < '0' ||
                    text[at + argument.size()] > '9';
        if (!reads) continue;
        earlier += earlier.empty() ? RtfOf(Where) : "; ";
        earlier += RtfSymbol(Formulas[j].symbol) + " \\u8212? ";
        Text(earlier, Trimmed(ResultCaptionText(static_cast<TResult>(j))));
        earlier += RtfOf(FromItem + std::string("2.") + std::to_string(j + 1));
    }
    if (!earlier.empty()) rtf += "{\\pard\\li567\\sa60 " + earlier + "\\par}\n";
    // The failing formula gets its bold reason; each later one only points back to the item where
    // the calculation stopped.
    if (k == result.computed && result.Failed())
        rtf += "{\\pard\\li567\\sa60\\b " + RtfOf(NotComputed) + ReasonRtf(inputs, result) + "\\par}\n";
    else if (k > result.computed)
        rtf += "{\\pard\\li567\\sa60 " +
               RtfOf(NotComputed + std::string(StoppedAt) + "2." + std::to_string(result.computed + 1)) + "\\par}\n";
}

// The rows of the input table for the inputs `listed`, the grade after the
// diameter as the window shows it.
void InputRows(std::string& rtf, const std::vector<int>& widths, const TNoteInputs& in,
               const std::array<bool, InputCount>& listed, char mark) {
    TableRow(rtf, widths, {RtfOf(ColumnCaption), RtfOf(ColumnSymbol), RtfOf(ColumnValue), RtfOf(ColumnUnit)}, true);
    for (std::size_t i = 0; i < InputCount; ++i) {
        if (listed[i])
            TableRow(rtf, widths,
                     {RtfOf(Trimmed(Inputs[i].caption)), RtfSymbol(Inputs[i].symbol),
                      RtfOf(NoteNumber(in.values[i], mark)), RtfOf(PrintedUnit(Inputs[i].unit))});
        // The grade row follows the diameter and needs a grade and both strengths listed;
        // gradeHolds chooses between the grade's name and the remark that the strengths were typed
        // in.
        if (i == Diameter && !in.grade.empty() && listed[Yield] && listed[Tensile])
            TableRow(rtf, widths,
                     {RtfOf(GradeCaption), "\\u8212?", RtfOf(in.gradeHolds ? in.grade : StrengthsTyped), ""});
    }
}

// Sums to 9355, the portrait text width.
const std::vector<int> InputWidths = {3900, 1600, 2200, 1655};

// The sections' table across a landscape page: the name, the numbers in
// equal columns, the remarks.
std::vector<int> SectionWidths(std::size_t columns) {
    const int name = 1900, remarks = 2600;
    // Every column except the name and the remarks gets an equal share; both callers pass at least
    // the five result columns, so numbers is never zero. With three inputs in the table: 10
    // columns, (14854 − 1900 − 2600) / 8 = 1294 twips each.
    const std::size_t numbers = columns - 2;
    std::vector<int> widths{name};
    widths.insert(widths.end(), numbers, (LandscapeWidth - name - remarks) / static_cast<int>(numbers));
    widths.push_back(remarks);
    return widths;
}

}  // namespace

namespace {

std::string LocalDate(std::time_t when, const char* format) {
    std::tm local{};
#ifdef _WIN32
    // The two platforms' reentrant local-time calls take their arguments in opposite order.
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    // 16 bytes hold both formats used here, ten characters each plus the terminator.
    char text[16];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

std::string NoteDate(std::time_t when) { return LocalDate(when, "%d.%m.%Y"); }

std::string NoteFileDate(std::time_t when) { return LocalDate(when, "%Y-%m-%d"); }

// Every '.' becomes the chosen decimal mark and a leading '-' becomes the typographic minus, so a
// text such as "-0.5" with ',' prints as «−0,5».
std::string NoteNumber(double value, char decimalMark) {
    std::string text = RealToText(value);
    std::replace(text.begin(), text.end(), '.', decimalMark);
    if (!text.empty() && text[0] == '-') text.replace(0, 1, "−");
    return text;
}

std::string FailureReason(const std::array<double, InputCount>& inputs, const TBlockResult& result) {
    // Empty when nothing failed; otherwise the item number, the plain symbol and the reason, such
    // as «2.1 (Ru): деление на ноль: …».
    if (!result.Failed()) return {};
    return "2." + std::to_string(result.computed + 1) + " (" + PlainOf(RtfSymbol(Formulas[result.computed].symbol)) +
           "): " + PlainOf(ReasonRtf(inputs, result));
}

std::string CalculationNote(const TNoteInputs& in, const TNoteStyle& style) {
    TCompiledBlock block;
    // All twelve inputs are set and the block runs once; every part of the note reads this one
    // result.
    for (std::size_t i = 0; i < InputCount; ++i) block.SetInput(i, in.values[i]);
    const TBlockResult result = block.Run();

    std::string rtf;
    Open(rtf, style, Portrait);
    Heading(rtf, InputsHeading);
    // The single note lists every input in its one table.
    std::array<bool, InputCount> all;
    all.fill(true);
    InputRows(rtf, InputWidths, in, all, style.decimalMark);
    Heading(rtf, FormulasHeading);
    for (std::size_t k = 0; k < ResultCount; ++k) FormulaItem(rtf, k, in.values, result, style.decimalMark);
    Paragraph(rtf, FiguresNote, "\\sb120\\i");
    Heading(rtf, ConclusionHeading);
    const TFormulaRow& t = Formulas[ResultThickness];
    // The conclusion quotes the thickness only when no formula failed; otherwise it names the item
    // where the run stopped.
    if (!result.Failed()) {
        rtf += "{\\pard\\sa120 ";
        Text(rtf, Trimmed(ResultCaptionText(ResultThickness)) + " ");
        Symbol(rtf, t.symbol);
        rtf += " = ";
        Text(rtf, NoteNumber(result.values[ResultThickness], style.decimalMark));
        Unit(rtf, t.unit);
        rtf += ".\\par}\n";
    } else {
        rtf += "{\\pard\\sa120\\b " +
               RtfOf(NoThickness + std::string(StoppedAt) + "2." + std::to_string(result.computed + 1) + ". " +
                     CheckInputs) +
               "\\par}\n";
    }
    rtf += "}\n";
    return rtf;
}

TTableNote::TTableNote(const TNoteStyle& style, const std::array<bool, InputCount>& inTable, bool gradeInTable,
                       const TNoteInputs& common)
    : style_(style), inTable_(inTable), gradeInTable_(gradeInTable), common_(common) {}

std::string TTableNote::Begin() const {
    std::string rtf;
    Open(rtf, style_, Landscape);
    Heading(rtf, CommonHeading);
    std::array<bool, InputCount> listed;
    // Inputs that vary per section go into the sections' table; the rest are common and printed
    // once here.
    for (std::size_t i = 0; i < InputCount; ++i) listed[i] = !inTable_[i];
    if (std::count(listed.begin(), listed.end(), true) > 0) {
        TNoteInputs common = common_;
        // A grade cannot be common when either strength varies, so its row is dropped.
        if (inTable_[Yield] || inTable_[Tensile]) common.grade.clear();
        // Scales the portrait widths in percent: 14854 · 100 / 9355 = 158, so 3900 becomes 6162;
        // the integer scale leaves the table slightly narrower than the page.
        const int scale = LandscapeWidth * 100 / PortraitWidth;
        std::vector<int> widths;
        for (const int w : InputWidths) widths.push_back(w * scale / 100);
        InputRows(rtf, widths, common, listed, style_.decimalMark);
    }
    Paragraph(rtf, PerRow);
    Heading(rtf, FormulasHeading);
    for (std::size_t k = 0; k < ResultCount; ++k) {
        const TFormulaRow& f = Formulas[k];
        rtf += "{\\pard\\keepn\\sb120\\sa60 ";
        Text(rtf, "2." + std::to_string(k + 1) + ". " + Trimmed(ResultCaptionText(static_cast<TResult>(k))));
        rtf += "\\par}\n{\\pard\\li567\\sa60 ";
        Symbol(rtf, f.symbol);
        rtf += " = " + Written(f.text, [](int n) { return RtfSymbol(SymbolOf(n)); });
        // Only symbols are shown here, no values, so the unit follows after a comma.
        if (f.unit[0] != '\0') rtf += ",";
        Unit(rtf, f.unit);
        rtf += "\\par}\n";
    }
    Paragraph(rtf, FiguresNote, "\\sb120\\i");
    Heading(rtf, SectionsHeading);
    // The table's head: the section, the inputs from the table, the
    // results, the remarks.
    std::vector<std::string> head{RtfOf(ColumnSection)};
    for (std::size_t i = 0; i < InputCount; ++i) {
        // The grade column goes just before the yield column, and Row puts it at the same place,
        // keeping head and cells aligned.
        if (i == Yield && gradeInTable_) head.push_back(RtfOf(GradeCaption));
        if (!inTable_[i]) continue;
        std::string cell = RtfSymbol(Inputs[i].symbol);
        if (Inputs[i].unit[0] != '\0') cell += ", " + RtfOf(PrintedUnit(Inputs[i].unit));
        head.push_back(cell);
    }
    for (const TFormulaRow& f : Formulas) {
        std::string cell = RtfSymbol(f.symbol);
        if (f.unit[0] != '\0') cell += ", " + RtfOf(PrintedUnit(f.unit));
        head.push_back(cell);
    }
    head.push_back(RtfOf(ColumnStatus));
    // A smaller font for the wide table; End returns to the 12 pt body size with \fs24.
    rtf += "\\fs20\n";
    TableRow(rtf, SectionWidths(head.size()), head, true);
    return rtf;
}

std::string TTableNote::Row(std::string_view name, const std::array<std::string, InputCount>& shown,
                            std::string_view grade, const TBlockResult* result, std::string_view status) const {
    std::vector<std::string> cells{RtfOf(name)};
    for (std::size_t i = 0; i < InputCount; ++i) {
        if (i == Yield && gradeInTable_) cells.push_back(RtfOf(grade));
        if (inTable_[i]) cells.push_back(RtfOf(shown[i]));
    }
    // Results the block did not reach leave empty cells, as do all five when result is null.
    for (std::size_t k = 0; k < ResultCount; ++k)
        cells.push_back(result != nullptr && k < result->computed
                            ? RtfOf(NoteNumber(result->values[k], style_.decimalMark))
                            : std::string());
    cells.push_back(RtfOf(status));
    std::string rtf;
    TableRow(rtf, SectionWidths(cells.size()), cells);
    return rtf;
}

std::string TTableNote::End(long rows, long rowsWithStatus) const {
    // Restores the body font size that Begin reduced for the table; the closing brace below ends
    // the group Open started.
    std::string rtf = "\\fs24\n";
    Paragraph(rtf, RowsLabel + std::to_string(rows) + WithStatusLabel + std::to_string(rowsWithStatus) + ".",
              "\\sb120");
    rtf += "}\n";
    return rtf;
}

}  // namespace elvix
