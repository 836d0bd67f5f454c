#pragma once
// Which addresses the game hands on: case-insensitive scheme tests ("HTTPS://" is https too),
// shared by every backend that opens or downloads addresses (the desktop and the browser).
#include <cctype>
#include <cstddef>
#include <string>

namespace rh {

inline bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Web text is fetched from http and https addresses only.
inline bool isFetchableUrl(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

// Addresses opened for the player: http, https and mailto with something after the scheme. A
// space or control character has no place in an address and could split or hide one.
inline bool isOpenableUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    bool web = (startsWithNoCase(url, "http://") && url.size() > 7) ||
               (startsWithNoCase(url, "https://") && url.size() > 8);
    bool mail = startsWithNoCase(url, "mailto:") && url.size() > 7;
    return web || mail;
}

}  // namespace rh
