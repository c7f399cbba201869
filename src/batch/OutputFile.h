// An output file that is never left half written: the rows go to a
// temporary file beside it, which takes the file's name only when the run
// has ended well. A run that stops leaves an existing file as it was.
// On Linux the temporary file has no name until then (O_TMPFILE), so that
// even a run killed with SIGKILL leaves nothing behind; elsewhere, and on
// filesystems without unnamed files, it is ".FILE.pipestrength-XXXXXX",
// which a run that ends in any ordinary way removes, and so does a signal
// that ends it (SIGUSR1, SIGALRM, SIGABRT...: the file is removed, then the
// signal takes its usual course).
#pragma once

#include "batch/Io.h"

#include <cstdio>
#include <string>

namespace elvix::batch {

// What -o names, found before anything is read or written.
struct TOutputPlace {
    enum TKind {
        NewFile,         // nothing there yet: a new file
        RegularFile,     // a file to replace (a link's target where the name is a link)
        StandardOutput,  // the program's own standard output ("-", /dev/stdout)
        NotAFile,        // a directory, FIFO, device or socket: refused
    } kind = NewFile;
    std::string path;  // the file to write: the name given, or the target of a link
    std::string what;  // for NotAFile: what it is, for the message
};
TOutputPlace ExamineOutput(const std::string& name);

class TOutputFile {
public:
    // Makes the temporary file; throws TIoError when it cannot. `unnamed`:
    // whether an unnamed file is tried first (the tests turn it off to
    // see the named form where the system has both).
    explicit TOutputFile(std::string path, bool unnamed = true);
    // Removes the temporary file unless it was put in place.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    std::FILE* Stream() const { return file_; }
    // Closes the temporary file and gives it the file's name, with the
    // owner, group and permissions of the file it replaces where the system
    // allows (as root always; never a set-user-ID or set-group-ID bit; a new
    // file gets the usual mode). A file with other hard links is written
    // through instead, so that every link sees the results; the result
    // says so. Throws TIoError when any of it fails.
    enum TCommitted { Replaced, WrittenThrough };
    TCommitted Commit();
    // Whether the temporary file has no name (for the tests).
    bool Unnamed() const { return unnamed_; }

private:
    std::string path_, temporary_;
    std::FILE* file_ = nullptr;
    bool unnamed_ = false;
};

// Removes the named temporary file now, if there is one; safe in a signal
// handler (the run then ends at once).
void RemoveTemporaryNow() noexcept;

}  // namespace elvix::batch
