#pragma once
// Case-insensitive prefix test for URL schemes ("HTTPS://" is https too).
#include <cctype>
#include <cstddef>
#include <string>

namespace rh::desktop {

inline bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace rh::desktop
