#include "batch/OutputFile.h"

#include "batch/Messages.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace elvix::batch {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw TIoError{Fmt(Tr("cannot write %1: %2"), {path, ErrorText(error)})};
}

// A UTF-8 name as a path of the system.
std::filesystem::path PathOf(const std::string& name) {
#ifdef _WIN32
    return std::filesystem::path(WideFromUtf8(name));
#else
    return std::filesystem::path(name);
#endif
}

std::string NameOf(const std::filesystem::path& path) {
#ifdef _WIN32
    return Utf8FromWide(path.wstring());
#else
    return path.string();
#endif
}

int RemoveFile(const std::string& name) {
#ifdef _WIN32
    return _wremove(WideFromUtf8(name).c_str());
#else
    return std::remove(name.c_str());
#endif
}

// The file a name stands for: a link is followed to its target, so that the
// link stays a link and the file it points to is the one replaced.
std::string LinkTarget(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = PathOf(name);
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hop) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return NameOf(path);
}

}  // namespace

TOutputPlace ExamineOutput(const std::string& name) {
    TOutputPlace place;
    place.path = name;
    if (name == "-") {
        place.kind = TOutputPlace::StandardOutput;
        return place;
    }
    namespace fs = std::filesystem;
    std::error_code error;
#ifndef _WIN32
    // The same file as standard output, through whatever name (/dev/stdout,
    // /proc/self/fd/1): the rows go there directly.
    struct stat named, out;
    if (stat(name.c_str(), &named) == 0 && fstat(STDOUT_FILENO, &out) == 0 && named.st_dev == out.st_dev &&
        named.st_ino == out.st_ino) {
        place.kind = TOutputPlace::StandardOutput;
        return place;
    }
#endif
    const fs::file_status status = fs::status(PathOf(name), error);
    if (!error && fs::exists(status)) {
        if (fs::is_regular_file(status)) {
            place.kind = TOutputPlace::RegularFile;
            place.path = LinkTarget(name);
            return place;
        }
        place.kind = TOutputPlace::NotAFile;
        place.what = fs::is_directory(status)                                     ? Tr("a folder")
                     : fs::is_fifo(status)                                        ? Tr("a FIFO (named pipe)")
                     : fs::is_socket(status)                                      ? Tr("a socket")
                     : fs::is_block_file(status) || fs::is_character_file(status) ? Tr("a device")
                                                                                  : Tr("not a regular file");
        return place;
    }
    // A link to nothing yet: the file is made where it points.
    place.path = LinkTarget(name);
    return place;
}

TOutputFile::TOutputFile(std::string path) : path_(std::move(path)) {
#ifdef _WIN32
    for (int attempt = 0; file_ == nullptr; ++attempt) {
        temporary_ = path_ + ".tmp" + std::to_string(_getpid()) + "-" + std::to_string(attempt);
        const int fd =
            _wopen(WideFromUtf8(temporary_).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd < 0) {
            if (errno == EEXIST && attempt < 100) continue;
            Fail(temporary_, errno);
        }
        file_ = _fdopen(fd, "wb");
    }
#else
    std::string name = path_ + ".XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) Fail(path_, errno);
    temporary_ = name;
    file_ = fdopen(fd, "wb");
#endif
    if (file_ == nullptr) {
        const int error = errno;
        RemoveFile(temporary_);
        Fail(temporary_, error);
    }
}

TOutputFile::~TOutputFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!temporary_.empty()) RemoveFile(temporary_);
}

void TOutputFile::Commit() {
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail(temporary_, errno != 0 ? errno : EIO);
#ifndef _WIN32
    // mkstemp makes a file only its owner may read.
    struct stat old;
    mode_t mode;
    if (stat(path_.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (chmod(temporary_.c_str(), mode) != 0) Fail(temporary_, errno);
#endif
#ifdef _WIN32
    if (!MoveFileExW(WideFromUtf8(temporary_).c_str(), WideFromUtf8(path_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail(path_, GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO);
#else
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) throw TIoError{Fmt(Tr("cannot write %1: %2"), {path_, error.message()})};
#endif
    temporary_.clear();
}

}  // namespace elvix::batch
