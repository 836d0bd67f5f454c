#pragma once
// The browser's store: a MemoryStore read cache over one item of the page's storage (its saved
// form is store_image.h). commit() writes the whole image synchronously, so what a frame
// committed is there after a reload or a closed tab; a frame that wrote nothing writes nothing.
//
// Two tabs of the game share the item. Each commit reads it again first and merges: the keys
// this tab wrote or deleted since its last commit are the newest and win, every other key keeps
// what the other tab saved, and a progress key (an int that only grows, like the unlocked level)
// keeps the higher of the two unless this tab deleted it. The cache takes the merged store, so
// this tab reads what the other one saved from then on.
//
// Never fails to open: a saved item that is not a store of ours is copied aside under
// `<item>.bad` and the game starts with defaults; damaged entries alone read as their defaults;
// storage the browser refuses (disabled, sandboxed, full) keeps the values for this page only.
// Each case writes one log line.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/memory_store.h"
#include "platform/core/store.h"

namespace rh::web {

// The page's key-value storage (localStorage in the browser, a map in tests).
class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;
    struct Read {
        bool available = true;  // false: the browser refuses storage here
        std::optional<std::string> value;
        std::string error;      // why, when not available
    };
    virtual Read read(const std::string& item) = 0;
    // False with the reason in `error` when the browser refused the write (quota, disabled).
    virtual bool write(const std::string& item, const std::string& value, std::string& error) = 0;
};

inline constexpr std::string_view kStoreItem = "reefhunt.store";

class WebStore final : public KeyValueStore {
public:
    static std::unique_ptr<WebStore> open(std::shared_ptr<BrowserStorage> storage, Log& log,
                                          std::string item = std::string(kStoreItem));
    ~WebStore() override;
    WebStore(const WebStore&) = delete;
    WebStore& operator=(const WebStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override { return cache_.getInt(key, defaultValue); }
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return cache_.getFloat(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override {
        return cache_.getString(key, defaultValue);
    }
    void setInt(std::string_view key, int value) override { wrote(key, cache_.assign(key, value)); }
    void setFloat(std::string_view key, float value) override { wrote(key, cache_.assign(key, value)); }
    void setString(std::string_view key, std::string_view value) override {
        wrote(key, cache_.assign(key, std::string(value)));
    }
    bool hasKey(std::string_view key) const override { return cache_.hasKey(key); }
    void deleteKey(std::string_view key) override { wrote(key, cache_.erase(key)); }
    void deleteAll() override;
    void commit() override;
    bool canSave() const override { return persistent_ && !commitFailing_; }

    // Int keys whose saved value never goes down when another tab saved a higher one.
    void setProgressKeys(std::set<std::string, std::less<>> keys) { progressKeys_ = std::move(keys); }

    // False when the browser refused storage and nothing is saved this run.
    bool isPersistent() const { return persistent_; }

private:
    WebStore(std::shared_ptr<BrowserStorage> storage, Log& log, std::string item);
    void wrote(std::string_view key, bool changed) {
        if (!changed) return;
        dirty_ = true;
        written_.emplace(key);
    }
    // What is saved now, with this tab's writes since its last commit laid over it.
    MemoryStore merged();

    std::shared_ptr<BrowserStorage> storage_;
    Log& log_;
    std::string item_;
    MemoryStore cache_;
    bool dirty_ = false;
    // Since the last commit that reached the storage: the keys set or deleted, and whether the
    // whole store was cleared (then nothing saved before counts).
    std::set<std::string, std::less<>> written_;
    bool cleared_ = false;
    std::set<std::string, std::less<>> progressKeys_;
    bool persistent_ = true;
    // A full storage would otherwise log on every frame; one line per run of failures.
    bool commitFailing_ = false;
};

}  // namespace rh::web
