// An output file that is never left half written: the rows go to a
// temporary file beside it, which takes the file's name only when the run
// has ended well. A run that stops leaves an existing file as it was.
#pragma once

#include "batch/Io.h"

#include <cstdio>
#include <string>

namespace elvix::batch {

class TOutputFile {
public:
    // Makes the temporary file; throws TIoError when it cannot.
    explicit TOutputFile(std::string path);
    // Removes the temporary file unless it was put in place.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    std::FILE* Stream() const { return file_; }
    // Closes the temporary file and gives it the file's name, with the mode
    // of the file it replaces (a new file gets the usual mode). Throws
    // TIoError when any of it fails.
    void Commit();

private:
    std::string path_, temporary_;
    std::FILE* file_ = nullptr;
};

}  // namespace elvix::batch
