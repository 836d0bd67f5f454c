#pragma once
// Persistent key-value store: typed int, float and string values by key. Absent keys, and keys
// holding a value of another type than asked, read as the caller's default.
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Makes everything written since the last commit durable in one atomic step. The engine calls
    // it at the end of every frame that wrote something, and on quit.
    virtual void commit() = 0;

    // False while what is written will not outlive this run (the storage is refused or full),
    // so the game can tell the player that progress is not being kept.
    virtual bool canSave() const { return true; }
};

}  // namespace rh
