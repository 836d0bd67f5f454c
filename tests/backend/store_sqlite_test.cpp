// What only the file-backed store has to get right: durability at commit and nowhere else,
// surviving a kill at any instant, private file modes, and recovering from files it cannot use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

// path() stays empty if the folder could not be made; the fixture's SetUp turns that into a
// failure before a store is opened in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "rh-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The umask belongs to the whole process, so the old value is put back on leaving the scope, also
// when an ASSERT returns from the test early.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old_); }

private:
    mode_t old_;
};

// Returns the permission bits, including setuid, setgid and sticky, or -1 when stat fails. -1
// equals none of the expected modes, so a missing file fails the comparison too.
int fileMode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same. The tests use this to compare journal files that may not exist.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are written out
    // before the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file directly, to build the databases the store has to cope with.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it has to be released with sqlite3_free, which accepts the
    // null left by a successful run.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The value column of one key as text, read past the store; empty when the key is absent.
std::string storedValue(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    std::string value;
    // Opened read-only, so looking at a row cannot change it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
        // SQLITE_STATIC tells SQLite not to copy the key, which is fine because key outlives the
        // statement.
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            // SQLite converts the column to text, so the integer 2 comes back as "2". The bytes
            // belong to the statement, so they are copied into value before it is finalized.
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Returns the full paths of the files in dir whose names start with name + ".bad-". Their -wal and
// -shm companions are left out so that one moved store counts once. The order is that of the
// directory listing, which is unspecified.
std::vector<std::string> movedAside(const std::string& dir, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string file = entry.path().filename().string();
        if (file.rfind(name + ".bad-", 0) == 0 && file.find("-wal") == std::string::npos &&
            file.find("-shm") == std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// A missing journal counts as size 0.
std::uintmax_t walSize(const std::string& path) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path + "-wal", ec);
    return ec ? 0 : size;
}

class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

    std::unique_ptr<rh::SqliteStore> open() { return rh::SqliteStore::open(path, log); }

    // dir is declared before path, which is built from it. Stores held in a test's local variables
    // are closed before the fixture, and with it the folder, goes away.
    TempDir dir;
    std::string path = dir.path() + "/prefs.db";
    rh::Log log;
};

TEST_F(SqliteStoreTest, CommitWritesOnlyWhenSomethingChanged) {
    // The store stays open for the whole test, because SQLite normally folds the journal into the
    // main file and deletes it when the last connection closes, and the sizes below would then
    // mean nothing.
    auto store = open();
    store->setInt("coins", 1);
    store->setString("name", "Kai");
    store->commit();
    const std::uintmax_t afterFirst = walSize(path);
    ASSERT_GT(afterFirst, 0u);

    // Nothing is pending here, and the calls that follow write the values already saved and delete
    // a key that is not there. Neither commit may add to the journal, so its size must not move.
    store->commit();
    store->setInt("coins", 1);
    store->setString("name", "Kai");
    store->deleteKey("absent");
    store->commit();
    EXPECT_EQ(walSize(path), afterFirst);

    // The counterpart to the check above: one changed value must make the journal grow again,
    // which shows that its size really does reveal a write.
    store->setInt("coins", 2);
    store->commit();
    EXPECT_GT(walSize(path), afterFirst);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreTest, OnlyCommittedWritesSurviveADeathWithoutCommit) {
    {
        // The inner scope closes the store before the fork. This saves both values and keeps an
        // open SQLite connection from being carried into the child, which SQLite does not support.
        auto store = open();
        store->setString("kept", "old");
        store->setInt("dropped", 1);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rh::Log childLog;
        auto store = rh::SqliteStore::open(path, childLog);
        store->setInt("coins", 1);
        store->deleteKey("dropped");
        store->commit();
        // Nothing from here on is committed, so even the deleteAll() must leave no mark. The
        // parent expects coins to be 1 and kept to be "old".
        store->setInt("coins", 2);
        store->setInt("lost", 3);
        store->setString("kept", "new");
        store->deleteAll();
        _exit(0);  // dies without closing the store, as a crash would
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));

    auto store = open();
    EXPECT_EQ(store->getInt("coins"), 1);
    EXPECT_FALSE(store->hasKey("dropped"));
    EXPECT_FALSE(store->hasKey("lost"));
    EXPECT_EQ(store->getString("kept"), "old");
    EXPECT_TRUE(log.lines().empty());
}

