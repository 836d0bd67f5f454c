/*
 * Converts a MemoryStore to one text and back, a line for each entry. Writing picks a line's
 * letter from the value's C++ type; reading checks the header, then assigns an entry only when
 * both its key and its value decode. Escaping is what makes the text splittable: a raw space or
 * newline cannot occur inside a written key or text, so both are free to act as separators. Writer
 * and reader have to agree on header, letters and escapes, or stores already saved stop loading.
 */
#include "platform/backend/web/logic/store_image.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace rh::web {
namespace {

// The reader compares this whole, so any change to it makes the images already saved unrecognised.
constexpr std::string_view kHeader = "reefhunt-store 1";
constexpr char kHex[] = "0123456789abcdef";

void escapeInto(std::string& out, std::string_view bytes) {
    // Unsigned, so bytes from 0x80 up stay positive in the range test and c >> 4 stays within the
    // table: byte 0xE9 becomes \xe9.
    for (unsigned char c : bytes) {
        if (c > 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            // Written escaped, so a raw one means the line was not written by us.
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return std::nullopt;
            out += c;
            continue;
        }
        // An escape takes four characters, so i + 3 has to be an index inside the text: a trailing
        // "\x4" is refused before its missing digit is read.
        if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
        int hi = hexDigit(text[i + 2]), lo = hexDigit(text[i + 3]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 3;
    }
    return out;
}

std::optional<int> parseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = text[0] == '-';
    std::size_t i = negative ? 1 : 0;
    // A lone minus sign is not a number.
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int so that the smallest one can pass: 2147483648
        // gets through here, and the check below accepts it only with a minus. Testing after each
        // digit also keeps a long run of digits from overflowing the 64-bit value.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

// Takes exactly eight digits, highest first: 3f800000 gives 1.0. The bits are moved with memcpy
// because reading them through a cast pointer would break the aliasing rules.
std::optional<float> parseFloatBits(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    std::uint32_t bits = 0;
    for (char c : text) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        bits = (bits << 4) | static_cast<std::uint32_t>(d);
    }
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool readLine(std::string_view line, MemoryStore& into) {
    // "t key value": exactly two single spaces separate the fields; the value may be empty.
    if (line.size() < 3 || line[1] != ' ') return false;
    const char type = line[0];
    std::string_view rest = line.substr(2);
    // Splits at the first space only. In "s name a b" the value is "a b", and its raw space then
    // makes unescape refuse the line.
    std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    auto key = unescape(rest.substr(0, space));
    std::string_view value = rest.substr(space + 1);
    if (!key) return false;
    switch (type) {
        case 'i': {
            auto v = parseInt(value);
            if (v) into.assign(*key, *v);
            return v.has_value();
        }
        case 'f': {
            auto v = parseFloatBits(value);
            if (v) into.assign(*key, *v);
            return v.has_value();
        }
        case 's': {
            auto v = unescape(value);
            if (v) into.assign(*key, std::move(*v));
            return v.has_value();
        }
        default:
            return false;
    }
}

}  // namespace

std::string writeStoreImage(const MemoryStore& store) {
    std::string out(kHeader);
    out += '\n';
    store.forEach([&](const std::string& key, const StoreValue& value) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The final branch takes whatever is neither int nor float as text, so another
                // numeric type in StoreValue would need a branch of its own before it.
                if constexpr (std::is_same_v<T, int>) {
                    out += "i ";
                    escapeInto(out, key);
                    out += ' ';
                    out += std::to_string(v);
                } else if constexpr (std::is_same_v<T, float>) {
                    out += "f ";
                    escapeInto(out, key);
                    out += ' ';
                    std::uint32_t bits;
                    std::memcpy(&bits, &v, sizeof bits);
                    // Writes all eight digits, leading zeros included, because the reader refuses
                    // any other length.
                    for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(bits >> shift) & 0xF];
                } else {
                    out += "s ";
                    escapeInto(out, key);
                    out += ' ';
                    escapeInto(out, v);
                }
            },
            value);
        out += '\n';
    });
    return out;
}

StoreImageRead readStoreImage(std::string_view text, MemoryStore& into) {
    StoreImageRead result;
    std::size_t end = text.find('\n');
    // Without a newline, end is npos: the whole text is the header, the loop below does not run,
    // and a bare header reads as a recognised store with no entries.
    std::string_view header = text.substr(0, end);
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    if (header != kHeader) return result;
    result.recognised = true;
    while (end != std::string_view::npos) {
        std::size_t start = end + 1;
        end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The newline after the last entry leaves an empty piece at the end, which must not count
        // as a bad entry. Since end has already moved on, continue cannot repeat a line.
        if (line.empty()) continue;
        if (!readLine(line, into)) ++result.badEntries;
    }
    return result;
}

}  // namespace rh::web
