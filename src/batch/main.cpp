// pipestrength-batch [OPTIONS] [FILE]: the strength calculation for every
// row of a CSV table, written to standard output with the five results.
#include "version/Version.h"
#include "batch/Batch.h"
#include "batch/Messages.h"
#include "batch/NoteWriter.h"
#include "batch/OutputFile.h"
#include "schemas/Calculation.h"

#include <cerrno>
#include <csignal>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace elvix::batch;

namespace {

// The column list and the grades come from the tables the program itself
// reads, so the help cannot drift from them.
std::string Usage() {
    std::string columns = " ", grades;
    std::size_t width = 2;
    for (const elvix::TInputRow& row : elvix::Inputs) {
        std::string item = row.column;
        // The column list is wrapped to lines of at most 80 characters: `columns` starts with one
        // blank and each item adds a blank before it, so `width` starts at 2 to count the two
        // leading blanks of every line.
        const std::string_view unit = row.unitAliases;  // the first Latin spelling
        if (!unit.empty()) item += " (" + std::string(unit.substr(0, unit.find('|'))) + ")";
        // The last input gets no comma; it is told apart by address, which works because the loop
        // binds by reference into `elvix::Inputs`.
        item += &row == &elvix::Inputs.back() ? "" : ",";
        // A worked wrap: at width 75, an item of 6 characters needs 75 + 6 + 1 = 82 > 80, so a new
        // line begins and the width becomes 2 + 7 = 9 after it.
        if (width + item.size() + 1 > 80) {
            columns += "\n ";
            width = 2;
        }
        columns += " " + item;
        width += item.size() + 1;
    }
    for (const elvix::TGradeRow& grade : elvix::Grades) grades += std::string(grades.empty() ? "" : ", ") + grade.name;
    std::string results;
    // Each result column is followed by ", ", so "%1status" in the text reads as the result names,
    // then "status".
    for (const elvix::TFormulaRow& row : elvix::Formulas) results += std::string(row.column) + ", ";
    // Fmt fills %1 with the result columns, %2 with the wrapped input columns and %3 with the
    // grades; the text is translated as a whole before the values go in.
    return Fmt(Tr("usage: pipestrength-batch [OPTIONS] [FILE]\n"
                  "Reads a CSV table from FILE (or standard input, also for \"-\") and writes it to\n"
                  "standard output with the columns %1status added.\n"
                  "\n"
                  "Input columns, by name or by the window's caption, in any letter case, with the\n"
                  "unit after the name if you like (\"Расчетное давление, МПа\", \"diameter (mm)\"):\n"
                  "%2\n"
                  "Pressure, diameter and the steel (yield and tensile, or a column grade: %3)\n"
                  "must come from the table or from --set; a coefficient left out takes the\n"
                  "window's initial value (named on standard error). A grade fills yield and\n"
                  "tensile where the row leaves them empty. A column that is none of these names\n"
                  "passes through, unless it looks like an input (a unit such as MPa or mm, a word\n"
                  "of a caption, a short name such as P or Du): then the run stops and says so.\n"
                  "A row whose fields are not all numbers greater than zero gets no results and\n"
                  "says why in status. A table that already has the result columns (a rerun on\n"
                  "this program's output) gets them computed anew in place.\n"
                  "\n"
                  "The file is read as a spreadsheet writes it: \",\", \";\" or tab between fields\n"
                  "(found from the header line), UTF-8 or Windows-1251 (found from the text). The\n"
                  "header is the first line that names an input; a title, empty rows and Excel's\n"
                  "\"sep=;\" above it are copied as they are. The table's numbers tell its decimal\n"
                  "mark: \"0,45\" a comma, \"0.45\" a point; the other mark then separates digit\n"
                  "groups (\"1,020.5\", \"1.020,5\"), and \"1,020\" or \"1.020\" (1.02 or 1020?) is\n"
                  "read only once another number has told. Digit groups with blanks (\"1 020\")\n"
                  "and percents (\"55%\" is 0.55) are read as meant. The output is written the\n"
                  "same way.\n"
                  "\n"
                  "Options:\n"
                  "  --set NAME=VALUE     the input NAME (a column name or caption) is VALUE for every\n"
                  "                       row whose table has no such column or leaves the cell empty\n"
                  "                       (e.g. --set pressure=0,3 or --set grade=20); repeatable\n"
                  "  --column NAME=HEADER the column HEADER gives the input NAME; repeatable\n"
                  "  --pass HEADER        the column HEADER passes through unread; repeatable\n"
                  "  -o, --output FILE    write to FILE (through a temporary file that replaces FILE\n"
                  "                       only when the run ends with 0 or 1; a link's target is\n"
                  "                       replaced); FILE may not be the input; \"-\" is standard output\n"
                  "  --note FILE.rtf      also write the calculation note of the table to FILE.rtf\n"
                  "                       (a document for Word, LibreOffice Writer or WordPad; at\n"
                  "                       most 1000 rows), put in place as -o is\n"
                  "  --delimiter D        the field delimiter: \",\", \";\" or \"tab\"\n"
                  "  --encoding E         utf-8 or cp1251 (also windows-1251)\n"
                  "  --decimal-comma      numbers have a decimal comma (and \".\" between digit\n"
                  "                       groups), whatever they show; results are written so\n"
                  "  --decimal-point      numbers have a decimal point (and \",\" between digit\n"
                  "                       groups), whatever they show; results are written so\n"
                  "  --version            print the version and exit\n"
                  "  --help               print this help and exit\n"
                  "\n"
                  "Exit codes: 0 every row computed; 1 every row written, some with a status;\n"
                  "2 stopped: malformed table, a read or write error, or a file that changed\n"
                  "while it was read (a message says which); 129, 130, 131, 143 and 153\n"
                  "interrupted by SIGHUP, SIGINT (Ctrl+C), SIGQUIT, SIGTERM or SIGXFSZ (the file\n"
                  "size limit): the rows before are written whole (with -o, FILE is left as it\n"
                  "was).\n"
                  "\n"
                  "Example, a table saved by a Russian spreadsheet (\"CSV (разделители - точка с\n"
                  "запятой)\", Windows-1251):\n"
                  "  Участок;Расчетное давление, МПа;Внутренний диаметр трубопровода, мм;Марка стали\n"
                  "  А-1;0,3;325;20\n"
                  "  pipestrength-batch участки.csv -o участки-расчет.csv\n"),
               {results, columns, grades});
}

int UsageError(const std::string& why) {
    // A usage error prints the reason and then the whole help to standard error, and ends with the
    // same code as a stopped run.
    std::cerr << "pipestrength-batch: " << why << "\n" << Usage();
    return ExitStopped;
}

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value) {
    // Only a whole option name matches: "--set=x" and "--set x" do, while "--setx" fails the size
    // check below and falls through to "unknown option".
    const std::string& a = args[i];
    if (a.compare(0, name.size(), name) != 0) return false;
    if (a.size() > name.size() && a[name.size()] == '=') {
        value = a.substr(name.size() + 1);
        return true;
    }
    if (a.size() != name.size()) return false;
    // With no argument after the name, the value is empty and `i` is not advanced; each caller
    // rejects an empty value where it needs one.
    value = i + 1 < args.size() ? args[++i] : "";
    return true;
}