// A child commits generation after generation, each commit rewriting every key, and is killed
// at random instants. Whatever survives must be one whole generation, no older than the last one
// the child reported as committed.
TEST_F(SqliteStoreTest, KillAtAnyInstantLeavesOneWholeGeneration) {
    UmaskGuard looseUmask(0);  // the store must not rely on the player's umask
    constexpr int kKeys = 50;
    constexpr int kRounds = 10;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // A delay of 0 to 8 milliseconds spreads the kills over different moments of the writer's
    // loop.
    std::uniform_int_distribution<int> delayUs(0, 8000);

    auto key = [](int i) { return "fish" + std::to_string(i); };
    // The generation that survived the previous round; a later round must not fall behind it.
    int previous = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        // The child sends each generation number through this pipe once its commit has returned,
        // which tells the parent the least it must find after the kill.
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            rh::Log childLog;
            auto store = rh::SqliteStore::open(path, childLog);
            // Carries on from the generation that survived, so the numbers keep rising from round
            // to round and can be compared with previous.
            for (int g = store->getInt(key(0)) + 1;; ++g) {
                for (int i = 0; i < kKeys; ++i) store->setInt(key(i), g);
                store->setString("text", std::to_string(g));
                // Halves of whole numbers this small are exact in a float, so the parent can
                // compare them with ==.
                store->setFloat("half", static_cast<float>(g) * 0.5f);
                // This key comes and goes with each generation: after 7 it holds 7, after 8 it is
                // gone. A commit applied in part would show up as a leftover or a missing row.
                if (g % 2) {
                    store->setInt("odd", g);
                } else {
                    store->deleteKey("odd");
                }
                store->commit();
                // Sent after commit() returns, so the parent does not hear of a generation that
                // was not yet committed.
                if (write(fds[1], &g, sizeof g) != sizeof g) _exit(1);
            }
        }
        // The parent has to close its own copy of the write end. Otherwise the reading loop below
        // would wait for more data and not see the end of the pipe once the child is dead.
        close(fds[1]);
        int reported = 0;
        // Wait for one commit so every round kills a child that is busy writing.
        const bool started = read(fds[0], &reported, sizeof reported) == sizeof reported;
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);  // before any assertion, so a failure never leaves it running
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer died before its first commit";
        EXPECT_TRUE(WIFSIGNALED(status));
        // Collects the reports still waiting in the pipe. The last one read is the newest
        // generation known to be committed, and the loop ends when the pipe is empty and its
        // writer is gone.
        for (int g; read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g);) reported = g;
        close(fds[0]);

        auto store = open();
        ASSERT_TRUE(store->isPersistent());
        // If 41 was the last report, 41 or 42 may be found here, because the kill can strike after
        // commit 42 has landed but before its number is sent.
        const int g = store->getInt(key(0), -1);
        // The one commit in flight when the kill came may or may not have landed.
        EXPECT_TRUE(g == reported || g == reported + 1) << g << " vs reported " << reported;
        EXPECT_GE(g, previous);
        // Each remaining key must carry the same generation as key 0, as a mixture would mean a
        // torn commit. ASSERT stops at the first mismatch instead of listing up to 49 of them.
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(store->getInt(key(i), -1), g) << key(i);
        EXPECT_EQ(store->getString("text"), std::to_string(g));
        EXPECT_EQ(store->getFloat("half"), static_cast<float>(g) * 0.5f);
        EXPECT_EQ(store->hasKey("odd"), g % 2 == 1);
        EXPECT_EQ(store->getInt("odd", 0), g % 2 ? g : 0);
        previous = g;

        // Checked while the store is open, since the -wal and -shm files normally disappear when
        // it closes.
        if (round == kRounds - 1) {
            for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
                EXPECT_EQ(fileMode(file), 0600) << file;
            }
        }
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreTest, FilesAreReadableByTheOwnerOnly) {
    // A umask of 0 removes no permission bits, so a mode of 0600 can come only from the store
    // itself.
    UmaskGuard looseUmask(0);
    {
        auto store = open();
        store->setInt("coins", 3);
        store->commit();
        for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
            EXPECT_EQ(fileMode(file), 0600) << file;
        }
    }
    // A file left readable by others, say copied in by hand, is made private again.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // Tightening the mode must not cost any data, so the value saved earlier is read back as well.
    auto store = open();
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_EQ(store->getInt("coins"), 3);
}

