#include "batch/Io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace elvix::batch {

std::size_t TFileSource::Read(char* buffer, std::size_t size) {
    const std::size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_)) throw TIoError{"cannot read " + name_ + ": " + std::strerror(errno)};
    return got;
}

void TFileSink::Fail(int error) {
    throw TIoError{"cannot write " + name_ + ": " + (error != 0 ? std::strerror(error) : "the write failed"),
                   error == EPIPE};
}

void TFileSink::Write(const char* data, std::size_t size) {
    errno = 0;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) Fail(errno);
}

void TFileSink::Flush() {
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

void UseBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace elvix::batch
