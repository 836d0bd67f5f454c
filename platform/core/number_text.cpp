/*
 * Turns floating-point values into short decimal text that reads back as the same value, and
 * parses text into numbers under a strict grammar. Printing searches for the fewest sufficient
 * digits, then lays them out as a plain decimal or, for long results, with an exponent. Parsing
 * classifies the text first and converts it only if the whole of it fits the grammar. The two
 * directions share readBack, so the printer tests its digits with the same conversion the parser
 * uses.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace rh {

namespace {

// value = mantissa * 10^exponent, the mantissa without trailing zeros.
struct Decimal {
    uint64_t mantissa = 0;
    int exponent = 0;
};

// float goes through strtof, since strtod followed by narrowing would round twice and could land
// on a neighbouring float.
template <class F>
F readBack(const char* text) {
    if constexpr (std::is_same_v<F, float>) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

template <class F>
bool readsBackAs(uint64_t mantissa, int exponent, F v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(mantissa), exponent);
    return readBack<F>(buf) == v;
}

// The fewest digits that read back as v (finite, positive); among those, the closest to v.
// printf rounds correctly to any number of digits, so the candidate for n digits is the nearest
// n-digit decimal. Near a power of two the values below are twice as dense as those above, and
// there the nearest can miss while its neighbour one step up still reads back.
template <class F>
Decimal shortestDigits(F v) {
    constexpr int kMaxDigits = std::numeric_limits<F>::max_digits10;
    Decimal best;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
        uint64_t m = 0;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') m = m * 10 + static_cast<uint64_t>(*p - '0');
        // The digits were gathered without their point, so the exponent drops by the digits after
        // it: 0.15 at two digits prints as 1.5e-01, giving m = 15 and exponent -1 - 1 = -2.
        const int exponent = (*p == 'e' ? std::atoi(p + 1) : 0) - (digits - 1);
        bool found = false;
        // The nearest candidate goes first so that it wins when several read back. For m = 1 the
        // lower neighbour is 0, which is skipped.
        for (uint64_t candidate : {m, m + 1, m - 1}) {
            if (candidate == 0) continue;
            if (readsBackAs(candidate, exponent, v)) {
                best = {candidate, exponent};
                found = true;
                break;
            }
        }
        if (found) break;
        best = {m, exponent};  // max_digits10 always reads back; this only guards the loop's end
    }
    // Stepping up can carry, as 9 to 10, and leave a trailing zero. The test for mantissa 0 keeps
    // this loop from running forever.
    while (best.mantissa != 0 && best.mantissa % 10 == 0) {
        best.mantissa /= 10;
        ++best.exponent;
    }
    return best;
}

// The format must take an int precision and then a double. snprintf returns the full length even
// when the buffer is too small, so a long result, such as 1e300 with no decimals, is printed again
// into a string of the right size.
std::string printed(const char* format, int precision, double v) {
    char small[64];
    const int n = std::snprintf(small, sizeof small, format, precision, v);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, precision, v);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string plainForm(const Decimal& d, double exact) {
    // An integral value prints as its exact digits: its shortest digits padded with zeros would
    // be just as long but read as a different number.
    if (d.exponent >= 0) return printed("%.*f", 0, exact);
    const std::string digits = std::to_string(d.mantissa);
    // Counts the digits left of the point. 15e-1 gives 2 - 1 = 1 and prints 1.5; 15e-4 gives -2,
    // so two zeros follow the point: 0.0015.
    const int whole = static_cast<int>(digits.size()) + d.exponent;
    if (whole > 0) {
        const size_t w = static_cast<size_t>(whole);
        return digits.substr(0, w) + "." + digits.substr(w);
    }
    return "0." + std::string(static_cast<size_t>(-whole), '0') + digits;
}

std::string exponentForm(const Decimal& d) {
    const std::string digits = std::to_string(d.mantissa);
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    // Moving the point behind the first digit raises the exponent by the remaining digits: 123e-30
    // becomes 1.23e-28.
    const int e = d.exponent + static_cast<int>(digits.size()) - 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return out + buf;
}

template <class F>
std::string shortest(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Negative zero also prints as 0, so its sign does not survive a round trip.
    if (v == 0) return "0";
    const std::string sign = v < 0 ? "-" : "";
    const F magnitude = std::fabs(v);
    const Decimal d = shortestDigits(magnitude);
    const std::string plain = sign + plainForm(d, static_cast<double>(magnitude));
    // Plain decimals read best; the exponent form only for very long numbers.
    if (plain.size() <= 24) return plain;
    // The double 1e30 takes 31 characters as exact digits, so it comes out as 1e+30.
    const std::string exp = sign + exponentForm(d);
    return exp.size() < plain.size() ? exp : plain;
}

// Folds only ASCII letters of a; lowerB must already be lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerB[i]) return false;
    }
    return true;
}

// Zero is kept apart from Finite so that parseFloating can tell a written zero from a value that
// underflowed to zero.
enum class Shape { Invalid, Finite, Zero, Infinite, NotANumber };

// Checks the grammar before strtod sees the text: strtod alone would also take spaces, '+', hex
// and a trailing "e".
Shape shapeOf(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::string_view rest = t.substr(i);
    if (equalsIgnoringCase(rest, "inf") || equalsIgnoringCase(rest, "infinity")) return Shape::Infinite;
    if (rest.size() >= 3 && equalsIgnoringCase(rest.substr(0, 3), "nan")) {
        if (rest.size() == 3) return Shape::NotANumber;
        // A lone "nan(" fails here because its last character is not ')', so the size is at least
        // 5 below and the subtraction cannot wrap. "nan()" is accepted.
        if (rest[3] != '(' || rest.back() != ')') return Shape::Invalid;
        for (char c : rest.substr(4, rest.size() - 5)) {
            const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            if (!ok) return Shape::Invalid;
        }
        return Shape::NotANumber;
    }
    size_t digits = 0;
    bool nonZero = false;
    // Used on both sides of the point with shared counters, so "5." and ".5" pass while "." has no
    // digits and fails. Exponent digits are scanned separately, which keeps "0e5" a Zero.
    auto run = [&] {
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            nonZero = nonZero || t[i] != '0';
            ++i;
            ++digits;
        }
    };
    run();
    if (i < t.size() && t[i] == '.') {
        ++i;
        run();
    }
    if (digits == 0) return Shape::Invalid;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == from) return Shape::Invalid;
    }
    if (i != t.size()) return Shape::Invalid;
    return nonZero ? Shape::Finite : Shape::Zero;
}

// On failure out keeps its old value.
template <class F>
bool parseFloating(std::string_view text, F& out) {
    const Shape shape = shapeOf(text);
    if (shape == Shape::Invalid) return false;
    // Empty text was already rejected as Invalid, so reading the first character is within bounds.
    const bool negative = text[0] == '-';
    if (shape == Shape::Infinite) {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (shape == Shape::NotANumber) {
        out = negative ? -std::numeric_limits<F>::quiet_NaN() : std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    // strtof and strtod need a terminated string, which a string_view does not promise; short text
    // is copied to the stack to spare an allocation.
    char small[64];
    std::string big;
    const char* z = small;
    if (text.size() < sizeof small) {
        text.copy(small, text.size());
        small[text.size()] = '\0';
    } else {
        big.assign(text);
        z = big.c_str();
    }
    const F v = readBack<F>(z);
    // Only overflow can give infinity here, since a written infinity returned earlier: "1e999"
    // fails, and so does "1e-999" just below, while "0.000" passes.
    if (std::isinf(v)) return false;
    if (v == 0 && shape == Shape::Finite) return false;
    out = v;
    return true;
}

// The whole text must be consumed, so "12x", " 12" and "+12" fail, as do empty and out-of-range
// input. A minus sign is taken only for signed types.
template <class I>
bool parseWhole(std::string_view text, I& out) {
    I v{};
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, v);
    if (res.ec != std::errc() || res.ptr != end) return false;
    out = v;
    return true;
}

}  // namespace

std::string shortestDecimal(double v) { return shortest(v); }
// Kept separate from the double overload because widening first would print 0.1f as
// 0.10000000149011612 instead of 0.1.
std::string shortestDecimal(float v) { return shortest(v); }

std::string fixedDecimal(double v, int decimals) {
    // printf treats a negative precision as absent and would print six decimals, so negatives
    // become 0.
    if (decimals < 0) decimals = 0;
    if (decimals > 60) decimals = 60;
    return printed("%.*f", decimals, v);
}

bool parseNumber(std::string_view text, double& out) { return parseFloating(text, out); }
bool parseNumber(std::string_view text, float& out) { return parseFloating(text, out); }
bool parseNumber(std::string_view text, int& out) { return parseWhole(text, out); }
bool parseNumber(std::string_view text, long long& out) { return parseWhole(text, out); }
bool parseNumber(std::string_view text, unsigned& out) { return parseWhole(text, out); }

}  // namespace rh
