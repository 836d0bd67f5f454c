// A real game on the SQLite store, killed with SIGKILL at random moments of its menu → level →
// home campaign and started again on the same folder each time: the store always passes its
// integrity check and the progress never goes back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 36;

struct Progress {
    bool ok = false;
    std::string integrity;
    int unlockLevel = 1;
    int rounds = 0;
};

int intValue(sqlite3* db, const char* key, int fallback) {
    sqlite3_stmt* st = nullptr;
    int value = fallback;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    return value;
}

// Read the way the next run of the game will: a normal open, which replays the WAL.
Progress readProgress(const std::string& path) {
    Progress p;
    if (!fs::exists(path)) {
        p.ok = true;
        p.integrity = "ok";
        return p;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return p;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        p.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    p.unlockLevel = intValue(db, "unlockLevel", 1);
    p.rounds = intValue(db, "campaignRounds", 0);
    sqlite3_close(db);
    p.ok = true;
    return p;
}

pid_t startGame(const std::string& binary, const std::string& dir) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execl(binary.c_str(), binary.c_str(), "--campaign", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(StoreKillTest, ProgressSurvivesSigkillAtRandomMoments) {
    const char* binary = std::getenv("REEFHUNT_BIN");
    ASSERT_NE(binary, nullptr) << "REEFHUNT_BIN names the game to kill";
    std::string dir = (fs::temp_directory_path() / "rh-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string store = dir + "/prefs.db";

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // From the first frames (the store being opened) to well into a level.
    std::uniform_int_distribution<int> delayMs(5, 900);

    Progress last = readProgress(store);
    int survived = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t pid = startGame(binary, dir);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A game that stopped by itself (it could not start) is a failure, not a kill survived.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill << " status " << status;

        Progress now = readProgress(store);
        ASSERT_TRUE(now.ok) << "kill " << kill << ": the store cannot be opened";
        ASSERT_EQ(now.integrity, "ok") << "kill " << kill;
        EXPECT_GE(now.unlockLevel, last.unlockLevel) << "kill " << kill;
        EXPECT_GE(now.rounds, last.rounds) << "kill " << kill;
        last = now;
        ++survived;
    }
    std::printf("kills survived: %d of %d; rounds played %d, unlockLevel %d\n", survived, kKills, last.rounds,
                last.unlockLevel);
    // The campaign really moved on between kills; otherwise nothing was tested.
    EXPECT_GE(last.rounds, 5);
    EXPECT_GE(last.unlockLevel, 4);
    fs::remove_all(dir);
}

}  // namespace