// make builds the broken entry at the given path, and reason is the exact text expected in
// brackets at the end of the store's log line.
struct UnreadableCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* reason;
};

void garbage(const std::string& path) {
    // The fixed seed yields the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    writeFile(path, bytes);
}

// The rows fail in different ways: no database at all, a sound database with the wrong tables or
// columns, a store cut in half, and a folder instead of a file. The lambdas capture nothing,
// because make is a plain function pointer.
const UnreadableCase kUnreadable[] = {
    {"garbage", garbage, "file is not a database"},
    {"garbage with journal files",
     [](const std::string& path) {
         garbage(path);
         writeFile(path + "-wal", "stale wal");
         writeFile(path + "-shm", "stale shm");
     },
     "file is not a database"},
    {"text file", [](const std::string& path) { writeFile(path, "coins=5\n"); },
     "file is not a database"},
    {"some other database",
     [](const std::string& path) {
         runSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores "
                      "VALUES('a', 1);");
     },
     "not a Reef Hunt store"},
    {"store table with other columns",
     [](const std::string& path) {
         runSql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY, val INTEGER); INSERT INTO kv "
                      "VALUES('coins', 5);");
     },
     "not a Reef Hunt store"},
    {"truncated store",
     [](const std::string& path) {
         {
             rh::Log log;
             auto store = rh::SqliteStore::open(path, log);
             // 2000 values of 100 bytes take up many pages, so cutting the file in half keeps its
             // beginning but loses pages the database still refers to. The inner scope closes the
             // store before the cut.
             for (int i = 0; i < 2000; ++i) {
                 store->setString("key" + std::to_string(i), std::string(100, 'v'));
             }
         }
         fs::resize_file(path, fs::file_size(path) / 2);
     },
     "database disk image is malformed"},
    {"folder in the way", [](const std::string& path) { fs::create_directory(path); },
     "Is a directory"},
};

TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const UnreadableCase& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string file = caseDir.path() + "/prefs.db";
        c.make(file);
        const bool wasFolder = fs::is_directory(file);
        // The contents are read before open(), which will move the file away. A folder has no
        // bytes to read, so it is compared by type instead.
        const std::string original = wasFolder ? "" : readFile(file);
        const std::string originalWal = readFile(file + "-wal");

        rh::Log caseLog;
        auto store = rh::SqliteStore::open(file, caseLog);
        std::vector<std::string> aside = movedAside(caseDir.path(), "prefs.db");
        // Has to be an ASSERT, because aside[0] is used below and would be out of range if nothing
        // had been moved.
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(caseLog.lines().size(), 1u);
        EXPECT_EQ(caseLog.lines()[0], "Store: unreadable file " + file + " moved aside to " +
                                          aside[0] + " (" + c.reason + ")");
        // Nothing is destroyed: the player's old file is kept whole for recovery.
        if (wasFolder) {
            EXPECT_TRUE(fs::is_directory(aside[0]));
        } else {
            // Compared as booleans: a failure would otherwise print kilobytes of page bytes.
            EXPECT_TRUE(readFile(aside[0]) == original);
            EXPECT_TRUE(readFile(aside[0] + "-wal") == originalWal);
            EXPECT_EQ(fileMode(aside[0]), 0600);
        }

        EXPECT_TRUE(store->isPersistent());
        // "coins" and "key0" are names that some of the broken files contain, so finding either
        // would mean that old content had leaked into the new store.
        EXPECT_FALSE(store->hasKey("coins"));
        EXPECT_FALSE(store->hasKey("key0"));
        store->setInt("coins", 5);
        // Closing saves the value without a commit, and the reopen below shows that the
        // replacement is a proper file. That second open must log nothing and move nothing aside.
        store.reset();

        rh::Log reopenLog;
        store = rh::SqliteStore::open(file, reopenLog);
        EXPECT_EQ(store->getInt("coins"), 5);
        EXPECT_TRUE(reopenLog.lines().empty());
        EXPECT_EQ(movedAside(caseDir.path(), "prefs.db").size(), 1u);
    }
}

