#pragma once
// The desktop store: one SQLite file in the data folder, mirrored in memory. Reads never touch
// the file; commit() writes everything changed since the last commit in one transaction, so a
// crash at any instant leaves each key with its old or its new value.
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
    // Never fails: a file that cannot be read is moved aside and replaced by an empty store, and
    // when no file can be created at all the store keeps its values in memory only. Either case
    // writes one log line.
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log);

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

    SqliteStore(std::string path, Log& log);
    void write(std::string_view key, StoreValue value);
    bool writeDirty();

    std::string path_;
    Log& log_;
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
