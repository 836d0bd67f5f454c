// A real game on the SQLite store, killed with SIGKILL at random moments of its menu → level →
// home campaign and started again on the same folder each time: the store always passes its
// integrity check and the progress never goes back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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

struct Game {
    pid_t pid = -1;
    int out = -1;  // the game's standard output: one line per finished round
};

Game startGame(const std::string& binary, const std::string& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);
        ::execl(binary.c_str(), binary.c_str(), "--campaign", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Waits until the game has finished a round (its line is out), or the time is up.
bool waitForRound(int fd, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::string seen;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buf[256];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find('\n') != std::string::npos) return true;
    }
    return false;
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
        Game game = startGame(binary, dir);
        const pid_t pid = game.pid;
        ASSERT_GT(pid, 0);
        // Every fourth run first finishes a round, so the campaign moves on however loaded the
        // machine is; the kill itself still lands at a random moment after that.
        if (kill % 4 == 3) waitForRound(game.out, std::chrono::seconds(30));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ::close(game.out);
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
    EXPECT_GE(last.rounds, kKills / 4);
    EXPECT_GE(last.unlockLevel, 4);
    fs::remove_all(dir);
}

}  // namespace