TEST_F(SqliteStoreTest, EachUnreadableFileKeepsItsOwnCopy) {
    for (const char* content : {"first bad file", "second bad file"}) {
        writeFile(path, content);
        // The returned store is destroyed at the end of this statement, leaving a fresh database
        // that the next pass overwrites with bad content. The second copy must then get a name of
        // its own instead of replacing the first.
        open();
    }
    std::vector<std::string> aside = movedAside(dir.path(), "prefs.db");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{readFile(aside[0]), readFile(aside[1])};
    // Sorted because the order of a directory listing is not defined.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SqliteStoreTest, RowsThatAreNoValueOfOursAreSkippedWithOneLine) {
    // The temporary store closes at once, which saves the one good row before SQL is run on the
    // file.
    open()->setInt("coins", 5);
    // Four rows, each unusable for its own reason: a blob as value, the integer 1099511627776 (2
    // to the power 40) that does not fit an int, the number 1e300 that is beyond the range of a
    // float, and a blob as key.
    runSql(path, "INSERT INTO kv VALUES('blob', x'00ff'), ('huge', 1099511627776), "
                 "('far', 1e300), (x'01', 1);");

    auto store = open();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Store: ignored 4 unusable entries in " + path);
    EXPECT_EQ(store->getInt("coins"), 5);
    EXPECT_FALSE(store->hasKey("blob"));
    EXPECT_FALSE(store->hasKey("huge"));
    EXPECT_FALSE(store->hasKey("far"));

    // Writing a skipped key replaces the bad row.
    store->setInt("huge", 1);
    // The count drops from 4 to 3 because "huge" is now an ordinary row. The other three are still
    // reported, so skipping a row does not delete it from the file.
    store.reset();
    log.clear();
    store = open();
    EXPECT_EQ(store->getInt("huge"), 1);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Store: ignored 3 unusable entries in " + path});
}

TEST_F(SqliteStoreTest, WithoutAFileTheStoreKeepsValuesInMemory) {
    const std::string missing = dir.path() + "/no/such/folder/prefs.db";
    auto store = rh::SqliteStore::open(missing, log);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Store: cannot open " + missing +
                                       " (No such file or directory); values will not be saved"});
    EXPECT_FALSE(store->isPersistent());
    // Without a file the store still has to work: writes, a commit and reads behave as usual and
    // add no further log line.
    store->setInt("coins", 4);
    store->setString("name", "Kai");
    store->commit();
    EXPECT_EQ(store->getInt("coins"), 4);
    EXPECT_EQ(store->getString("name"), "Kai");
    store.reset();
    // The store must not create the missing folders on its own.
    EXPECT_FALSE(fs::exists(dir.path() + "/no"));
    EXPECT_EQ(log.lines().size(), 1u);
}

