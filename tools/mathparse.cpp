// mathparse: evaluates formulas from standard input, one per line, with one
// evaluator element set up as the program sets its own.
//
//   mathparse [--degrees] [--integer] [--arg N=VALUE]... [FILE]...

#include "version/Version.h"
#include "batch/Cells.h"
#include "batch/Io.h"
#include "batch/Messages.h"
#include "expr/elMathParse.h"
#include "schemas/FormulaBlock.h"
#include "schemas/Calculation.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace elvix;
using batch::Fmt;
using batch::Tr;

namespace {

// The help, in the user's language.
const char* Usage() {
    // Every help text goes through Tr, so it appears in the user's language.
    return Tr(
        "usage: mathparse [--degrees] [--integer] [--arg N=VALUE]... [FILE]...\n"
        "Evaluates one expression per line (UTF-8) of each FILE in turn, or of standard\n"
        "input when no FILE is named or for \"-\"; one result per line on standard output.\n"
        "  --degrees      angles in degrees instead of radians\n"
        "  --integer      integer results instead of real ones\n"
        "  --arg N=VALUE  argument N (1 to 15) answers the number VALUE (a decimal comma\n"
        "                 or point, digit groups as in a table's cell)\n"
        "  --version      print the version and exit\n"
        "  --strength-table  print the strength calculation's inputs (\"input N TEXT\":\n"
        "                 argument N and the window's initial text) and formulas\n"
        "                 (\"formula N NAME TEXT\": the argument N its result feeds, 0 for\n"
        "                 none, its column name and its text) and the steel grades\n"
        "                 (\"grade NAME YIELD TENSILE\"), for scripts, and exit\n"
        "Exit codes: 0 done (each error is a line of the output); 2 a bad option, a file\n"
        "that cannot be read, a line longer than 4 MiB, or a write error (a message says\n"
        "which).\n");
}

// An argument's value as given on the command line, read as the batch
// companion reads a cell: a decimal comma or point, digit groups. It goes
// to the evaluator as the shortest text that reads back as the same
// number. Returns the message that refuses it, or "" when it is taken.
std::string ArgumentValue(const std::string& number, const std::string& utf8, std::string& text) {
    // This is scratch space for the batch helpers; only their results are used here.
    std::string scratch;
    batch::TCellRules rules;
    // A comma counts as the decimal mark only when the evidence says so; an ambiguous mark, such
    // as one before exactly three digits, is refused instead of guessed.
    switch (batch::MarkEvidence(utf8, true, scratch)) {
    case batch::TMarkEvidence::Ambiguous:
        return Fmt(Tr("--arg %1=%2: a mark before three digits may be a decimal or a digit group; write the "
                      "number without digit groups"),
                   {number, utf8});
    case batch::TMarkEvidence::Comma: rules.decimalComma = true; break;
    default: break;
    }
    double value = 0;
    switch (batch::ReadNumber(utf8, rules, value, scratch)) {
    case batch::TCellKind::NotANumber: return Fmt(Tr("--arg %1=%2: not a number"), {number, utf8});
    case batch::TCellKind::OutOfRange: return Fmt(Tr("--arg %1=%2: beyond the range of a double"), {number, utf8});
    case batch::TCellKind::Number: break;
    }
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // double, so 1,5 goes to the evaluator as "1.5"; 32 bytes fit any double.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.assign(buffer, written.ptr);
    return {};
}

// A line longer than this is no formula; it is refused instead of held.
constexpr std::size_t MaxLineBytes = std::size_t{4} << 20;

// A data point that answers a fixed text.
class TextSource : public TElement {
public:
    explicit TextSource(std::string text) : text_(std::move(text)) {}
    // The index is ignored, so every read answers the same text.
    void Value(TData& value, std::uint16_t) { SetText(value, text_); }

private:
    std::string text_;
};

// Receives the evaluator's outputs.
class Sink : public TElement {
public:
    bool failed = false;
    TErrorClass errorClass = TErrorClass::None;
    // A successful line clears the flag that an earlier line's error left set.
    void Result(TData&, std::uint16_t) { failed = false; }
    // An IntValue of 0 on the error record is reported as a syntax error, and any other value as a
    // calculation error.
    void Error(TData& value, std::uint16_t) {
        failed = true;
        errorClass = value.IntValue == 0 ? TErrorClass::Syntax : TErrorClass::Calculation;
    }
};

// One line of the output: the result or where the error is.
std::string Evaluate(TELMathParse& parser, Sink& sink, const std::string& line, bool integer) {
    // The line is converted from UTF-8 to CP1251 before it reaches the evaluator, and it is set as
    // input 1.
    TData expression;
    SetText(expression, Cp1251FromUtf8(line));
    parser.SetExpression(expression, 1);
    TData event;
    // The result comes back in the same record, so its integer or real field is read depending on
    // the --integer mode.
    FireEvent(MakeLink<&TELMathParse::Calc>(0, &parser), event);
    if (sink.failed)
        return std::string(sink.errorClass == TErrorClass::Syntax ? "syntax" : "calculation") + " error at " +
               std::to_string(parser.ScanPosition());
    return integer ? IntToText(event.IntValue) : RealToText(event.RealValue);
}

// Prints the reason, then the whole help, on standard error, and gives exit code 2.
int UsageError(const std::string& why) {
    std::cerr << "mathparse: " << why << "\n" << Usage();
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    batch::InitMessages(argc > 0 ? argv[0] : nullptr);
    batch::UseConsoleText();
    batch::MarkRunning();
    const std::vector<std::string> commandLine = batch::CommandLine(argc, argv);
    const auto count = static_cast<int>(commandLine.size());
    bool degrees = false;
    bool integer = false;
    std::map<int, std::string> args;
    std::vector<std::string> files;
    bool onlyFiles = false;
    // Index 0 is the program name.
    for (int i = 1; i < count; ++i) {
        const std::string a = commandLine[static_cast<std::size_t>(i)];
        // After "--", or for "-", an empty argument or anything not starting with '-', the
        // argument is taken as a file name.
        if (onlyFiles || a == "-" || a.empty() || a[0] != '-') {
            files.push_back(a);
        } else if (a == "--") {
            onlyFiles = true;
        } else if (a == "--degrees") {
            degrees = true;
        } else if (a == "--integer") {
            integer = true;
        } else if (a == "--help" || a == "-h") {
            // --help, --strength-table and --version print and return at once, so any arguments
            // after them are never checked.
            std::cout << Usage();
            return 0;
        } else if (a == "--strength-table") {
            for (const TInputRow& row : Inputs) std::cout << "input " << row.argument << ' ' << row.initial << '\n';
            for (const TFormulaRow& row : Formulas)
                std::cout << "formula " << row.feeds << ' ' << row.column << ' ' << row.text << '\n';
            for (const TGradeRow& row : Grades)
                std::cout << "grade " << row.name << ' ' << row.yield << ' ' << row.tensile << '\n';
            return 0;
        } else if (a == "--version") {
            std::cout << "mathparse " << ProjectVersion << "\n";
            return 0;
        } else if (a == "--arg" || a.rfind("--arg=", 0) == 0) {
            std::string argument;
            if (a == "--arg") {
                // The bare --arg form takes the next argument as N=VALUE.
                if (i + 1 >= count) return UsageError(Tr("--arg needs N=VALUE"));
                argument = commandLine[static_cast<std::size_t>(++i)];
            } else {
                // Skips the six characters of "--arg=".
                argument = a.substr(6);
            }
            const auto eq = argument.find('=');
            const std::string number = argument.substr(0, eq);
            // Limiting N to one or two digits keeps std::stoi from overflowing; the range check
            // follows.
            if (eq == std::string::npos || number.empty() || number.size() > 2 ||
                number.find_first_not_of("0123456789") != std::string::npos)
                return UsageError(
                    Fmt(Tr("--arg needs N=VALUE with N from 1 to %1"), {std::to_string(EvaluatorArgCount)}));
            const int n = std::stoi(number);
            if (n < 1 || n > EvaluatorArgCount)
                return UsageError(Fmt(Tr("argument number out of range: %1"), {number}));
            std::string value;
            if (const std::string problem = ArgumentValue(number, argument.substr(eq + 1), value); !problem.empty())
                return UsageError(problem);
            // If an N is given twice, its last value wins.
            args[n] = value;
        } else {
            return UsageError(Fmt(Tr("unknown option %1"), {a}));
        }
    }

    // Dispatch must be on before the first fire, or nothing would reach the evaluator.
    EnableDispatch();
    TELMathParse parser;
    SetUpEvaluator(parser, integer ? TResultType::Integer : TResultType::Real,
                   degrees ? TAngleMode::Degrees : TAngleMode::Radians);

    // The map owns each source for the whole run, so the element pointers held in the argument
    // links stay valid.
    std::map<int, std::unique_ptr<TextSource>> sources;
    for (const auto& [n, text] : args) {
        sources[n] = std::make_unique<TextSource>(text);
        parser.Arg(n) = MakeLink<&TextSource::Value>(static_cast<std::uint16_t>(n), sources[n].get());
    }
    Sink sink;
    // Both outputs go to the one Sink, which Evaluate reads after each line.
    parser.OnResult = MakeLink<&Sink::Result>(0, &sink);
    parser.OnError = MakeLink<&Sink::Error>(0, &sink);

    batch::UseBinaryStandardStreams();
    batch::TFileSink out(stdout, Tr("standard output"));
    // On a terminal, each result is flushed as soon as it is written.
    const bool terminal = batch::IsTerminal(stdout);
    // With no file named, standard input is read.
    if (files.empty()) files.push_back("-");
    try {
        std::string line;
        for (const std::string& file : files) {
            const bool standard = file == "-";
            const std::string name = standard ? Tr("standard input") : file;
            // A named file is closed however its reading ends.
            const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
                standard ? nullptr : batch::OpenFile(file, "rb"), [](std::FILE* f) { return std::fclose(f); });
            // For standard input, the holder stays null, so stdin is never closed.
            std::FILE* in = standard ? stdin : opened.get();
            if (in == nullptr) throw batch::TIoError{Fmt(Tr("cannot read %1: %2"), {name, batch::ErrorText(errno)})};
            long number = 0;
            // c starts at 0 so that the first pass runs. Each pass reads one line, and number
            // counts lines from 1 for the messages.
            for (int c = 0; c != EOF;) {
                line.clear();
                ++number;
                while ((c = std::getc(in)) != EOF && c != '\n') {
                    // The check comes before the push, so a line of exactly 4194304 bytes is
                    // accepted and one more byte is refused.
                    if (line.size() == MaxLineBytes)
                        throw batch::TIoError{Fmt(Tr("%1, line %2: longer than %3 MiB, not a formula"),
                                                  {name, std::to_string(number), std::to_string(MaxLineBytes >> 20)})};
                    line.push_back(static_cast<char>(c));
                }
                // A read error is not the end of the input.
                if (c == EOF && std::ferror(in))
                    throw batch::TIoError{Fmt(Tr("cannot read %1: %2"), {name, batch::ErrorText(errno)})};
                // A last line without a newline is still evaluated; only an empty remainder at end
                // of input is skipped, while empty lines in the middle each produce an output
                // line.
                if (c == EOF && line.empty()) break;
                // A CRLF ending loses its CR here, so the formula is evaluated without it.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                out.Write(Evaluate(parser, sink, line, integer) + "\n");
                if (terminal) out.Flush();
            }
        }
        out.Flush();
    } catch (const batch::TIoError& e) {
        // Code 141 is the status a shell reports for a process ended by SIGPIPE.
        if (e.brokenPipe) return 141;  // the reader went away: quietly
        std::cerr << "mathparse: " << e.message << "\n";
        return 2;
    }
    return 0;
}