// Zero until an ending signal comes, then that signal's number; the batch loop and the input
// source both poll it, and the exit code is 128 plus it.
volatile std::sig_atomic_t interrupted = 0;

// What a second Ctrl+C says, made before any signal can come: a handler
// may only write bytes that are ready.
std::string secondInterrupt;

// The first signal is only recorded, so that the run can end at a row boundary; a second SIGINT
// removes the named temporary file, writes the ready message and ends at once with 128 + SIGINT
// (130).
extern "C" void OnSignal(int signal) {
#ifndef _WIN32
    // A second Ctrl+C ends the run at once, even while a write waits for a
    // reader that no longer reads.
    if (signal == SIGINT && interrupted != 0) {
        RemoveTemporaryNow();
        // The result of write is ignored: a handler that is about to exit has nothing else to do
        // on failure.
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, secondInterrupt.data(), secondInterrupt.size());
        // _exit runs no destructors and flushes no stdio buffers, so buffered rows may be lost, as
        // the message says.
        _exit(128 + SIGINT);
    }
#endif
    interrupted = signal;
}

// The ending signals end the run at a row boundary. A read waiting on a
// pipe or a terminal is cut short (no restart), so that the run ends even
// while the input is silent.
// A signal the shell has us ignore (a job started in the background with
// "&", SIGHUP under nohup) stays ignored.
void CatchSignals() {
    // The message is translated and built here, before any handler is installed, because the
    // handler may not allocate or translate.
    secondInterrupt = std::string("pipestrength-batch: ") +
                      Tr("interrupted again: ended at once; the last rows may not have been written") + "\n";
    for (const int signal : EndingSignals()) {
#ifdef _WIN32
        // std::signal installs the handler and returns the previous one; when that was SIG_IGN,
        // the ignore is put back.
        if (std::signal(signal, OnSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
#else
        // The current disposition is read without changing it, so an ignored signal is never
        // caught, even briefly.
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART, so a blocked read returns EINTR and the run can end; no SA_RESETHAND, so
        // the handler stays and a second SIGINT still reaches it.
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
#endif
    }
}

// NAME=VALUE, split at the first "=".
bool Assignment(const std::string& text, TAssignment& out) {
    // The split is at the first "=": "a=b=c" gives name "a" and value "b=c"; "=5" and text with no
    // "=" are refused, while an empty value is allowed here.
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

// A file the run writes (-o FILE, --note FILE), looked at before anything is
// read: false with a message when it cannot be one.
bool UsableOutput(const std::string& option, const std::string& name, std::FILE* input, TOutputPlace& place) {
    // Refuses a directory, FIFO, device or socket, and a regular file that is the input itself; a
    // new file or standard output needs no further look.
    place = ExamineOutput(name);
    if (place.kind == TOutputPlace::NotAFile) {
        std::cerr << "pipestrength-batch: "
                  << Fmt(Tr("%1 %2 is %3, not a file: name a file for the results"), {option, name, place.what})
                  << "\n";
        return false;
    }
    if (place.kind != TOutputPlace::RegularFile || input == nullptr) return true;
    std::FILE* existing = OpenFile(place.path, "rb");
    // A file that cannot be opened for reading cannot be compared; it is accepted here, and
    // writing it will report any real trouble.
    if (existing == nullptr) return true;
    // `place.path` is a link's target, so a link that points at the input is caught as well.
    const bool same = SameFile(input, existing);
    std::fclose(existing);
    if (same)
        std::cerr << "pipestrength-batch: "
                  << Fmt(Tr("%1 %2 is the input file itself: write the results to another file"), {option, name})
                  << "\n";
    return !same;
}

// Whether a table file has more rows than a note holds, counted before the
// run (a line above the header may count as a row: the run itself counts
// exactly and stops at the first row too many).
bool TooLongForANote(const std::string& file, const TBatchOptions& options) {
    // A file that cannot be opened or read gives false: the run itself then reports the problem
    // with its own message.
    std::FILE* f = OpenFile(file, "rb");
    if (f == nullptr) return false;
    TFileSource source(f, file);
    long records = 0;
    try {
        TCsvReader reader(source, options.delimiter, options.encoding);
        std::vector<std::string> fields;
        // The limit allows the note's rows, one header line and the longest preamble the reader
        // accepts above the header.
        const long most = TNoteWriter::MaxRows + 1 + static_cast<long>(TCsvReader::MaxPreambleLines);
        while (records <= most && reader.Next(fields, TCsvReader::MaxColumns)) ++records;
        std::fclose(f);
        return records > most;
    } catch (...) {
        std::fclose(f);
        return false;  // the run says what is wrong
    }
}

// Both output names are checked before any temporary file is made or any row is read, so a refused
// name leaves nothing behind.
int Run(TByteSource& in, std::FILE* input, const char* outputName, const std::string& noteName, TBatchOptions options) {
    TOutputPlace place, notePlace;
    if (outputName != nullptr && !UsableOutput("-o", outputName, input, place)) return ExitStopped;
    if (!noteName.empty()) {
        if (!UsableOutput("--note", noteName, input, notePlace)) return ExitStopped;
        if (notePlace.kind == TOutputPlace::StandardOutput) {
            std::cerr << "pipestrength-batch: " << Tr("--note takes a file name, not standard output") << "\n";
            return ExitStopped;
        }
        std::error_code error;
        // (Both names are read the same way, so an equal pair stays equal.)
        if (outputName != nullptr && place.kind != TOutputPlace::StandardOutput &&
            std::filesystem::weakly_canonical(std::filesystem::path(place.path), error) ==
                std::filesystem::weakly_canonical(std::filesystem::path(notePlace.path), error)) {
            // Both paths are made canonical the same way, so two spellings of one file, such as
            // "a.csv" and "./a.csv", compare equal here.
            std::cerr << "pipestrength-batch: " << Tr("-o and --note name the same file: name two files") << "\n";
            return ExitStopped;
        }
    }
    try {
        // The note, when asked for, is written beside the rows and put in
        // place only when the rows are.
        std::optional<TOutputFile> note;
        std::optional<TFileSink> noteSink;
        if (!noteName.empty()) {
            // The note's temporary file is made before any row is read; when it cannot be made,
            // TIoError ends the run below with ExitStopped.
            note.emplace(notePlace.path);
            noteSink.emplace(note->Stream(), noteName);
            options.note = &*noteSink;
            // The date is taken once, at the start, so every part of the note carries the same
            // date.
            options.noteDate = elvix::NoteDate(std::time(nullptr));
        }
        // The note is put in place only for the two codes of a finished run; for any other code,
        // its temporary file is removed when `note` goes out of scope, and an existing note keeps
        // its content.
        auto putNote = [&](int code) {
            if (!note) return code;
            if (code != ExitAllComputed && code != ExitSomeStatus) {
                std::cerr << "pipestrength-batch: "
                          << Fmt(notePlace.kind == TOutputPlace::RegularFile ? Tr("%1 is left as it was")
                                                                             : Tr("%1 is not written"),
                                 {noteName})
                          << "\n";
                return code;
            }
            // Commit can throw TIoError; on the -o path the rows' file is already in place by
            // then, and the run still ends with ExitStopped.
            note->Commit();
            return code;
        };
        if (outputName == nullptr || place.kind == TOutputPlace::StandardOutput) {
            // Without -o the rows go straight to standard output, so nothing protects an input
            // that the shell has already emptied; that case is refused instead.
            if (input != nullptr && SameFile(input, stdout)) {
                std::cerr << "pipestrength-batch: "
                          << Tr("standard output is the input file itself (a shell's \"> FILE\" empties it before the "
                                "program starts): write to another file, or use -o FILE")
                          << "\n";
                return ExitStopped;
            }
            TFileSink out(stdout, Tr("standard output"));
            return putNote(RunBatch(in, out, std::cerr, options));
        }
        // Read before the temporary file exists, to choose between "left as it was" and "not
        // written" if the run stops.
        const bool existed = place.kind == TOutputPlace::RegularFile;
        TOutputFile file(place.path);
        TFileSink out(file.Stream(), outputName);
        const int code = RunBatch(in, out, std::cerr, options);
        // Any other code leaves the file untouched: `file`'s destructor removes the temporary file
        // on return.
        if (code != ExitAllComputed && code != ExitSomeStatus) {
            std::cerr << "pipestrength-batch: "
                      << Fmt(existed ? Tr("%1 is left as it was") : Tr("%1 is not written"), {outputName}) << "\n";
            return putNote(code);
        }
        // The rows are committed first and the note after, so a note never appears in place
        // without its rows.
        if (file.Commit() == TOutputFile::WrittenThrough)
            std::cerr << "pipestrength-batch: "
                      << Fmt(Tr("%1 has other hard links: its content was replaced in place, so that every link "
                                "shows the results"),
                             {outputName})
                      << "\n";
        return putNote(code);
    } catch (const TIoError& e) {
        // Every TIoError from making, writing or committing a file ends here: its message, then
        // the code of a stopped run.
        std::cerr << "pipestrength-batch: " << e.message << "\n";
        return ExitStopped;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Messages are set up before anything calls Tr, including the usage errors of the loop below.
    InitMessages(argc > 0 ? argv[0] : nullptr);
    UseConsoleText();
    MarkRunning();
    const std::vector<std::string> args = CommandLine(argc, argv);
    TBatchOptions options;
    std::optional<std::string> file;
    std::string output, note;
    bool onlyFiles = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        // A plain word, "-", an empty argument or anything after "--" names the input; a second
        // such argument is a usage error.
        if (onlyFiles || a == "-" || a.empty() || a[0] != '-') {
            if (file) return UsageError(Tr("one file at most"));
            file = a;
        } else if (a == "--") {
            onlyFiles = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << Usage();
            return 0;
        } else if (a == "--version") {
            std::cout << "pipestrength-batch " << elvix::ProjectVersion << "\n";
            return 0;
        } else if (OptionValue(args, i, "--delimiter", value)) {
            if (value == ",") options.delimiter = ',';
            else if (value == ";") options.delimiter = ';';
            else if (value == "tab" || value == "\t") options.delimiter = '\t';
            else return UsageError(Tr("--delimiter takes \",\", \";\" or \"tab\""));
        } else if (OptionValue(args, i, "--encoding", value)) {
            std::string e;
            // Each byte is lowercased through unsigned char, so that bytes above 127 give
            // std::tolower a valid argument.
            for (char c : value) e.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            if (e == "utf-8" || e == "utf8") options.encoding = elvix::batch::TEncoding::Utf8;
            else if (e == "cp1251" || e == "windows-1251") options.encoding = elvix::batch::TEncoding::Cp1251;
            else return UsageError(Tr("--encoding takes utf-8 or cp1251"));
        } else if (OptionValue(args, i, "--set", value)) {
            TAssignment set;
            if (!Assignment(value, set)) return UsageError(Tr("--set takes NAME=VALUE"));
            options.settings.push_back(set);
        } else if (OptionValue(args, i, "--column", value)) {
            TAssignment placement;
            if (!Assignment(value, placement) || placement.value.empty())
                return UsageError(Tr("--column takes NAME=HEADER"));
            options.placements.push_back(placement);
        } else if (OptionValue(args, i, "--pass", value)) {
            if (value.empty()) return UsageError(Tr("--pass takes a column's header"));
            options.passed.push_back(value);
        } else if (OptionValue(args, i, "--output", value) || OptionValue(args, i, "-o", value)) {
            if (value.empty()) return UsageError(Tr("--output takes a file name"));
            if (!output.empty()) return UsageError(Tr("one output file at most"));
            output = value;
        } else if (OptionValue(args, i, "--note", value)) {
            if (value.empty()) return UsageError(Tr("--note takes a file name"));
            if (!note.empty()) return UsageError(Tr("one note at most"));
            note = value;
        } else if (a == "--decimal-comma") {
            // When both decimal options are given, the later one wins.
            options.decimal = TDecimalMark::Comma;
        } else if (a == "--decimal-point") {
            options.decimal = TDecimalMark::Point;
        } else {
            return UsageError(Fmt(Tr("unknown option %1"), {a}));
        }
    }

    // Binary streams let bytes pass unchanged, such as each row's "\r\n" and text in either
    // encoding.
    UseBinaryStandardStreams();
    // Signals are caught only after the arguments are read, so help and usage errors keep the
    // default behaviour; this is still before the input is opened, so a blocked open can be cut
    // short.
    CatchSignals();
    options.interrupted = &interrupted;
    // Standard input gets no note-length check beforehand: counting its rows would use up input
    // that cannot be read again, and the run counts exactly instead.
    if (!file || *file == "-") {
        if (IsTerminal(stdin))
            std::cerr << "pipestrength-batch: "
                      << Tr("reading the table from the keyboard; end it with Ctrl+D (Ctrl+Z and Enter on "
                            "Windows), or name a file: pipestrength-batch FILE")
                      << "\n";
        TFileSource in(stdin, Tr("standard input"), &interrupted);
        return Run(in, stdin, output.empty() ? nullptr : output.c_str(), note, options);
    }
    std::FILE* f = OpenFile(*file, "rb");
    // EINTR with a recorded signal means the open was cut short, for example on a FIFO with no
    // writer; the code is 128 plus the signal, 130 for SIGINT.
    if (f == nullptr && errno == EINTR && interrupted != 0) {
        // A signal while opening (a FIFO that no one writes yet).
        std::cerr << "pipestrength-batch: " << Tr("interrupted before any row") << "\n";
        return 128 + interrupted;
    }
    if (f == nullptr) {
        std::cerr << "pipestrength-batch: " << Fmt(Tr("cannot read %1: %2"), {*file, ErrorText(errno)}) << "\n";
        return ExitStopped;
    }
    // The length check opens the file again by name and reads it separately, so `f` is still at
    // its start for the run.
    if (!note.empty() && TooLongForANote(*file, options)) {
        std::fclose(f);
        std::cerr << "pipestrength-batch: "
                  << Fmt(Tr("the table has more than %1 rows, more than one calculation note can sensibly hold: "
                            "make notes of parts of the table, or run without --note"),
                         {std::to_string(TNoteWriter::MaxRows)})
                  << "\n";
        return ExitStopped;
    }
    TFileSource in(f, *file, &interrupted);
    // `f` serves both as the source of the rows and as the stream to compare with the outputs; it
    // is closed only after Run returns.
    const int code = Run(in, f, output.empty() ? nullptr : output.c_str(), note, options);
    std::fclose(f);
    return code;
}
