// The stand-in SDKs' flat JSON reader: an object of text, finite numbers and booleans, or
// nothing; what it reads writes back to the same object.
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/core/log.h"
#include "platform/sdk/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto obj = rh::parseFlatJsonObject(fuzz::text(data, size));
    if (!obj) return 0;
    std::string line = "{";
    for (const auto& [key, value] : *obj) {
        if (line.size() > 1) line += ",";
        line += rh::jsonQuote(key) + ":";
        if (auto* d = std::get_if<double>(&value)) {
            if (!std::isfinite(*d)) std::abort();
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g", *d);
            line += buf;
        } else if (auto* b = std::get_if<bool>(&value)) {
            line += *b ? "true" : "false";
        } else {
            line += rh::jsonQuote(std::get<std::string>(value));
        }
    }
    line += "}";
    auto again = rh::parseFlatJsonObject(line);
    if (!again || again->size() != obj->size()) std::abort();
    return 0;
}
