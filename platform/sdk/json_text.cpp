/*
 * Writes quoted JSON strings and reads one line holding one flat object into a map. Reading runs
 * on a cursor over the caller's text: parseFlatJsonObject drives the outer grammar of braces,
 * colons and commas, while Reader takes in the keys and values and moves the cursor past them. A
 * failure at any level comes back as nullopt and ends the whole parse, so a half-filled map is
 * never handed out.
 */
#include "platform/sdk/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/number_text.h"

namespace rh {

// Bytes from 0x80 up are copied as they are, so UTF-8 text stays UTF-8 instead of turning into
// escapes.
std::string jsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
    return out;
}

namespace {
// A cursor over text it does not own. A failed read may leave i partway through a token, so the
// caller gives up rather than trying another reading.
struct Reader {
    std::string_view s;
    size_t i = 0;

    void skipSpace() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    }
    bool eat(char c) {
        skipSpace();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Three bytes are enough because four hex digits stop at 0xFFFF. For example 0xE9 becomes C3
    // A9 and 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    // Reads from the opening quote through the closing one. Running out of text first, or meeting
    // an unknown escape, gives nullopt.
    std::optional<std::string> string() {
        if (!eat('"')) return std::nullopt;
        std::string out;
        while (i < s.size()) {
            char c = s[i++];
            if (c == '"') return out;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (i >= s.size()) return std::nullopt;
            char e = s[i++];
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'u': {
                if (i + 4 > s.size()) return std::nullopt;
                unsigned cp = 0;
                auto res = std::from_chars(s.data() + i, s.data() + i + 4, cp, 16);
                // from_chars stops at the first character that is not a hex digit, so comparing
                // the end pointer demands all four: "00g1" stops after two and is refused.
                if (res.ptr != s.data() + i + 4) return std::nullopt;
                i += 4;
                appendUtf8(out, cp);
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }
    // Nested objects, arrays and null match no branch, find no digit and end as nullopt, which is
    // what keeps the object flat.
    std::optional<JsonScalar> value() {
        skipSpace();
        if (i >= s.size()) return std::nullopt;
        if (s[i] == '"') {
            auto str = string();
            if (!str) return std::nullopt;
            return JsonScalar(std::move(*str));
        }
        if (s.substr(i, 4) == "true") {
            i += 4;
            return JsonScalar(true);
        }
        if (s.substr(i, 5) == "false") {
            i += 5;
            return JsonScalar(false);
        }
        // JSON's own number grammar: from_chars alone would also take "nan", "inf" and hex.
        const size_t start = i;
        // j scans ahead and i moves after the number has been accepted. A leading zero ends the
        // integer part, so "01" reads as 0 and the leftover 1 makes the caller refuse the line.
        size_t j = i;
        auto digits = [&] {
            const size_t from = j;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
            return j - from;
        };
        if (j < s.size() && s[j] == '-') ++j;
        if (j < s.size() && s[j] == '0') {
            ++j;
        } else if (digits() == 0) {
            return std::nullopt;
        }
        if (j < s.size() && s[j] == '.') {
            ++j;
            if (digits() == 0) return std::nullopt;
        }
        if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
            ++j;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
            if (digits() == 0) return std::nullopt;
        }
        double d = 0;
        // Out of range (1e999) is refused rather than read as infinity.
        if (!parseNumber(s.substr(start, j - start), d) || !std::isfinite(d)) return std::nullopt;
        i = j;
        return JsonScalar(d);
    }
};
}  // namespace

std::optional<JsonFlatObject> parseFlatJsonObject(std::string_view line) {
    Reader r{line};
    if (!r.eat('{')) return std::nullopt;
    JsonFlatObject out;
    if (r.eat('}')) {
        r.skipSpace();
        return r.i == line.size() ? std::optional(out) : std::nullopt;
    }
    while (true) {
        auto key = r.string();
        if (!key || !r.eat(':')) return std::nullopt;
        auto v = r.value();
        if (!v) return std::nullopt;
        // A repeated key keeps its last value.
        out[std::move(*key)] = std::move(*v);
        // After a comma the loop insists on another key, so a trailing comma as in {"a":1,} is
        // refused.
        if (r.eat(',')) continue;
        if (r.eat('}')) break;
        return std::nullopt;
    }
    r.skipSpace();
    if (r.i != line.size()) return std::nullopt;
    return out;
}

}  // namespace rh
