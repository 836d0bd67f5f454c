// The in-memory log and trace stay bounded in a long session, and a hold (a scenario's mark)
// still sees every line written after it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back("line " + std::to_string(i));
    return out;
}

TEST(LineBufferTest, KeepsTheLatestLinesWithinItsLimitAndCountsEveryLine) {
    rh::Log log;
    rh::Trace trace;
    log.memory().setLimit(100);
    trace.memory().setLimit(100);
    for (const std::string& l : numbered(0, 10000)) {
        log.write(l);
        trace.write(l);
    }
    for (const rh::LineBuffer* b : {&log.memory(), &trace.memory()}) {
        EXPECT_LE(b->lines().size(), 200u);
        EXPECT_GE(b->lines().size(), 100u);
        EXPECT_EQ(b->position(), 10000u);
        EXPECT_EQ(b->lines().back(), "line 9999");
        // What is kept is the unbroken tail.
        const size_t kept = b->lines().size();
        EXPECT_EQ(b->lines(), numbered(10000 - static_cast<int>(kept), 10000));
        EXPECT_EQ(b->since(9990), numbered(9990, 10000));
    }
    EXPECT_TRUE(log.contains("line 9999"));
    EXPECT_FALSE(log.contains("line 0"));
}

TEST(LineBufferTest, AHoldKeepsEveryLineSinceItsMark) {
    rh::Log log;
    log.memory().setLimit(10);
    for (const std::string& l : numbered(0, 50)) log.write(l);
    const uint64_t mark = log.memory().position();
    log.memory().holdFrom(mark);
    for (const std::string& l : numbered(50, 5000)) log.write(l);
    EXPECT_EQ(log.memory().since(mark), numbered(50, 5000));
    EXPECT_EQ(log.memory().since(4990), numbered(4990, 5000));

    // Released, the buffer shrinks back on the next lines.
    log.memory().releaseHold();
    log.write("after");
    for (const std::string& l : numbered(0, 30)) log.write(l);
    EXPECT_LE(log.lines().size(), 20u);
    EXPECT_EQ(log.memory().position(), 5031u);

    // Clearing empties the list but positions go on counting.
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.memory().position(), 5031u);
    log.write("x");
    EXPECT_EQ(log.memory().since(5031), std::vector<std::string>{"x"});
}

int modeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST(LogFileTest, IsPrivateWhateverTheUmaskAndFollowsNoLink) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "rh-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const mode_t oldMask = ::umask(0);
    const std::string path = dir + "/reefhunt.log";
    {
        rh::Log log;
        ASSERT_TRUE(log.openFile(path));
        log.write("hello");
    }
    EXPECT_EQ(modeOf(path), 0600);

    // An old log left readable by others is made private when it is opened again.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    {
        rh::Log log;
        ASSERT_TRUE(log.openFile(path));
    }
    EXPECT_EQ(modeOf(path), 0600);

    // A link in the log's place is refused and its target left untouched.
    const std::string target = dir + "/elsewhere";
    std::ofstream(target) << "keep";
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    const std::string link = dir + "/linked.log";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    {
        rh::Log log;
        EXPECT_FALSE(log.openFile(link));
        log.write("not in the target");
    }
    EXPECT_EQ(modeOf(target), 0644);
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "keep");

    ::umask(oldMask);
    fs::remove_all(dir);
}

}  // namespace
