// A real game on the SQLite store, killed with SIGKILL at random moments of its menu → level →
// home campaign and started again on the same folder each time: the store always passes its
// integrity check and the progress never goes back. The moments are game frames (the campaign
// says "frame N" as it goes), so a busy machine changes when the kills land in wall time, never
// how far the game got.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 36;
// From the first frames (the store being opened) to three rounds or so of the campaign.
constexpr int kLastKillFrame = 4000;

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
    int out = -1;  // the game's standard output: "frame N" as it goes, a line per finished round
    std::string pending;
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
    Game game;
    game.pid = pid;
    game.out = fds[0];
    return game;
}

// The game's next line, waiting as long as it takes; false once its output has closed.
bool nextLine(Game& game, std::string& line) {
    for (;;) {
        const size_t end = game.pending.find('\n');
        if (end != std::string::npos) {
            line = game.pending.substr(0, end);
            game.pending.erase(0, end + 1);
            return true;
        }
        char buf[4096];
        const ssize_t n = ::read(game.out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        game.pending.append(buf, static_cast<size_t>(n));
    }
}

// Reads the game's lines until one starts with `prefix` and its number is at least `atLeast`.
bool waitFor(Game& game, const std::string& prefix, long atLeast) {
    std::string line;
    while (nextLine(game, line))
        if (line.rfind(prefix, 0) == 0 && std::atol(line.c_str() + prefix.size()) >= atLeast) return true;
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
    std::uniform_int_distribution<int> killFrame(0, kLastKillFrame);

    Progress last = readProgress(store);
    int survived = 0, progressed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        Game game = startGame(binary, dir);
        const pid_t pid = game.pid;
        ASSERT_GT(pid, 0);
        // Every fourth run first finishes a round, so the campaign moves on; the kill itself
        // still lands at a random frame after that. Frame 0 kills while the store opens.
        if (kill % 4 == 3) {
            EXPECT_TRUE(waitFor(game, "round ", 1)) << "kill " << kill << ": the game stopped";
        }
        const int frame = killFrame(rng);
        if (frame > 0) waitFor(game, "frame ", frame);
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
        if (now.rounds > last.rounds) ++progressed;
        last = now;
        ++survived;
    }
    std::printf("kills survived: %d of %d, %d of them after progress was saved; rounds played %d, unlockLevel %d\n",
                survived, kKills, progressed, last.rounds, last.unlockLevel);
    // The campaign really moved on between kills; otherwise nothing was tested.
    EXPECT_GE(progressed, kKills / 4);
    EXPECT_GE(last.rounds, kKills / 4);
    EXPECT_GE(last.unlockLevel, 4);
    fs::remove_all(dir);
}

}  // namespace