// Another process holding the write lock (a second copy of the game) makes commits fail for a
// while: one log line, the changes are kept, and they land once the lock is free.
TEST_F(SqliteStoreTest, FailedCommitLogsOnceAndRetriesLater) {
    auto store = open();
    store->setInt("coins", 1);
    store->commit();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away without changing anything, so the store's
    // commits fail until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Two commits fail in a row, each with a new change, but just one line is logged. Both changes
    // have to stay pending, and reads must already see them.
    store->setInt("coins", 2);
    store->commit();
    store->setString("name", "Kai");
    store->commit();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Store: could not save to " + path +
                                                     " (database is locked); will retry"});
    EXPECT_EQ(store->getInt("coins"), 2);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing was set since the last failure, so whatever lands now is what the store kept from
    // the failed commits.
    store->commit();
    EXPECT_EQ(log.lines().size(), 1u);

    // Read the file itself while the store is still open, so its closing commit cannot help.
    EXPECT_EQ(storedValue(path, "coins"), "2");
    EXPECT_EQ(storedValue(path, "name"), "Kai");
}

// Runs `check` in a child process as an ordinary player, so that file modes bind even when the
// tests run as root; the folder is handed to that player first. Returns what the check reported
// (empty when all was well).
std::string asPlayer(const std::string& folder, const std::function<std::string()>& check) {
    // root ignores file modes, so read-only tests would prove nothing without the change of user.
    // Under an ordinary account the check runs with the account it already has.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    // The comma puts both calls under the same if. They come before the fork, while the process
    // still has the right to give the folder away.
    if (root) fs::permissions(folder, fs::perms::owner_all), void(::chown(folder.c_str(), kNobody, kNobody));
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        // The group has to change first, because after setuid the process no longer has the right
        // to change it.
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) report = "cannot become a player";
        if (report.empty()) report = check();
        // A failure recorded by a test macro in the child would be lost to the parent, so the
        // findings travel back as text. The _exit that follows keeps the child from returning into
        // the test and running the rest of it a second time.
        ssize_t ignored = ::write(fds[1], report.data(), report.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buf[512];
    // Reads to the end of the pipe before waiting for the child. The other way round, a report
    // large enough to fill the pipe would leave both processes waiting for each other.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A check that crashes may send nothing, and an empty report would pass for success. This text
    // turns it into a failure.
    if (!WIFEXITED(status)) report += " (the check did not finish)";
    return report;
}

// Collects mismatches as text, for a check that runs in another process.
struct Report {
    std::string text;
    template <class A, class B>
    void equal(const A& got, const B& want, const std::string& what) {
        // Written with == so that the compared types need no != of their own.
        if (!(got == want)) text += what + " differs; ";
    }
};

// A store the player can read but not write is read and kept exactly as it is: nothing moved
// aside, one line, and the game runs on without saving.
TEST_F(SqliteStoreTest, ReadOnlyStoreIsReadAndLeftAlone) {
    struct Case {
        const char* name;
        bool lockFile;  // else the folder
        const char* reason;
    };
    // With the folder at 0500 the file itself is still writable, but the journal files SQLite
    // needs beside it cannot be created, so the store must treat this case as read-only too.
    for (const Case& c : {Case{"file 0400", true, "Permission denied"},
                          Case{"folder 0500", false, "its folder cannot be written"}}) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string folder = caseDir.path();
        const std::string file = folder + "/prefs.db";
        std::string report = asPlayer(folder, [&] {
            Report r;
            {
                // The scope closes this store, so its file is complete before the bytes are read
                // and the modes are locked.
                rh::Log setupLog;
                auto store = rh::SqliteStore::open(file, setupLog);
                store->setInt("unlockLevel", 5);
                store->setString("name", "Kai");
                store->commit();
            }
            const std::string before = readFile(file);
            ::chmod(c.lockFile ? file.c_str() : folder.c_str(), c.lockFile ? 0400 : 0500);
            {
                rh::Log caseLog;
                auto store = rh::SqliteStore::open(file, caseLog);
                r.equal(store->getInt("unlockLevel"), 5, "unlockLevel");
                r.equal(store->getString("name"), std::string("Kai"), "name");
                r.equal(store->isPersistent(), false, "persistent");
                r.equal(caseLog.lines(),
                        std::vector<std::string>{"Store: " + file + " is read-only (" + c.reason +
                                                 "); values are read but will not be saved"},
                        "log");
                // The new value must be visible for as long as this store is open, yet not reach
                // the file. It reads as 6 here and as 5 again after the reopen further down.
                store->setInt("unlockLevel", 6);
                store->commit();
                r.equal(store->getInt("unlockLevel"), 6, "value in memory");
            }
            r.equal(movedAside(folder, "prefs.db").size(), 0u, "moved aside");
            r.equal(readFile(file) == before, true, "file bytes");
            ::chmod(file.c_str(), 0600);
            ::chmod(folder.c_str(), 0700);
            // With the modes restored, an ordinary open must find the old value and have nothing
            // to report.
            rh::Log againLog;
            auto again = rh::SqliteStore::open(file, againLog);
            r.equal(again->getInt("unlockLevel"), 5, "unlockLevel after");
            r.equal(againLog.lines().empty(), true, "no line after");
            return r.text;
        });
        EXPECT_EQ(report, "");
    }
}

