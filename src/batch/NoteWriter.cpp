/*
 * Writes the note's RTF as rows arrive, holding pieces in memory and passing them to the sink once
 * they reach 64 KiB. Start must come before Row and Finish, which both use the note it makes.
 */
#include "batch/NoteWriter.h"

namespace elvix::batch {

void TNoteWriter::Start(const std::array<bool, InputCount>& inTable, bool gradeInTable, const TNoteInputs& common,
                        char decimalMark) {
    note_ = std::make_unique<TTableNote>(TNoteStyle{date_, decimalMark}, inTable, gradeInTable, common);
    Put(note_->Begin());
}

void TNoteWriter::Row(std::string_view name, const std::array<std::string, InputCount>& shown, std::string_view grade,
                      const std::array<double, InputCount>& inputs, const TBlockResult* result, std::string status) {
    // A failed result's reason follows any status already given, after "; ".
    if (result != nullptr && result->Failed()) {
        if (!status.empty()) status += "; ";
        status += FailureReason(inputs, *result);
    }
    Put(note_->Row(name, shown, grade, result, status));
}

void TNoteWriter::Finish(long rows, long rowsWithStatus) {
    held_ += note_->End(rows, rowsWithStatus);
    sink_.Write(held_);
    held_.clear();
    sink_.Flush();
}

void TNoteWriter::Put(const std::string& rtf) {
    held_ += rtf;
    // 1 << 16 is 65,536 bytes; anything shorter stays held for a later Put or Finish.
    if (held_.size() < (std::size_t{1} << 16)) return;
    sink_.Write(held_);
    held_.clear();
}

}  // namespace elvix::batch
