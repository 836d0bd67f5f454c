#pragma once
// The browser's store: a MemoryStore read cache over one item of the page's storage (its saved
// form is store_image.h). commit() writes the whole image synchronously, so what a frame
// committed is there after a reload or a closed tab; a frame that wrote nothing writes nothing.
//
// Never fails to open: a saved item that is not a store of ours is copied aside under
// `<item>.bad` and the game starts with defaults; damaged entries alone read as their defaults;
// storage the browser refuses (disabled, sandboxed, full) keeps the values for this page only.
// Each case writes one log line.
#include <memory>
#include <optional>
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
    void setInt(std::string_view key, int value) override { dirty_ |= cache_.assign(key, value); }
    void setFloat(std::string_view key, float value) override { dirty_ |= cache_.assign(key, value); }
    void setString(std::string_view key, std::string_view value) override {
        dirty_ |= cache_.assign(key, std::string(value));
    }
    bool hasKey(std::string_view key) const override { return cache_.hasKey(key); }
    void deleteKey(std::string_view key) override { dirty_ |= cache_.erase(key); }
    void deleteAll() override { dirty_ |= cache_.clear(); }
    void commit() override;

    // False when the browser refused storage and nothing is saved this run.
    bool isPersistent() const { return persistent_; }

private:
    WebStore(std::shared_ptr<BrowserStorage> storage, Log& log, std::string item);

    std::shared_ptr<BrowserStorage> storage_;
    Log& log_;
    std::string item_;
    MemoryStore cache_;
    bool dirty_ = false;
    bool persistent_ = true;
    // A full storage would otherwise log on every frame; one line per run of failures.
    bool commitFailing_ = false;
};

}  // namespace rh::web