// A read-only file that really is damaged is still moved aside: it holds nothing to keep reading.
TEST_F(SqliteStoreTest, DamagedReadOnlyFileIsStillMovedAside) {
    writeFile(path, "not a database at all, just some text");
    // Renaming a file takes write permission on its folder, not on the file, so mode 0400 does not
    // prevent the move.
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    std::string report = asPlayer(dir.path(), [&] {
        Report r;
        rh::Log caseLog;
        auto store = rh::SqliteStore::open(path, caseLog);
        r.equal(movedAside(dir.path(), "prefs.db").size(), 1u, "moved aside");
        // The replacement is a new file of the player's own, so this store can save again, unlike
        // one that is merely read-only.
        r.equal(store->isPersistent(), true, "persistent");
        r.equal(caseLog.lines().size(), 1u, "one line");
        return r.text;
    });
    EXPECT_EQ(report, "");
}

// A link in the store's place, or beside it, is never followed: what it points at keeps its
// bytes and its mode.
TEST_F(SqliteStoreTest, LinksInTheStoresPlaceAreNotFollowed) {
    const std::string outside = dir.path() + "/outside.db";
    {
        // Closed at the end of the scope, so the bytes recorded below are those of a finished
        // file.
        rh::Log otherLog;
        auto other = rh::SqliteStore::open(outside, otherLog);
        other->setInt("coins", 77);
    }
    // 0644 differs from the 0600 the store gives its own files, so a mode change made through the
    // link would be noticed.
    ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);
    const std::string outsideBytes = readFile(outside);
    ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
    {
        auto store = open();
        // It is the link itself that gets renamed. The store then starts empty with a file of its
        // own, so the 77 in the outside file must not show up as coins.
        std::vector<std::string> aside = movedAside(dir.path(), "prefs.db");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Store: unreadable file " + path + " moved aside to " +
                                                        aside[0] + " (a symbolic link)"});
        EXPECT_TRUE(store->isPersistent());
        EXPECT_FALSE(store->hasKey("coins"));
        store->setInt("coins", 1);
        store->commit();
    }
    EXPECT_EQ(fileMode(outside), 0644);
    EXPECT_TRUE(readFile(outside) == outsideBytes);
    struct stat st;
    // lstat looks at the entry itself. stat would follow a link and report a regular file either
    // way.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // Side files: a planted link is removed, never written through or made private.
    const std::string outsideWal = dir.path() + "/outside-wal";
    writeFile(outsideWal, "someone else's");
    ASSERT_EQ(::chmod(outsideWal.c_str(), 0644), 0);
    // The store was closed above, so the name of its journal is free for the link.
    ASSERT_EQ(::symlink(outsideWal.c_str(), (path + "-wal").c_str()), 0);
    {
        rh::Log againLog;
        auto store = rh::SqliteStore::open(path, againLog);
        // The database itself is sound, so its value must still be read; the stray link beside it
        // is no reason to start over.
        EXPECT_EQ(store->getInt("coins"), 1);
        store->setInt("coins", 2);
        store->commit();
    }
    EXPECT_EQ(fileMode(outsideWal), 0644);
    EXPECT_EQ(readFile(outsideWal), "someone else's");
    // A last reopen shows that the 2 went into the real database and was not lost along with the
    // removed link.
    rh::Log lastLog;
    EXPECT_EQ(rh::SqliteStore::open(path, lastLog)->getInt("coins"), 2);
}

