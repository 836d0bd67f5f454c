/*
 * Typed reads and change-reporting writes over one ordered map from key to int, float or string.
 * Reads go through find and fall back to the caller's default, while assign compares the old and
 * new values before it touches an entry.
 */
#include "platform/core/memory_store.h"

#include <cstring>

namespace rh {

namespace {

// Types are compared first, so int 1 and float 1.0 differ, and the std::get below cannot throw.
bool sameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

}  // namespace

// A key held under another type counts as absent: after setFloat(key, 3), this returns
// defaultValue without converting.
int MemoryStore::getInt(std::string_view key, int defaultValue) const {
    const StoreValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float MemoryStore::getFloat(std::string_view key, float defaultValue) const {
    const StoreValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) const {
    const StoreValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool MemoryStore::assign(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (sameValue(it->second, value)) return false;
    it->second = std::move(value);
    return true;
}

bool MemoryStore::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

bool MemoryStore::clear() {
    if (values_.empty()) return false;
    values_.clear();
    return true;
}

// The pointer aims into the map, so it dangles once that entry is erased or the store is cleared.
const StoreValue* MemoryStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace rh
