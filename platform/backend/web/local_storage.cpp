/*
 * Reads and writes localStorage items synchronously and turns the exceptions a browser may throw
 * into return codes. Text comes back from JavaScript in two steps, a byte length and then a copy
 * into a buffer of that size, and is parked on Module in between. The two calls of a read
 * therefore have to follow each other with no other read between them. Write failures are parked
 * apart from reads, in Module.rhStorageError.
 */
#include "platform/backend/web/local_storage.h"

#include <emscripten.h>

// Reading takes two calls: the length first (-1 absent, -2 refused), then the copy; the value or
// the refusal waits in Module.rhStorageRead between them.
EM_JS(int, rh_storage_read_length, (const char* itemPtr), {
    try {
        // Merely touching window.localStorage can throw when the browser blocks storage, so the
        // access itself sits inside the try.
        var value = window.localStorage.getItem(UTF8ToString(itemPtr));
        Module.rhStorageRead = value;
        // A stored empty text gives 0 and a missing item -1, which keeps the two apart.
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (err) {
        Module.rhStorageRead = String((err && (err.name || err.message)) || err);
        return -2;
    }
});

EM_JS(int, rh_storage_read_copy_length, (), { return lengthBytesUTF8(Module.rhStorageRead || ""); });

EM_JS(int, rh_storage_read_copy, (char* out, int capacity), {
    var value = Module.rhStorageRead || "";
    Module.rhStorageRead = null;
    stringToUTF8(value, out, capacity);
    return lengthBytesUTF8(value);
});

EM_JS(int, rh_storage_write, (const char* itemPtr, const char* valuePtr), {
    try {
        window.localStorage.setItem(UTF8ToString(itemPtr), UTF8ToString(valuePtr));
        Module.rhStorageError = "";
        return 1;
    } catch (err) {
        Module.rhStorageError = String((err && (err.name || err.message)) || err);
        return 0;
    }
});

EM_JS(int, rh_storage_error_length, (), { return lengthBytesUTF8(Module.rhStorageError || ""); });

EM_JS(void, rh_storage_error_copy, (char* out, int capacity), { stringToUTF8(Module.rhStorageError || "", out, capacity); });

namespace rh::web {
namespace {

// The length leaves out the terminator: "abc" needs a buffer of 4 and comes back as 3. The copy
// also clears the parked text, so it can be taken once.
std::string takeCopy(int length) {
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    rh_storage_read_copy(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

BrowserStorage::Read LocalStorage::read(const std::string& item) {
    Read result;
    const int length = rh_storage_read_length(item.c_str());
    if (length == -1) return result;
    if (length == -2) {
        result.available = false;
        // The refusal's name waits where the value would.
        result.error = takeCopy(rh_storage_read_copy_length());
        return result;
    }
    result.value = takeCopy(length);
    return result;
}

// Leaves error untouched on success.
bool LocalStorage::write(const std::string& item, const std::string& value, std::string& error) {
    if (rh_storage_write(item.c_str(), value.c_str())) return true;
    const int length = rh_storage_error_length();
    error.assign(static_cast<std::size_t>(length) + 1, '\0');
    rh_storage_error_copy(error.data(), length + 1);
    error.resize(static_cast<std::size_t>(length));
    return false;
}

}  // namespace rh::web
