#include "batch/OutputFile.h"

#include "batch/Messages.h"
#include "values/Cp1251.h"

#include <cerrno>
#include <csignal>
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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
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

#ifndef _WIN32
// The prefix and six characters that differ from one process and attempt
// to the next.
std::string PrefixedName(const std::string& prefix, unsigned attempt) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned long seed = static_cast<unsigned long>(getpid()) * 2654435761UL + attempt * 40503UL +
                         static_cast<unsigned long>(time(nullptr));
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) {
        name += letters[seed % 62];
        seed = seed / 62 + seed * 7;
    }
    return name;
}
#endif

#ifndef _WIN32
// The named temporary file, for a signal handler, which may only use what
// is ready: its name in a fixed buffer, armed while the file has it.
char signalledName[4096];
volatile std::sig_atomic_t armed = 0;
struct sigaction previousActions[NSIG];

// The signals that end a run without its own course (the ending signals
// have one: the run stops at a row and removes the file itself).
constexpr int OtherEndings[] = {SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
                                SIGSYS,  SIGABRT, SIGBUS,  SIGFPE,  SIGILL,    SIGSEGV, SIGTRAP};

extern "C" void RemoveThenEnd(int signal) {
    RemoveTemporaryNow();
    // The signal again, handled as before: with the usual action, it ends
    // the run (a fault comes back when the instruction is run again).
    sigaction(signal, &previousActions[signal], nullptr);
    raise(signal);
}

void CatchOtherEndings() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    for (const int signal : OtherEndings) {
        struct sigaction action {};
        action.sa_handler = RemoveThenEnd;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &previousActions[signal]);
        // One the program was told to ignore stays ignored.
        if (previousActions[signal].sa_handler == SIG_IGN) sigaction(signal, &previousActions[signal], nullptr);
    }
}

// Gives the temporary file's name to the handler; false where the name is
// too long to keep (the file is then removed in the ordinary ways only).
void Arm(const std::string& name) {
    if (name.size() >= sizeof signalledName) return;
    CatchOtherEndings();
    armed = 0;
    name.copy(signalledName, name.size());
    signalledName[name.size()] = '\0';
    armed = 1;
}
#endif

}  // namespace

void RemoveTemporaryNow() noexcept {
#ifndef _WIN32
    if (armed != 0) unlink(signalledName);
    armed = 0;
#endif
}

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

namespace {

// The name a temporary file for `path` takes: hidden beside it, and saying
// whose it is.
std::string TemporaryPrefix(const std::string& path) {
    const std::filesystem::path p = PathOf(path);
    std::string name = ".";
    name += NameOf(p.filename());
    name += ".pipestrength-";
    return NameOf(p.parent_path() / PathOf(name));
}

}  // namespace

TOutputFile::TOutputFile(std::string path, [[maybe_unused]] bool unnamed) : path_(std::move(path)) {
    const std::string prefix = TemporaryPrefix(path_);
#ifdef _WIN32
    for (int attempt = 0; file_ == nullptr; ++attempt) {
        temporary_ = prefix + std::to_string(_getpid()) + "-" + std::to_string(attempt);
        const int fd =
            _wopen(WideFromUtf8(temporary_).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd < 0) {
            if (errno == EEXIST && attempt < 100) continue;
            Fail(temporary_, errno);
        }
        file_ = _fdopen(fd, "wb");
    }
#else
    int fd = -1;
#ifdef O_TMPFILE
    // An unnamed file in the folder the file is in: it gets a name only in
    // Commit.
    const std::string folder = NameOf(PathOf(path_).parent_path());
    if (unnamed) fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    unnamed_ = fd >= 0;
#endif
    if (fd < 0) {
        std::string name = prefix + "XXXXXX";
        fd = mkstemp(name.data());
        if (fd < 0) Fail(path_, errno);
        temporary_ = name;
        Arm(temporary_);
    }
    file_ = fdopen(fd, "wb");
#endif
    if (file_ == nullptr) {
        const int error = errno;
        if (!temporary_.empty()) RemoveFile(temporary_);
        Fail(temporary_.empty() ? path_ : temporary_, error);
    }
}

TOutputFile::~TOutputFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!temporary_.empty()) RemoveFile(temporary_);
#ifndef _WIN32
    armed = 0;
#endif
}

#ifndef _WIN32
namespace {

// Copies the finished temporary file's bytes over the file itself, which
// keeps its inode: its other names see them.
void WriteThrough(int from, const std::string& path) {
    const int to = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (to < 0) Fail(path, errno);
    char buffer[1 << 16];
    if (lseek(from, 0, SEEK_SET) != 0) Fail(path, errno);
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(to);
            Fail(path, error);
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                const int error = errno;
                close(to);
                Fail(path, error);
            }
            done += put;
        }
    }
    if (fsync(to) != 0 || close(to) != 0) Fail(path, errno);
}

}  // namespace
#endif

TOutputFile::TCommitted TOutputFile::Commit() {
#ifndef _WIN32
    errno = 0;
    if (std::fflush(file_) != 0) Fail(path_, errno != 0 ? errno : EIO);
    const int fd = fileno(file_);
    struct stat old;
    const bool replacing = stat(path_.c_str(), &old) == 0;
    if (replacing && old.st_nlink > 1) {
        WriteThrough(fd, path_);
        return WrittenThrough;  // the destructor removes the temporary file
    }
    // The owner and group of the file replaced, where the system lets this
    // user give them (root always); then its permissions without the
    // set-id bits; a new file gets the usual mode.
    mode_t mode;
    if (replacing) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Another user's file and group: the new file stays this user's.
        }
        mode = old.st_mode & 0777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) Fail(path_, errno);
    if (unnamed_) {
        // A name for the unnamed file, then the file's own by rename, which
        // replaces the old file in one step.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (unsigned attempt = 0; temporary_.empty(); ++attempt) {
            const std::string name = PrefixedName(TemporaryPrefix(path_), attempt);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
                temporary_ = name;
                Arm(temporary_);
            } else if (errno != EEXIST || attempt == 100) Fail(path_, errno);
        }
    }
#endif
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail(temporary_, errno != 0 ? errno : EIO);
#ifdef _WIN32
    if (!MoveFileExW(WideFromUtf8(temporary_).c_str(), WideFromUtf8(path_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail(path_, GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO);
#else
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) throw TIoError{Fmt(Tr("cannot write %1: %2"), {path_, error.message()})};
    // The temporary name is gone with the rename; a signal from now on has
    // nothing to remove.
    armed = 0;
#endif
    temporary_.clear();
    return Replaced;
}

}  // namespace elvix::batch
