// pipestrength-batch [OPTIONS] [FILE]: the strength calculation for every
// row of a CSV table, written to standard output with the five results.
#include "Version.h"
#include "batch/Batch.h"
#include "schemas/Calculation.h"

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

using namespace elvix::batch;

namespace {

// The column list and the grades come from the tables the program itself
// reads, so the help cannot drift from them.
std::string Usage() {
    std::string columns = " ", grades;
    std::size_t width = 2;
    for (const elvix::TInputRow& row : elvix::Inputs) {
        std::string item = row.column;
        const std::string_view unit = row.unitAliases;  // the first Latin spelling
        if (!unit.empty()) item += " (" + std::string(unit.substr(0, unit.find('|'))) + ")";
        item += &row == &elvix::Inputs.back() ? "" : ",";
        if (width + item.size() + 1 > 80) {
            columns += "\n ";
            width = 2;
        }
        columns += " " + item;
        width += item.size() + 1;
    }
    for (const elvix::TGradeRow& grade : elvix::Grades) grades += std::string(grades.empty() ? "" : ", ") + grade.name;
    std::string results;
    for (const elvix::TFormulaRow& row : elvix::Formulas) results += std::string(row.column) + ", ";
    return "usage: pipestrength-batch [OPTIONS] [FILE]\n"
           "Reads a CSV table from FILE (or standard input, also for \"-\") and writes it to\n"
           "standard output with the columns " +
           results +
           "status added.\n"
           "\n"
           "Input columns, by name or by the window's caption, in any letter case, with the\n"
           "unit after the name if you like (\"Расчетное давление, МПа\", \"diameter (mm)\"):\n" +
           columns +
           "\n"
           "A column left out takes the window's initial value (named on standard error).\n"
           "An optional column grade (" +
           grades +
           ")\n"
           "fills yield and tensile where the row leaves them empty. Other columns pass through.\n"
           "A row whose fields are not all numbers gets no results and says why in status.\n"
           "\n"
           "The file is read as a spreadsheet writes it: \",\", \";\" or tab between fields\n"
           "(found from the header line), UTF-8 or Windows-1251 (found from the text), and\n"
           "with \";\" or tab a decimal comma. The output is written the same way.\n"
           "\n"
           "Options:\n"
           "  --delimiter D        the field delimiter: \",\", \";\" or \"tab\"\n"
           "  --encoding E         utf-8 or cp1251 (also windows-1251)\n"
           "  --decimal-comma      read \",\" in numbers as the decimal point and write the\n"
           "                       results with \",\" (the default unless the delimiter is \",\")\n"
           "  --decimal-point      numbers use \".\" only, whatever the delimiter\n"
           "  --version            print the version and exit\n"
           "  --help               print this help and exit\n"
           "\n"
           "Exit codes: 0 every row computed; 1 every row written, some with a status;\n"
           "2 stopped: malformed table, or a read or write error (a message says which).\n"
           "\n"
           "Example, a table saved by a Russian spreadsheet (\"CSV (разделители - точка с\n"
           "запятой)\", Windows-1251):\n"
           "  Участок;Расчетное давление, МПа;Внутренний диаметр трубопровода, мм;Марка стали\n"
           "  А-1;0,3;325;20\n"
           "  pipestrength-batch участки.csv > участки-расчет.csv\n";
}

int UsageError(const std::string& why) {
    std::cerr << "pipestrength-batch: " << why << "\n" << Usage();
    return ExitStopped;
}

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool OptionValue(int argc, char** argv, int& i, const char* name, std::string& value) {
    const std::size_t n = std::strlen(name);
    if (std::strncmp(argv[i], name, n) != 0) return false;
    if (argv[i][n] == '=') {
        value = argv[i] + n + 1;
        return true;
    }
    if (argv[i][n] != '\0') return false;
    value = i + 1 < argc ? argv[++i] : "";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    TBatchOptions options;
    const char* file = nullptr;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string value;
        if (onlyFiles || a == "-" || a.empty() || a[0] != '-') {
            if (file != nullptr) return UsageError("one file at most");
            file = argv[i];
        } else if (a == "--") {
            onlyFiles = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << Usage();
            return 0;
        } else if (a == "--version") {
            std::cout << "pipestrength-batch " << elvix::ProjectVersion << "\n";
            return 0;
        } else if (OptionValue(argc, argv, i, "--delimiter", value)) {
            if (value == ",") options.delimiter = ',';
            else if (value == ";") options.delimiter = ';';
            else if (value == "tab" || value == "\t") options.delimiter = '\t';
            else return UsageError("--delimiter takes \",\", \";\" or \"tab\"");
        } else if (OptionValue(argc, argv, i, "--encoding", value)) {
            std::string e;
            for (char c : value) e.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            if (e == "utf-8" || e == "utf8") options.encoding = elvix::batch::TEncoding::Utf8;
            else if (e == "cp1251" || e == "windows-1251") options.encoding = elvix::batch::TEncoding::Cp1251;
            else return UsageError("--encoding takes utf-8 or cp1251");
        } else if (a == "--decimal-comma") {
            options.decimal = TDecimalMark::Comma;
        } else if (a == "--decimal-point") {
            options.decimal = TDecimalMark::Point;
        } else {
            return UsageError("unknown option " + a);
        }
    }

    UseBinaryStandardStreams();
    // Output is written in large blocks; errors surface at each write.
    static char block[1 << 16];
    std::setvbuf(stdout, block, _IOFBF, sizeof block);
    TFileSink out(stdout, "standard output");
    if (file == nullptr || std::strcmp(file, "-") == 0) {
        TFileSource in(stdin, "standard input");
        return RunBatch(in, out, std::cerr, options);
    }
    std::FILE* f = std::fopen(file, "rb");
    if (f == nullptr) {
        std::cerr << "pipestrength-batch: cannot read " << file << ": " << std::strerror(errno) << "\n";
        return ExitStopped;
    }
    TFileSource in(f, file);
    const int code = RunBatch(in, out, std::cerr, options);
    std::fclose(f);
    return code;
}
