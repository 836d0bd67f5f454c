#include "platform/backend/sqlite/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <type_traits>

namespace rh {

namespace {

// Long enough to ride out another instance's commit, short enough that a frame never stalls
// noticeably behind a stuck one.
constexpr int kBusyTimeoutMs = 250;

// Files SQLite may keep beside the database. A stale journal or WAL would be replayed into a
// fresh database of the same name, so they always move together with the main file.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

enum class Outcome {
    ok,
    unreadable,   // the file is there but is not a store we can use: move it aside
    unavailable,  // the file may be fine but cannot be used now: leave it alone
};

struct Attempt {
    sqlite3* db = nullptr;
    Outcome outcome = Outcome::ok;
    std::string reason;
    // The player may read the file but not write it (or its folder): it is read, never changed.
    bool readOnly = false;
    std::string readOnlyReason;
};

Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Outcome::unreadable;
        default:
            return Outcome::unavailable;
    }
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    int prepareResult() const { return rc_ == SQLITE_OK ? SQLITE_ERROR : rc_; }
    sqlite3_stmt* get() const { return stmt_; }

    // Steps once for statements that return no rows, leaving the statement ready for reuse.
    int run() {
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

Attempt fail(Attempt& a, Outcome outcome, std::string reason) {
    // Closing normally would checkpoint the WAL into a file we are about to move aside; keep
    // both exactly as found.
    if (a.db) sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(a.db);
    return Attempt{nullptr, outcome, std::move(reason), false, {}};
}

Attempt failSql(Attempt& a, int rc) { return fail(a, classify(rc), sqlite3_errstr(rc)); }

// Runs a pragma or query with a single text answer.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    Statement st(db, sql);
    if (!st.ok()) return st.prepareResult();
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_OK : rc;
    const unsigned char* text = sqlite3_column_text(st.get(), 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
}

int execute(sqlite3* db, const char* sql) {
    Statement st(db, sql);
    if (!st.ok()) return st.prepareResult();
    int rc = st.run();
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool isLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the file exist as a regular file that only its owner can read, before SQLite sees it.
// A link is never followed: whatever it points at is not ours to open, change or chmod.
Attempt prepareFile(const std::string& path) {
    if (isLink(path)) return {nullptr, Outcome::unreadable, "a symbolic link", false, {}};
    // A side file that is a link would have SQLite write through it; none of ours ever is one.
    for (const char* suffix : kSideFiles)
        if (isLink(path + suffix)) ::unlink((path + suffix).c_str());

    const bool existed = exists(path);
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
    Attempt a;
    if (fd < 0 && existed && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // Readable but not writable: the player's progress is still there to read.
        const int writeError = errno;
        fd = ::open(path.c_str(), O_RDONLY | flags);
        if (fd >= 0) {
            a.readOnly = true;
            a.readOnlyReason = std::strerror(writeError);
        } else {
            errno = writeError;
        }
    }
    if (fd < 0) {
        const Outcome outcome = existed ? Outcome::unreadable : Outcome::unavailable;
        return {nullptr, outcome, std::strerror(errno), false, {}};
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        a = {nullptr, Outcome::unreadable, "not a regular file", false, {}};
    } else if (a.readOnly) {
        // Still made private, without making it writable.
        if ((st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
    } else if ((st.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0) {
        // Someone else's file: ours replaces it rather than saving into a file others can read.
        a = {nullptr, Outcome::unreadable, std::string("cannot make it private: ") +
                                               std::strerror(errno), false, {}};
    } else if (::access(folderOf(path).c_str(), W_OK) != 0) {
        // Without a writable folder SQLite can make neither journal nor WAL: nothing can be saved.
        a.readOnly = true;
        a.readOnlyReason = "its folder cannot be written";
    }
    ::close(fd);
    return a;
}

// file: URI for SQLite, with the characters that mean something in a URI escaped.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x21 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri.push_back(static_cast<char>(c));
        }
    }
    return uri + query;
}

enum class Layout { empty, ours, foreign };

// Reads the layout without changing anything, so a file that turns out not to be ours is moved
// aside exactly as it was found.
int inspectLayout(sqlite3* db, Layout& layout) {
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid");
    if (!columns.ok()) return columns.prepareResult();
    std::string shape;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(columns.get(), 0);
        shape += name ? reinterpret_cast<const char*>(name) : "";
        shape += sqlite3_column_int(columns.get(), 1) ? "*," : ",";
    }
    if (rc != SQLITE_DONE) return rc;
    if (!shape.empty()) {
        layout = shape == "key*,value," ? Layout::ours : Layout::foreign;
        return SQLITE_OK;
    }
    std::string tables;
    if ((rc = queryText(db, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) return rc;
    layout = tables == "0" ? Layout::empty : Layout::foreign;
    return SQLITE_OK;
}

// Anything that is not empty and does not start with the SQLite header is rejected before SQLite
// opens it: SQLite would otherwise tidy away journal files beside it that we want to keep.
bool hasForeignHeader(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
    char head[sizeof kHeader] = {};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    return got > 0 && (got < static_cast<ssize_t>(sizeof head) ||
                       std::memcmp(head, kHeader, sizeof head) != 0);
}

// Fills the cache from the file; rows that cannot be one of our values are counted and skipped.
int loadValues(sqlite3* db, MemoryStore& cache, int& skipped) {
    Statement select(db, "SELECT key, value FROM kv");
    if (!select.ok()) return select.prepareResult();
    sqlite3_stmt* st = select.get();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    ++skipped;
                } else {
                    cache.assign(key, static_cast<int>(v));
                }
                break;
            }
            case SQLITE_FLOAT: {
                double v = sqlite3_column_double(st, 1);
                if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
                    ++skipped;
                } else {
                    cache.assign(key, static_cast<float>(v));
                }
                break;
            }
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                auto size = static_cast<std::size_t>(sqlite3_column_bytes(st, 1));
                cache.assign(key, std::string(text ? text : "", size));
                break;
            }
            case SQLITE_NULL:
                // SQLite has no NaN; it is the one float we store as NULL.
                cache.assign(key, std::nanf(""));
                break;
            default:
                ++skipped;
                break;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens a file we may only read. A WAL-mode file needs its -shm beside it; in a folder we cannot
// write that cannot be made, and nobody else can be writing either, so it is read as immutable.
int openReadOnly(const std::string& path, sqlite3*& db) {
    constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(fileUri(path, "").c_str(), &db, kFlags, nullptr);
    std::string answer;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        rc = queryText(db, "PRAGMA quick_check", answer);
        if (rc == SQLITE_OK) return answer == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    if ((rc & 0xff) != SQLITE_CANTOPEN && (rc & 0xff) != SQLITE_READONLY) return rc;
    sqlite3_close_v2(db);
    db = nullptr;
    rc = sqlite3_open_v2(fileUri(path, "?immutable=1").c_str(), &db, kFlags, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db, 1);
    if ((rc = queryText(db, "PRAGMA quick_check", answer)) != SQLITE_OK) return rc;
    return answer == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

// Reads a store that another copy of the game is using, exactly as it is: nothing is moved,
// removed, checkpointed or made private.
std::string readWithoutChanging(const std::string& path, MemoryStore& cache) {
    if (isLink(path)) return "a symbolic link";
    if (hasForeignHeader(path)) return sqlite3_errstr(SQLITE_NOTADB);
    sqlite3* db = nullptr;
    int rc = openReadOnly(path, db);
    Layout layout = Layout::empty;
    if (rc == SQLITE_OK) rc = inspectLayout(db, layout);
    int skipped = 0;
    if (rc == SQLITE_OK && layout == Layout::ours) rc = loadValues(db, cache, skipped);
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK && layout == Layout::foreign) return "not a Reef Hunt store";
    if ((rc & 0xff) == SQLITE_CORRUPT) return "failed its integrity check";
    return rc == SQLITE_OK ? std::string() : sqlite3_errstr(rc);
}

Attempt openDatabase(const std::string& path, MemoryStore& cache, int& skipped) {
    Attempt a = prepareFile(path);
    if (a.outcome != Outcome::ok) return a;
    if (hasForeignHeader(path)) {
        return {nullptr, Outcome::unreadable, sqlite3_errstr(SQLITE_NOTADB), false, {}};
    }

    int rc;
    std::string answer;
    if (a.readOnly) {
        rc = openReadOnly(path, a.db);
        if ((rc & 0xff) == SQLITE_CORRUPT && a.db) return fail(a, Outcome::unreadable, "failed its integrity check");
        if (rc != SQLITE_OK) return failSql(a, rc);
    } else {
        rc = sqlite3_open_v2(path.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) return failSql(a, rc);
        sqlite3_extended_result_codes(a.db, 1);
        sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
        if ((rc = queryText(a.db, "PRAGMA quick_check", answer)) != SQLITE_OK) return failSql(a, rc);
        if (answer != "ok") return fail(a, Outcome::unreadable, "failed its integrity check");
    }

    Layout layout = Layout::empty;
    if ((rc = inspectLayout(a.db, layout)) != SQLITE_OK) return failSql(a, rc);
    if (layout == Layout::foreign) return fail(a, Outcome::unreadable, "not a Reef Hunt store");
    if (a.readOnly) {
        if (layout == Layout::ours && (rc = loadValues(a.db, cache, skipped)) != SQLITE_OK) return failSql(a, rc);
        // Everything is in the cache; the file is not touched again.
        sqlite3_close_v2(a.db);
        a.db = nullptr;
        return a;
    }

    // WAL keeps each commit one append plus one sync. If the file system cannot do WAL, SQLite
    // stays on its rollback journal, which is just as atomic.
    if ((rc = queryText(a.db, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) {
        return failSql(a, rc);
    }
    // FULL syncs the WAL at every commit; NORMAL would only survive the game crashing, not the
    // machine losing power, and the store must be durable at the end of the frame.
    if ((rc = execute(a.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failSql(a, rc);

    // No declared type on value: SQLite then keeps integers, reals and text exactly as bound,
    // which is what tells the three value types apart on load.
    if (layout == Layout::empty) {
        rc = execute(a.db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        if (rc != SQLITE_OK) return failSql(a, rc);
    }

    if ((rc = loadValues(a.db, cache, skipped)) != SQLITE_OK) return failSql(a, rc);

    // SQLite gives these files the database's mode already; this also covers ones left by an
    // older run with a looser mode.
    for (const char* suffix : kSideFiles) {
        int fd = ::open((path + suffix).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    return a;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

// Renames the file and its side files to <path>.bad-<time>; returns the new name, or an empty
// string (with errno text in error) when the file could not be moved.
std::string moveAside(const std::string& path, std::string& error) {
    std::string base = path + ".bad-" + timestamp();
    std::string target = base;
    for (int n = 2; exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        return {};
    }
    // It may hold the player's progress, so it stays as private as the store itself.
    // A link moved aside is only the link; what it points at is left alone.
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        ::chmod(target.c_str(), S_ISDIR(st.st_mode) ? 0700 : 0600);
    }
    for (const char* suffix : kSideFiles) {
        const std::string side = path + suffix;
        if (!exists(side)) continue;
        if (::rename(side.c_str(), (target + suffix).c_str()) != 0 && ::unlink(side.c_str()) != 0) {
            error = side + ": " + std::strerror(errno);
            return {};
        }
    }
    return target;
}

}  // namespace

SqliteStore::FileId SqliteStore::FileId::of(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};  // errno says why
    return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

struct SqliteStore::Statements {
    explicit Statements(sqlite3* db)
        : begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK"),
          upsert(db, "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
          erase(db, "DELETE FROM kv WHERE key = ?1"),
          eraseAll(db, "DELETE FROM kv") {}

    int firstError() const {
        for (const Statement* s : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll}) {
            if (!s->ok()) return s->prepareResult();
        }
        return SQLITE_OK;
    }

    Statement begin, commit, rollback, upsert, erase, eraseAll;
};

SqliteStore::SqliteStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log, Access access) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, log));
    if (access == Access::readWrite) {
        store->attach(store->cache_);
    } else if (exists(path)) {
        const std::string why = readWithoutChanging(path, store->cache_);
        if (!why.empty()) {
            store->cache_.clear();
            log.write("Store: cannot read " + path + " (" + why + "); starting from defaults");
        }
    }
    return store;
}

void SqliteStore::attach(MemoryStore& values) {
    const std::string& path = path_;
    const std::string noSave = "; values will not be saved";
    int skipped = 0;
    Attempt a = openDatabase(path, values, skipped);

    if (a.outcome == Outcome::unreadable) {
        values.clear();
        skipped = 0;
        std::string error;
        std::string aside = moveAside(path, error);
        if (aside.empty()) {
            log_.write("Store: unreadable file " + path + " (" + a.reason +
                       ") could not be moved aside (" + error + ")" + noSave);
            return;
        }
        log_.write("Store: unreadable file " + path + " moved aside to " + aside + " (" + a.reason +
                   ")");
        a = openDatabase(path, values, skipped);
        if (a.outcome != Outcome::ok) {
            log_.write("Store: cannot create " + path + " (" + a.reason + ")" + noSave);
            return;
        }
    } else if (a.outcome == Outcome::unavailable) {
        values.clear();
        log_.write("Store: cannot open " + path + " (" + a.reason + ")" + noSave);
        return;
    }
    if (a.readOnly) {
        log_.write("Store: " + path + " is read-only (" + a.readOnlyReason +
                   "); values are read but will not be saved");
        return;
    }

    auto statements = std::make_unique<Statements>(a.db);
    if (int rc = statements->firstError(); rc != SQLITE_OK) {
        statements.reset();
        sqlite3_close_v2(a.db);
        values.clear();
        log_.write("Store: cannot open " + path + " (" + sqlite3_errstr(rc) + ")" + noSave);
        return;
    }
    if (skipped > 0) {
        log_.write("Store: ignored " + std::to_string(skipped) + " unusable entries in " + path);
    }
    db_ = a.db;
    statements_ = std::move(statements);
    // SQLite has the WAL and its index open by now; they are ours as long as these names do.
    file_ = FileId::of(path);
    wal_ = FileId::of(path + "-wal");
    shm_ = FileId::of(path + "-shm");
}

void SqliteStore::detach() {
    // Whatever is at the path now is not the file we hold: closing must neither checkpoint into
    // it nor let SQLite delete side files by name, which may be the new file's own.
    const bool walOurs = wal_.present && FileId::of(path_ + "-wal") == wal_;
    const bool shmOurs = shm_.present && FileId::of(path_ + "-shm") == shm_;
    statements_.reset();
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    // Our own log left beside the new file would be replayed into it.
    if (walOurs) ::unlink((path_ + "-wal").c_str());
    if (shmOurs) ::unlink((path_ + "-shm").c_str());
    file_ = wal_ = shm_ = {};
}

bool SqliteStore::followReplacedFile() {
    const FileId now = FileId::of(path_);
    if (now == file_) return false;
    if (!now.present && errno != ENOENT) return false;  // cannot tell; try again next commit
    log_.write("Store: " + path_ +
               (now.present ? " was replaced while the game ran; the game's values are written into the new file"
                            : " was deleted while the game ran; the game's values are written into a new file"));
    detach();
    MemoryStore found;
    attach(found);
    if (!db_) return true;
    // The game's values win; what only the new file holds is kept, unless the game has asked
    // since the last commit to delete it (or everything).
    if (!clearAll_) {
        found.forEach([&](const std::string& key, const StoreValue& value) {
            if (!cache_.hasKey(key) && !dirty_.contains(key)) cache_.assign(key, value);
        });
    }
    // Everything the game holds goes into the new file at this commit, in one transaction.
    cache_.forEach([&](const std::string& key, const StoreValue&) { dirty_.emplace(key); });
    return true;
}

SqliteStore::~SqliteStore() {
    commit();
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
    return cache_.getInt(key, defaultValue);
}

float SqliteStore::getFloat(std::string_view key, float defaultValue) const {
    return cache_.getFloat(key, defaultValue);
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
    return cache_.getString(key, defaultValue);
}

bool SqliteStore::hasKey(std::string_view key) const { return cache_.hasKey(key); }

void SqliteStore::write(std::string_view key, StoreValue value) {
    if (cache_.assign(key, std::move(value)) && db_ && !dirty_.contains(key)) {
        dirty_.emplace(key);
    }
}

void SqliteStore::setInt(std::string_view key, int value) { write(key, value); }
void SqliteStore::setFloat(std::string_view key, float value) { write(key, value); }
void SqliteStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void SqliteStore::deleteKey(std::string_view key) {
    if (cache_.erase(key) && db_ && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqliteStore::deleteAll() {
    if (!cache_.clear() || !db_) return;
    dirty_.clear();
    clearAll_ = true;
}

void SqliteStore::commit() {
    if (!db_) return;
    followReplacedFile();
    if (!db_ || (dirty_.empty() && !clearAll_)) return;
    if (writeDirty()) {
        dirty_.clear();
        clearAll_ = false;
        commitFailing_ = false;
    }
}

bool SqliteStore::writeDirty() {
    Statements& s = *statements_;
    auto failed = [&](int rc) {
        if (!sqlite3_get_autocommit(db_)) s.rollback.run();
        // The changes stay dirty and in the cache, so the next commit tries them again.
        if (!commitFailing_) {
            log_.write("Store: could not save to " + path_ + " (" + sqlite3_errstr(rc) +
                       "); will retry");
        }
        commitFailing_ = true;
        return false;
    };

    int rc = s.begin.run();
    if (rc != SQLITE_DONE) return failed(rc);
    if (clearAll_ && (rc = s.eraseAll.run()) != SQLITE_DONE) return failed(rc);

    for (const std::string& key : dirty_) {
        const StoreValue* value = cache_.find(key);
        Statement& st = value ? s.upsert : s.erase;
        sqlite3_bind_text64(st.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) {
                        sqlite3_bind_int(st.get(), 2, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        if (std::isnan(v)) {
                            sqlite3_bind_null(st.get(), 2);
                        } else {
                            sqlite3_bind_double(st.get(), 2, static_cast<double>(v));
                        }
                    } else {
                        sqlite3_bind_text64(st.get(), 2, v.data(), v.size(), SQLITE_STATIC,
                                            SQLITE_UTF8);
                    }
                },
                *value);
        }
        if ((rc = st.run()) != SQLITE_DONE) return failed(rc);
    }

    if ((rc = s.commit.run()) != SQLITE_DONE) return failed(rc);
    return true;
}

}  // namespace rh