// A sync or backup tool, or a player clearing data, replaces or deletes the file while the game
// runs. The next commit notices, puts everything the game holds into whatever is there now (its
// values over the file's, the file's other keys kept), and says so in one line.
TEST_F(SqliteStoreTest, AFileReplacedOrDeletedUnderTheGameGetsEverythingTheGameHolds) {
    struct Case {
        const char* name;
        void (*change)(const std::string& path, const std::string& folder);
        const char* line;  // after "Store: <path> "
        bool otherKept;    // the replacement's own key is there afterwards
    };
    const Case cases[] = {
        {"a store renamed over it",
         [](const std::string& path, const std::string& folder) {
             const std::string other = folder + "/restored.db";
             {
                 rh::Log otherLog;
                 auto store = rh::SqliteStore::open(other, otherLog);
                 store->setInt("unlockLevel", 2);
                 store->setString("other", "kept");
             }
             ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
         },
         "was replaced while the game ran; the game's values are written into the new file", true},
        {"deleted with its side files",
         [](const std::string& path, const std::string&) {
             for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
         },
         "was deleted while the game ran; the game's values are written into a new file", false},
        // The tool brings the replacement's write-ahead log along: what only that log holds counts.
        {"a store and its log renamed over both",
         [](const std::string& path, const std::string& folder) {
             const std::string other = folder + "/restored.db";
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db,
                                    "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                    "INSERT INTO kv VALUES('other', 'kept'), ('unlockLevel', 2);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             // Copied while it is open, so the rows live only in the log.
             fs::copy_file(other, other + ".copy");
             fs::copy_file(other + "-wal", other + ".copy-wal");
             sqlite3_close(db);
             ASSERT_EQ(::rename((other + ".copy-wal").c_str(), (path + "-wal").c_str()), 0);
             ASSERT_EQ(::rename((other + ".copy").c_str(), path.c_str()), 0);
         },
         "was replaced while the game ran; the game's values are written into the new file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string file = caseDir.path() + "/prefs.db";
        rh::Log caseLog;
        auto store = rh::SqliteStore::open(file, caseLog);
        store->setInt("unlockLevel", 5);
        store->setString("name", "Kai");
        store->commit();
        store->setInt("unlockLevel", 6);  // written but not yet committed when the file goes

        c.change(file, caseDir.path());
        store->commit();
        ASSERT_EQ(caseLog.lines(), std::vector<std::string>{"Store: " + file + " " + c.line});
        // The file at the path holds it all now, read past the store while it is still open.
        EXPECT_EQ(storedValue(file, "unlockLevel"), "6");
        EXPECT_EQ(storedValue(file, "name"), "Kai");
        EXPECT_EQ(storedValue(file, "other"), c.otherKept ? "kept" : "");
        EXPECT_EQ(store->getString("other"), c.otherKept ? "kept" : "");
        EXPECT_EQ(fileMode(file), 0600);

        // From then on it is the store's file like any other: one more commit lands, no more lines.
        store->setInt("unlockLevel", 7);
        store->commit();
        EXPECT_EQ(storedValue(file, "unlockLevel"), "7");
        store.reset();
        EXPECT_EQ(caseLog.lines().size(), 1u);
        rh::Log reopenLog;
        auto reopened = rh::SqliteStore::open(file, reopenLog);
        EXPECT_EQ(reopened->getInt("unlockLevel"), 7);
        EXPECT_EQ(reopened->getString("other"), c.otherKept ? "kept" : "");
        EXPECT_TRUE(reopenLog.lines().empty());
    }
}

// Noticed at the next commit even when the game wrote nothing since: quitting must not find the
// progress gone.
TEST_F(SqliteStoreTest, ADeletedFileIsWrittenAgainAtACommitWithNothingNew) {
    auto store = open();
    store->setInt("unlockLevel", 4);
    store->commit();
    for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
    store->commit();
    EXPECT_EQ(storedValue(path, "unlockLevel"), "4");
    EXPECT_EQ(log.lines().size(), 1u);
    store->commit();
    EXPECT_EQ(log.lines().size(), 1u);
}

// A second copy of the game reads the first one's store as it is and changes nothing of it:
// not its values, not a damaged file, not a link.
TEST_F(SqliteStoreTest, AStoreOpenedReadOnlyReadsTheProgressAndChangesNothing) {
    using Access = rh::SqliteStore::Access;
    auto owner = open();
    owner->setInt("unlockLevel", 5);
    owner->setString("name", "Kai");
    owner->commit();  // in the write-ahead log only, while the owner runs
    {
        rh::Log secondLog;
        auto second = rh::SqliteStore::open(path, secondLog, Access::readOnly);
        EXPECT_FALSE(second->isPersistent());
        EXPECT_EQ(second->getInt("unlockLevel"), 5);
        EXPECT_EQ(second->getString("name"), "Kai");
        second->setInt("unlockLevel", 9);
        second->setInt("cheat", 1);
        second->commit();
        EXPECT_EQ(second->getInt("unlockLevel"), 9);
        EXPECT_TRUE(secondLog.lines().empty());
    }
    EXPECT_EQ(storedValue(path, "unlockLevel"), "5");
    EXPECT_EQ(storedValue(path, "cheat"), "");
    // The owner goes on saving as before.
    owner->setInt("unlockLevel", 6);
    owner->commit();
    EXPECT_EQ(storedValue(path, "unlockLevel"), "6");
    EXPECT_TRUE(log.lines().empty());
    owner.reset();

    struct Case {
        const char* name;
        void (*make)(const std::string& path, const std::string& folder);
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p, const std::string&) { garbage(p); }, "file is not a database"},
        {"some other database",
         [](const std::string& p, const std::string&) { runSql(p, "CREATE TABLE scores(name TEXT);"); },
         "not a Reef Hunt store"},
        {"a link", [](const std::string& p, const std::string& folder) {
             writeFile(folder + "/elsewhere.db", "x");
             ASSERT_EQ(::symlink((folder + "/elsewhere.db").c_str(), p.c_str()), 0);
         }, "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string file = caseDir.path() + "/prefs.db";
        c.make(file, caseDir.path());
        struct stat before;
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        const std::string bytes = readFile(file);
        rh::Log caseLog;
        auto store = rh::SqliteStore::open(file, caseLog, Access::readOnly);
        EXPECT_EQ(caseLog.lines(), std::vector<std::string>{"Store: cannot read " + file + " (" + c.reason +
                                                            "); starting from defaults"});
        store->setInt("coins", 1);
        store.reset();
        struct stat after;
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_TRUE(readFile(file) == bytes);
        EXPECT_TRUE(movedAside(caseDir.path(), "prefs.db").empty());
    }
    // No file yet: nothing to read, nothing said, nothing made.
    TempDir emptyDir;
    rh::Log emptyLog;
    rh::SqliteStore::open(emptyDir.path() + "/prefs.db", emptyLog, Access::readOnly)->setInt("coins", 1);
    EXPECT_TRUE(emptyLog.lines().empty());
    EXPECT_TRUE(fs::is_empty(emptyDir.path()));
}

}  // namespace
