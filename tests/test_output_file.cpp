// The output file of the batch companion under signals: the named
// temporary file (the form used where the system has no unnamed files) is
// removed by any signal that ends the run, and never once it is in place.
#include "batch/OutputFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

namespace elvix::batch {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each case, removed at the end.
class OutputFileSignals : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "output-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // What is in the folder, by name.
    std::string Listing() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(folder_)) names += entry.path().filename().string() + " ";
        return names;
    }

    // Runs `body` in a child process and answers the signal that ended it
    // (0 if it ended some other way).
    template <class Body>
    int EndingSignal(Body body) {
        const pid_t child = fork();
        if (child == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    fs::path folder_;
};

TEST_F(OutputFileSignals, ASignalThatEndsTheRunRemovesTheNamedTemporaryFile) {
    for (const int signal : {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGABRT}) {
        SCOPED_TRACE(strsignal(signal));
        const int ended = EndingSignal([&] {
            TOutputFile file((folder_ / "out.csv").string(), false);
            std::fputs("id,pressure\r\n", file.Stream());
            std::fflush(file.Stream());
            // The file is there, under a name that says whose it is.
            if (Listing().find(".out.csv.pipestrength-") == std::string::npos) _exit(3);
            raise(signal);
        });
        EXPECT_EQ(ended, signal);
        EXPECT_EQ(Listing(), "");
    }
}

TEST_F(OutputFileSignals, ASignalAfterTheFileIsInPlaceLeavesIt) {
    const int ended = EndingSignal([&] {
        TOutputFile file((folder_ / "out.csv").string(), false);
        std::fputs("id,pressure\r\n", file.Stream());
        file.Commit();
        raise(SIGUSR1);
    });
    EXPECT_EQ(ended, SIGUSR1);
    EXPECT_EQ(Listing(), "out.csv ");
}

}  // namespace
}  // namespace elvix::batch
#endif
