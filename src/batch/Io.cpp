#include "batch/Io.h"

#include "batch/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace elvix::batch {

std::size_t TFileSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(buffer, 1, size, file_);
        if (got != 0 || !std::ferror(file_)) return got;
        if (errno != EINTR) throw TIoError{Fmt(Tr("cannot read %1: %2"), {name_, std::strerror(errno)})};
        std::clearerr(file_);
        if (interrupted_ != nullptr && *interrupted_ != 0) return 0;
    }
}

namespace {

// Holds SIGINT and SIGTERM back for its lifetime.
class TSignalsHeld {
#ifndef _WIN32
public:
    TSignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~TSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t previous_;
#endif
};

}  // namespace

void TFileSink::Fail(int error) {
    throw TIoError{Fmt(Tr("cannot write %1: %2"), {name_, error != 0 ? std::strerror(error) : Tr("the write failed")}),
                   error == EPIPE};
}

void TFileSink::Write(const char* data, std::size_t size) {
    [[maybe_unused]] const TSignalsHeld held;
    errno = 0;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) Fail(errno);
}

void TFileSink::Flush() {
    [[maybe_unused]] const TSignalsHeld held;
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

}  // namespace elvix::batch
