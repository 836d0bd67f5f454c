// The browser store's saved text, as anything in the page's storage may be: reading never
// crashes, and whatever was read saves and reads back to the same entries with nothing lost.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "platform/backend/web/logic/store_image.h"

namespace {
bool sameEntries(const rh::MemoryStore& a, const rh::MemoryStore& b) {
    if (a.size() != b.size()) return false;
    bool same = true;
    a.forEach([&](const std::string& key, const rh::StoreValue& value) {
        const rh::StoreValue* other = b.find(key);
        if (!other || other->index() != value.index()) {
            same = false;
        } else if (const float* f = std::get_if<float>(&value)) {
            same = same && std::memcmp(f, &std::get<float>(*other), sizeof *f) == 0;
        } else {
            same = same && *other == value;
        }
    });
    return same;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Half the inputs get our header, so the fuzzer spends its time on the entries.
    std::string text = fuzz::text(data, size);
    if (!text.empty() && (data[0] & 1)) text = "reefhunt-store 1\n" + text.substr(1);
    rh::MemoryStore first;
    rh::web::StoreImageRead read = rh::web::readStoreImage(text, first);
    if (!read.recognised && first.size() != 0) std::abort();
    const std::string saved = rh::web::writeStoreImage(first);
    for (unsigned char c : saved)
        if (c != '\n' && (c < 0x20 || c >= 0x7F)) std::abort();
    rh::MemoryStore second;
    rh::web::StoreImageRead again = rh::web::readStoreImage(saved, second);
    if (!again.recognised || again.badEntries != 0 || !sameEntries(first, second)) std::abort();
    return 0;
}
