#pragma once
// Key-value store held in memory only. Tests use it as the store, and the persistent backends
// use it as their read cache so that typed reads behave the same everywhere.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/store.h"

namespace rh {

using StoreValue = std::variant<int, float, std::string>;

class MemoryStore final : public KeyValueStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override { assign(key, value); }
    void setFloat(std::string_view key, float value) override { assign(key, value); }
    void setString(std::string_view key, std::string_view value) override {
        assign(key, std::string(value));
    }
    bool hasKey(std::string_view key) const override { return find(key) != nullptr; }
    void deleteKey(std::string_view key) override { erase(key); }
    void deleteAll() override { clear(); }

    // Nothing to make durable; counting lets tests check how often the engine commits.
    void commit() override { ++commitCount_; }
    int commitCount() const { return commitCount_; }

    // The building blocks below report whether anything changed, so a persistent backend can
    // skip writing values that are already stored. Floats compare by bit pattern: -0 must replace
    // 0, and a NaN must not count as a change on every write.
    bool assign(std::string_view key, StoreValue value);
    bool erase(std::string_view key);
    bool clear();
    const StoreValue* find(std::string_view key) const;
    std::size_t size() const { return values_.size(); }
    // Every entry in key order, for backends that save the whole store at once.
    template <class F>
    void forEach(F&& visit) const {
        for (const auto& [key, value] : values_) visit(key, value);
    }

private:
    std::map<std::string, StoreValue, std::less<>> values_;
    int commitCount_ = 0;
};

}  // namespace rh
