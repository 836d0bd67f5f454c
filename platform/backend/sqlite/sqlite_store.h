#pragma once
// The desktop store: one SQLite file in the data folder, mirrored in memory. Reads never touch
// the file; commit() writes everything changed since the last commit in one transaction, so a
// crash at any instant leaves each key with its old or its new value. A file replaced or deleted
// under the running game is noticed at the next commit, and the game's values go into what is
// there now.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/memory_store.h"
#include "platform/core/store.h"

struct sqlite3;

namespace rh {

class SqliteStore final : public KeyValueStore {
public:
    enum class Access {
        readWrite,
        // Another copy of the game owns the file: it is read as it is now and never changed
        // (nothing moved aside, no link removed, no mode changed), and nothing is ever saved. A
        // file that cannot be read is one log line and the store starts empty.
        readOnly,
    };

    // Never fails: a file that cannot be read is moved aside and replaced by an empty store, and
    // when no file can be created at all the store keeps its values in memory only. Either case
    // writes one log line.
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log,
                                             Access access = Access::readWrite);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void commit() override;

    // False when the file could not be opened or created and nothing will be saved.
    bool isPersistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    struct Statements;

    // Which file a name stands for: a file replaced by rename, or deleted and made again, is
    // another device and inode under the same name.
    struct FileId {
        bool present = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        static FileId of(const std::string& path);
        bool operator==(const FileId&) const = default;
    };

    SqliteStore(std::string path, Log& log);
    // Opens the file at path_ (moving an unreadable one aside), reading its values into `values`;
    // db_ is set when it can be written. Each trouble is one log line.
    void attach(MemoryStore& values);
    void detach();
    // When path_ no longer names the open file, opens what is there now (or a new file) and marks
    // everything the game holds to be written into it. True when it did.
    bool followReplacedFile();
    void write(std::string_view key, StoreValue value);
    bool writeDirty();

    std::string path_;
    Log& log_;
    FileId file_, wal_, shm_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    MemoryStore cache_;
    // Keys changed since the last commit; the cache says whether each is now set or deleted.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    // A failing disk would otherwise log on every frame; one line per run of failures is enough.
    bool commitFailing_ = false;
};

}  // namespace rh
