// Byte streams for the command-line tools, with read and write errors kept
// apart from the end of the input: a read error is never taken for the end
// of a table, and a full disk is never taken for success.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace elvix::batch {

class TIoError {
public:
    std::string message;      // says what failed and why
    bool brokenPipe = false;  // the reader of the output went away
    bool sizeLimit = false;   // the file reached the size limit (ulimit -f)
};

class TByteSource {
public:
    virtual ~TByteSource() = default;
    // Fills up to `size` bytes and answers how many; 0 only at the end of
    // the input. Throws TIoError on a read error.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class TByteSink {
public:
    virtual ~TByteSink() = default;
    // Both throw TIoError when the bytes cannot be written.
    virtual void Write(const char* data, std::size_t size) = 0;
    virtual void Flush() = 0;
    void Write(const std::string& text) { Write(text.data(), text.size()); }
};

// The signals that end a run at a row boundary, as Ctrl+C does: SIGINT and
// SIGTERM, and on POSIX systems SIGHUP (the terminal or the ssh connection
// went away), SIGQUIT (Ctrl+\\) and SIGXFSZ (the file size limit); on
// Windows SIGBREAK (Ctrl+Break).
// SIGPIPE is not among them: nobody reads any more, and the run ends
// quietly.
const std::vector<int>& EndingSignals();

// A C stream opened for reading in binary mode; `name` names it in errors.
// A read cut short by a signal is tried again, unless `interrupted` is set:
// then it ends the input.
// A regular file is looked at when reading starts and again at its end:
// one that grew, shrank or was written meanwhile (a script still writing
// it, a spreadsheet saving it) throws TIoError at the end, before its last
// line is used, for its rows are not the rows of one table.
class TFileSource : public TByteSource {
public:
    TFileSource(std::FILE* file, std::string name, const volatile std::sig_atomic_t* interrupted = nullptr);
    std::size_t Read(char* buffer, std::size_t size) override;

    // A regular file's size and the time it was last written.
    struct TFileState {
        long long size = -1;
        long long written = -1;  // nanoseconds where the system tells them
        bool operator==(const TFileState&) const = default;
    };

private:
    void CheckUnchanged() const;

    std::FILE* file_;
    std::string name_;
    const volatile std::sig_atomic_t* interrupted_;
    bool regular_ = false;
    TFileState start_;
};

// A C stream opened for writing; Flush also pushes the bytes to the system,
// so that a full disk is found before the program says it is done. The
// ending signals wait while bytes are written, so that a signal never cuts
// a write short: the output ends with whole rows. Each Write goes to the
// system at once (the stream is made unbuffered; the callers write in large
// pieces), so a Write that fails is the only one cut short: where the file
// size limit cuts it, the file is cut back to where that Write began, and
// the file holds only what earlier Writes gave it.
class TFileSink : public TByteSink {
public:
    TFileSink(std::FILE* file, std::string name);
    using TByteSink::Write;
    void Write(const char* data, std::size_t size) override;
    void Flush() override;

private:
    [[noreturn]] void Fail(int error, std::size_t written = 0);
    std::FILE* file_;
    std::string name_;
};

// Bytes held in memory, handed out in pieces of at most `piece` bytes (a
// small piece shows how the reader copes with short reads).
class TMemorySource : public TByteSource {
public:
    explicit TMemorySource(std::string bytes, std::size_t piece = std::size_t{1} << 16)
        : bytes_(std::move(bytes)), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t pos_ = 0;
};

class TMemorySink : public TByteSink {
public:
    std::string bytes;
    using TByteSink::Write;
    void Write(const char* data, std::size_t size) override { bytes.append(data, size); }
    void Flush() override {}
};

// Whether the C stream is a terminal (its output then goes out line by line).
bool IsTerminal(std::FILE* file);

// Whether two open streams are the same file (the same regular file also
// through another path or a link).
bool SameFile(std::FILE* a, std::FILE* b);

// Puts standard input and output in binary mode where the system has a text
// mode, so that bytes pass unchanged.
void UseBinaryStandardStreams();

// Text that meets the system: the command line, file names, the system's
// error texts and a console. Inside the tools every text is UTF-8; on
// Windows the wide-character API carries it, so that a Cyrillic file name
// or folder works whatever the system's ANSI code page.

// The program's arguments as UTF-8, the program's name first.
std::vector<std::string> CommandLine(int argc, char** argv);
// fopen of a UTF-8 file name.
std::FILE* OpenFile(const std::string& name, const char* mode);
// The system's text for a C library error number, in the messages'
// language where the system has it.
std::string ErrorText(int error);
// Standard output and error, where they are a console, take the messages'
// UTF-8 text as the console shows it (a console window on Windows does
// not take UTF-8 bytes); elsewhere the bytes pass as they are.
void UseConsoleText();
// Marks the process as one of the program's while it runs (on Windows a
// named mutex, which the installer and the uninstaller look for, so that
// they do not replace or remove a program in use); nothing elsewhere.
void MarkRunning();
// Writes UTF-8 text to a C stream in the same way.
void PrintText(std::FILE* stream, const std::string& utf8);

}  // namespace elvix::batch
