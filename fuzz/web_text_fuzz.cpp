// Completing a web-text request with any body: either failed, or text that is valid UTF-8, has
// no NUL and fits the cap.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/device/web_text_service.h"

namespace {
bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bodies past the cap matter too: repeat the input up to a little beyond it.
    std::string body = fuzz::text(data, size);
    if (!body.empty() && (data[0] & 1)) {
        std::string big;
        while (big.size() < rh::kMaxWebTextBytes + 8) big += body;
        body = big;
    }
    rh::WebTextRequest request;
    rh::completeWebText(request, body);
    if (!request.done) std::abort();
    if (request.ok) {
        if (request.text.size() > rh::kMaxWebTextBytes) std::abort();
        if (request.text.find('\0') != std::string::npos) std::abort();
        if (!validUtf8(request.text)) std::abort();
        if (body.compare(0, request.text.size(), request.text) != 0) std::abort();
    } else if (request.error.empty()) {
        std::abort();
    }
    return 0;
}
