#include "batch/Io.h"

#include "batch/Messages.h"
#include "values/Cp1251.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
// (windows.h first: shellapi.h builds on it)
#include <windows.h>
#include <shellapi.h>
#else
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace elvix::batch {

namespace {

// The state of an open file; false where it is no regular file (a pipe, a
// terminal, a device), which has no size to compare.
bool StateOf(std::FILE* file, TFileSource::TFileState& state) {
#ifdef _WIN32
    struct _stat64 st;
    if (_fstat64(_fileno(file), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return false;
    state = {st.st_size, static_cast<long long>(st.st_mtime) * 1000000000LL};
#else
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    state = {st.st_size, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
#endif
    return true;
}

}  // namespace

TFileSource::TFileSource(std::FILE* file, std::string name, const volatile std::sig_atomic_t* interrupted)
    : file_(file), name_(std::move(name)), interrupted_(interrupted) {
    regular_ = StateOf(file_, start_);
}

void TFileSource::CheckUnchanged() const {
    TFileState now;
    if (regular_ && StateOf(file_, now) && now != start_)
        throw TIoError{Fmt(Tr("%1 changed while it was read; run again when it is saved"), {name_})};
}

std::size_t TFileSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        errno = 0;
#ifdef _WIN32
        const std::size_t got = std::fread(buffer, 1, size, file_);
        if (got == 0 && !std::ferror(file_)) CheckUnchanged();
        if (got != 0 || !std::ferror(file_)) return got;
        std::clearerr(file_);
#else
        // What is there: rows that came through a pipe or from a keyboard
        // are read when they come, not when a whole block has.
        const ssize_t got = ::read(fileno(file_), buffer, size);
        if (got == 0) CheckUnchanged();
        if (got >= 0) return static_cast<std::size_t>(got);
#endif
        if (errno != EINTR) throw TIoError{Fmt(Tr("cannot read %1: %2"), {name_, ErrorText(errno)})};
        if (interrupted_ != nullptr && *interrupted_ != 0) return 0;
    }
}

const std::vector<int>& EndingSignals() {
#ifdef _WIN32
    static const std::vector<int> signals{SIGINT, SIGTERM, SIGBREAK};
#else
    static const std::vector<int> signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};
#endif
    return signals;
}

TFileSink::TFileSink(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

void TFileSink::Fail(int error, [[maybe_unused]] std::size_t written) {
    TIoError e{Fmt(Tr("cannot write %1: %2"), {name_, error != 0 ? ErrorText(error) : Tr("the write failed")}),
               error == EPIPE};
#ifdef EFBIG
    if (error == EFBIG) {
        e.sizeLimit = true;
#ifndef _WIN32
        // The part of this Write that went in is taken back, so that the
        // file ends with the whole rows of the Writes before.
        const int fd = fileno(file_);
        const off_t end = lseek(fd, 0, SEEK_CUR);
        if (end >= static_cast<off_t>(written) && ftruncate(fd, end - static_cast<off_t>(written)) != 0) {
            // Not a file that can be cut (a pipe has no size limit anyway).
        }
#endif
    }
#endif
    throw e;
}

void TFileSink::Write(const char* data, std::size_t size) {
    errno = 0;
    if (size == 0) return;
#ifdef _WIN32
    const std::size_t written = std::fwrite(data, 1, size, file_);
    if (written != size) Fail(errno, written);
#else
    // A signal does not cut a block short: the write goes on to the block's
    // end, so the output holds whole rows, and the run ends after it. The
    // signals are not held back meanwhile: a second Ctrl+C ends the program
    // even while a write waits for a reader that no longer reads. (The
    // stream is unbuffered: its descriptor is written directly.)
    const int fd = fileno(file_);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else Fail(n < 0 ? errno : 0, written);
    }
#endif
}

void TFileSink::Flush() {
    // The stream is unbuffered: nothing of a block waits here to be cut.
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_)) Fail(errno);
}

std::size_t TMemorySource::Read(char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, piece_, bytes_.size() - pos_});
    bytes_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
}

bool IsTerminal(std::FILE* file) {
#ifdef _WIN32
    return _isatty(_fileno(file)) != 0;
#else
    return isatty(fileno(file)) != 0;
#endif
}

