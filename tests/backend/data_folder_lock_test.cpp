// One game per data folder: the first copy holds the lock, the others are told it is taken, and
// the lock goes with its holder however the holder ends.
#include "platform/core/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using State = rh::DataFolderLock::State;

class DataFolderLockTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rh-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Starts a process that takes the lock and waits to be killed; returns its id once it holds
    // it (or -1 when it could not).
    pid_t holderProcess() {
        int fds[2];
        if (::pipe(fds) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            rh::DataFolderLock lock(folder);
            const char held = lock.state() == State::held ? 'y' : 'n';
            if (::write(fds[1], &held, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char held = 0;
        const bool answered = ::read(fds[0], &held, 1) == 1;
        ::close(fds[0]);
        if (answered && held == 'y') return pid;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }

    std::string folder;
};

TEST_F(DataFolderLockTest, TheFirstHolderKeepsItUntilItLetsGo) {
    auto first = std::make_unique<rh::DataFolderLock>(folder);
    EXPECT_EQ(first->state(), State::held);
    {
        // Another copy, in this process or another, is refused while the first holds it.
        rh::DataFolderLock second(folder);
        EXPECT_EQ(second.state(), State::busy);
    }
    EXPECT_EQ(rh::DataFolderLock(folder).state(), State::busy);
    struct stat st;
    ASSERT_EQ(::stat((folder + "/reefhunt.lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    first.reset();
    EXPECT_EQ(rh::DataFolderLock(folder).state(), State::held);
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
    const pid_t holder = holderProcess();
    ASSERT_GT(holder, 0);
    EXPECT_EQ(rh::DataFolderLock(folder).state(), State::busy);
    ::kill(holder, SIGKILL);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    EXPECT_EQ(rh::DataFolderLock(folder).state(), State::held);
}

TEST_F(DataFolderLockTest, WithoutALockFileNothingIsHeldAndItSaysWhy) {
    struct Case {
        const char* name;
        void (*make)(const std::string& lockPath);
    };
    const Case cases[] = {
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); }},
        {"a link in its place", [](const std::string& p) { fs::create_symlink("/etc/hostname", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lockPath = folder + "/reefhunt.lock";
        fs::remove_all(lockPath);
        c.make(lockPath);
        rh::DataFolderLock lock(folder);
        EXPECT_EQ(lock.state(), State::unavailable);
        EXPECT_FALSE(lock.error().empty());
    }
    rh::DataFolderLock missing(folder + "/no/such/folder");
    EXPECT_EQ(missing.state(), State::unavailable);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

}  // namespace
