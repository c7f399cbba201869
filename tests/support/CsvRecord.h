// Writes whole records for the reader's round-trip tests: the program itself
// writes its rows field by field.
#pragma once

#include "batch/Csv.h"

#include <string>
#include <vector>

namespace elvix::test {

// Appends the fields of one record and CR LF; a record of one empty field
// is written "" so that it does not read back as a blank line.
inline void AppendRecord(std::string& out, const std::vector<std::string>& fields, char delimiter) {
    if (fields.size() == 1 && fields[0].empty()) out += "\"\"";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back(delimiter);
        batch::AppendField(out, fields[i], delimiter);
    }
    out += "\r\n";
}

}  // namespace elvix::test
