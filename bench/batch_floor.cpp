// batch_floor FILE: the floor of the batch companion on the tables of
// bench/batch_million.sh, writing the same bytes as pipestrength-batch: a
// plain loop that reads the table in blocks, takes pressure, diameter and
// grade from the first four fields (the generated tables keep them there,
// unquoted), computes the five results with the program's compiled block,
// and writes each line as read with the results by the
// program's own number writer, an empty status and CR LF, in the table's
// own encoding. "," tables are UTF-8 with decimal points; ";" tables
// Windows-1251 with decimal commas. Nothing else: no header matching, no
// checks, no quoting.
#include "schemas/Calculation.h"
#include "schemas/CompiledBlock.h"
#include "values/Convert.h"
#include "values/Cp1251.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace elvix;

double Number(std::string_view cell, char decimalMark) {
    std::string text(cell);
    if (decimalMark == ',')
        for (char& c : text)
            if (c == ',') c = '.';
    return TextToReal(text);
}

// The line's n-th field (from 0), for the first fields only.
std::string_view Field(std::string_view line, char separator, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) start = line.find(separator, start) + 1;
    const std::size_t end = line.find(separator, start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) return 2;
    TCompiledBlock block;
    for (std::size_t i = 0; i < InputCount; ++i) block.SetInput(i, TextToReal(Inputs[i].initial));
    std::string out, pending;
    char separator = 0;
    char decimalMark = '.';
    bool cp1251 = false;
    std::string buffer(1 << 16, '\0');
    auto line = [&](std::string_view row) {
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (separator == 0) {
            separator = row.find(';') != std::string_view::npos ? ';' : ',';
            cp1251 = separator == ';';
            decimalMark = cp1251 ? ',' : '.';
            out.append(row);
            for (const TFormulaRow& f : Formulas) (out += separator) += f.column;
            (out += separator) += "status\r\n";
            return;
        }
        block.SetInput(Pressure, Number(Field(row, separator, 1), decimalMark));
        block.SetInput(Diameter, Number(Field(row, separator, 2), decimalMark));
        const std::string grade =
            cp1251 ? Utf8FromCp1251(Field(row, separator, 3)) : std::string(Field(row, separator, 3));
        for (const TGradeRow& g : Grades)
            if (grade == g.name) {
                block.SetInput(Yield, TextToReal(g.yield));
                block.SetInput(Tensile, TextToReal(g.tensile));
            }
        const TBlockResult r = block.Run();
        out.append(row);
        for (std::size_t k = 0; k < ResultCount; ++k) {
            out += separator;
            const std::size_t at = out.size();
            AppendRealText(out, r.values[k]);
            if (decimalMark == ',')
                for (std::size_t i = at; i < out.size(); ++i)
                    if (out[i] == '.') out[i] = ',';
        }
        out += separator;
        out += "\r\n";
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    };
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
        pending.append(buffer.data(), n);
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            line(std::string_view(pending).substr(start, end - start));
        pending.erase(0, start);
    }
    if (!pending.empty()) line(pending);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fclose(in);
    return 0;
}
