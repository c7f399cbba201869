// The batch companion's calculation note (--note FILE): the table note of
// the calculation, written as the rows are computed, in pieces of about
// 64 KiB, so that its memory stays bounded as the CSV output's does.
#pragma once

#include "batch/Io.h"
#include "schemas/CalculationNote.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace elvix::batch {

class TNoteWriter {
public:
    // A note longer than this is no document anyone reads (1,000 sections
    // are some 53 landscape pages, which LibreOffice Writer opens in about
    // 5 s; 2,000 take 20 s, 10,000 more than 5 minutes): the run stops.
    static constexpr long MaxRows = 1000;

    TNoteWriter(TByteSink& sink, std::string date) : sink_(sink), date_(std::move(date)) {}

    // Before the first row, once the table's decimal mark is known: the
    // inputs that come from the table's columns, whether it has a grade
    // column, and the values that hold for every row.
    void Start(const std::array<bool, InputCount>& inTable, bool gradeInTable, const TNoteInputs& common,
               char decimalMark);
    bool Started() const { return note_ != nullptr; }
    // A section; `status` is UTF-8, and a failing formula's reason is added
    // to it.
    void Row(std::string_view name, const std::array<std::string, InputCount>& shown, std::string_view grade,
             const std::array<double, InputCount>& inputs, const TBlockResult* result, std::string status);
    // The note's end, and everything written. Throws TIoError.
    void Finish(long rows, long rowsWithStatus);

private:
    void Put(const std::string& rtf);

    TByteSink& sink_;
    std::string date_;
    std::unique_ptr<TTableNote> note_;
    std::string held_;
};

}  // namespace elvix::batch