bool SameFile(std::FILE* a, std::FILE* b) {
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION ia, ib;
    const auto ha = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(a)));
    const auto hb = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(b)));
    if (GetFileType(ha) != FILE_TYPE_DISK || !GetFileInformationByHandle(ha, &ia) ||
        !GetFileInformationByHandle(hb, &ib))
        return false;
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
#else
    struct stat sa, sb;
    if (fstat(fileno(a), &sa) != 0 || fstat(fileno(b), &sb) != 0) return false;
    return S_ISREG(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
}

void UseBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

#ifdef _WIN32

std::vector<std::string> CommandLine(int, char**) {
    std::vector<std::string> args;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
    }
    return args;
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
    return _wfopen(WideFromUtf8(name).c_str(), WideFromUtf8(mode).c_str());
}

std::string ErrorText(int error) {
    // The system's own error for the C library's number, worded by the
    // system in the messages' language (or its default one).
    struct TPair {
        int error;
        DWORD system;
    };
    static constexpr TPair Systems[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND}, {EACCES, ERROR_ACCESS_DENIED},     {ENOSPC, ERROR_DISK_FULL},
        {EEXIST, ERROR_FILE_EXISTS},    {EINVAL, ERROR_INVALID_PARAMETER}, {EPIPE, ERROR_BROKEN_PIPE},
        {EIO, ERROR_GEN_FAILURE},       {EBADF, ERROR_INVALID_HANDLE},     {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {EROFS, ERROR_WRITE_PROTECT},   {EISDIR, ERROR_DIRECTORY},
    };
    for (const TPair& p : Systems) {
        if (p.error != error) continue;
        const DWORD wanted = static_cast<DWORD>(RussianMessages() ? MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)
                                                                  : MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT));
        for (const DWORD language : {wanted, DWORD{0}}) {
            wchar_t* text = nullptr;
            const DWORD n = FormatMessageW(
                FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                p.system, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
            if (n == 0 || text == nullptr) continue;
            std::wstring wide(text, n);
            LocalFree(text);
            while (!wide.empty() &&
                   (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' || wide.back() == L'.'))
                wide.pop_back();
            return Utf8FromWide(wide);
        }
    }
    return std::strerror(error);
}

namespace {

// Whether a C stream is a console window.
HANDLE ConsoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Writes UTF-8 text to a console, whole characters at a time.
void WriteConsoleText(HANDLE console, std::string_view utf8) {
    const std::wstring wide = WideFromUtf8(std::string(utf8));
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// A stream buffer that hands whole UTF-8 characters to a console.
class TConsoleBuffer : public std::streambuf {
public:
    explicit TConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            pending_.push_back(static_cast<char>(c));
            if (c == '\n') sync();
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        if (pending_.find('\n') != std::string::npos) sync();
        return n;
    }
    int sync() override {
        // A character cut at the end waits for its other bytes.
        std::size_t whole = pending_.size();
        for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
            const auto b = static_cast<unsigned char>(pending_[pending_.size() - back]);
            if ((b & 0xC0) == 0x80) continue;
            const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            if (need > back) whole = pending_.size() - back;
            break;
        }
        WriteConsoleText(console_, std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
        return 0;
    }

private:
    HANDLE console_;
    std::string pending_;
};

}  // namespace

void UseConsoleText() {
    static TConsoleBuffer* out = nullptr;
    static TConsoleBuffer* err = nullptr;
    if (HANDLE console = ConsoleOf(stdout); console != nullptr && out == nullptr) {
        out = new TConsoleBuffer(console);  // lives as long as the program
        std::cout.rdbuf(out);
    }
    if (HANDLE console = ConsoleOf(stderr); console != nullptr && err == nullptr) {
        err = new TConsoleBuffer(console);
        std::cerr.rdbuf(err);
    }
}

void MarkRunning() {
    // Held until the process ends; the system closes them. The global name
    // is seen from every session, the plain one from this session even
    // where the global one cannot be made.
    CreateMutexW(nullptr, FALSE, L"Global\\" PIPESTRENGTH_RUNNING_MUTEX);
    CreateMutexW(nullptr, FALSE, PIPESTRENGTH_RUNNING_MUTEX);
}

void PrintText(std::FILE* stream, const std::string& utf8) {
    if (HANDLE console = ConsoleOf(stream)) {
        std::fflush(stream);
        WriteConsoleText(console, utf8);
        return;
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}

#else

std::vector<std::string> CommandLine(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::FILE* OpenFile(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }

std::string ErrorText(int error) { return std::strerror(error); }

void UseConsoleText() {}

void MarkRunning() {}

void PrintText(std::FILE* stream, const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}

#endif

}  // namespace elvix::batch
