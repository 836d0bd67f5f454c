// Numbers as text: the trace and the log must print and read numbers the same on every toolchain,
// so the printer is held against the standard library's shortest form wherever that exists, and
// the parser against from_chars's grammar.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/number_text.h"

namespace {

// What the trace printed before it had its own printer: the shortest plain form, or the shortest
// form of all past 24 characters.
template <class F>
std::string reference(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string fixed(buf, res.ptr);
    res = std::to_chars(buf, buf + sizeof buf, v);
    std::string general(buf, res.ptr);
    return fixed.size() <= 24 ? fixed : general;
}

template <class F, class Bits>
std::vector<F> hardValues(std::mt19937_64& rng, int randomCount) {
    std::vector<F> out;
    // Powers of two (where the spacing below halves), powers of ten and their neighbours,
    // subnormals, the limits, and plain game-sized numbers.
    for (int e = -150; e <= 130; ++e) {
        const F p = std::ldexp(F(1), e);
        out.insert(out.end(), {p, std::nextafter(p, F(0)), std::nextafter(p, F(1e30))});
    }
    for (int e = -40; e <= 38; ++e) {
        const F p = static_cast<F>(std::pow(10.0, e));
        out.insert(out.end(), {p, std::nextafter(p, F(0)), std::nextafter(p, std::numeric_limits<F>::max())});
    }
    out.insert(out.end(), {std::numeric_limits<F>::max(), std::numeric_limits<F>::min(),
                           std::numeric_limits<F>::denorm_min(), std::numeric_limits<F>::epsilon(), F(0.1),
                           F(0.2), F(0.3), F(1) / F(3), F(2) / F(3), F(123.456), F(-0.0), F(9.5), F(0.5)});
    for (int i = 0; i < randomCount; ++i) {
        Bits bits = static_cast<Bits>(rng());
        F v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) out.push_back(v);
        // Uniform bits are mostly huge or tiny; game values sit near 1.
        out.push_back(static_cast<F>(std::uniform_real_distribution<double>(-1000, 1000)(rng)));
    }
    for (size_t i = 0, n = out.size(); i < n; ++i) out.push_back(-out[i]);
    return out;
}

TEST(NumberTextTest, ShortestDecimalMatchesTheStandardShortestFormForDoublesAndFloats) {
    std::mt19937_64 rng(20261223);
    int mismatches = 0;
    for (double v : hardValues<double, uint64_t>(rng, 10000)) {
        const std::string got = rh::shortestDecimal(v);
        if (got != reference(v) && ++mismatches < 10) ADD_FAILURE() << "double " << reference(v) << " printed as " << got;
    }
    for (float v : hardValues<float, uint32_t>(rng, 10000)) {
        const std::string got = rh::shortestDecimal(v);
        if (got != reference(v) && ++mismatches < 10) ADD_FAILURE() << "float " << reference(v) << " printed as " << got;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, ShortestDecimalOfKnownValues) {
    struct Case {
        double v;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0.1, "0.1"},
                                           {-2.5, "-2.5"},
                                           {1e23, "99999999999999991611392"},  // integral: its exact digits
                                           {1e25, "1e+25"},
                                           {1.5e-7, "0.00000015"},
                                           {1e-30, "1e-30"},
                                           {-0.0, "0"},
                                           {std::nan(""), "NaN"},
                                           {-HUGE_VAL, "-Infinity"},
                                           {5e-324, "5e-324"}}) {
        EXPECT_EQ(rh::shortestDecimal(c.v), c.text);
    }
    EXPECT_EQ(rh::shortestDecimal(0.1f), "0.1");  // not the double nearest to the float
    EXPECT_EQ(rh::shortestDecimal(1e11f), "99999997952");
}

TEST(NumberTextTest, WhatIsPrintedReadsBackAsTheSameValue) {
    std::mt19937_64 rng(7);
    for (double v : hardValues<double, uint64_t>(rng, 5000)) {
        double back = 0;
        ASSERT_TRUE(rh::parseNumber(rh::shortestDecimal(v), back)) << rh::shortestDecimal(v);
        EXPECT_EQ(back, v) << rh::shortestDecimal(v);
    }
    for (float v : hardValues<float, uint32_t>(rng, 5000)) {
        float back = 0;
        ASSERT_TRUE(rh::parseNumber(rh::shortestDecimal(v), back)) << rh::shortestDecimal(v);
        EXPECT_EQ(back, v) << rh::shortestDecimal(v);
    }
}

TEST(NumberTextTest, ParsingTakesExactlyFromCharsGrammar) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const double inf = HUGE_VAL;
    for (const Case& c : std::vector<Case>{{"12", true, 12},
                                           {"-0.5", true, -0.5},
                                           {".5", true, 0.5},
                                           {"5.", true, 5},
                                           {"00012", true, 12},
                                           {"1e3", true, 1000},
                                           {"2.5E-1", true, 0.25},
                                           {"1e+2", true, 100},
                                           {"-0", true, 0},
                                           {"1e-310", true, 1e-310},  // subnormal, still not zero
                                           {"inf", true, inf},
                                           {"-Infinity", true, -inf},
                                           {"", false, 0},
                                           {"-", false, 0},
                                           {".", false, 0},
                                           {"+1", false, 0},
                                           {" 1", false, 0},
                                           {"1 ", false, 0},
                                           {"0x10", false, 0},
                                           {"1e", false, 0},
                                           {"1e+", false, 0},
                                           {"1.2.3", false, 0},
                                           {"-.e1", false, 0},
                                           {"infinite", false, 0},
                                           {"1e400", false, 0},     // overflow is not infinity
                                           {"1e-400", false, 0},    // nor underflow zero
                                           {"1,5", false, 0}}) {
        double d = -7;
        EXPECT_EQ(rh::parseNumber(c.text, d), c.ok) << c.text;
        EXPECT_EQ(d, c.ok ? c.value : -7) << c.text;
        // The standard parser agrees wherever the standard library has one.
        double s = -7;
        auto res = std::from_chars(c.text, c.text + std::strlen(c.text), s);
        EXPECT_EQ(res.ec == std::errc() && res.ptr == c.text + std::strlen(c.text), c.ok) << c.text;
    }
    double d = 0;
    EXPECT_TRUE(rh::parseNumber("nan", d) && std::isnan(d));
    EXPECT_TRUE(rh::parseNumber("NaN(chars_1)", d) && std::isnan(d));
    EXPECT_FALSE(rh::parseNumber("nan(", d));
    // A float's range is its own: 1e39 fits a double only; 1e-40 is a float subnormal.
    float f = -7;
    EXPECT_FALSE(rh::parseNumber("1e39", f));
    EXPECT_FALSE(rh::parseNumber("1e-50", f));
    EXPECT_TRUE(rh::parseNumber("1e-40", f));
    EXPECT_EQ(f, 1e-40f);
    // Read as a float directly, not through a double: the double rounding would land one step off.
    EXPECT_TRUE(rh::parseNumber("1.00000005960464477550", f));
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
    // Long text is read in full.
    EXPECT_TRUE(rh::parseNumber("0." + std::string(100, '0') + "1", d));
    EXPECT_EQ(d, 1e-101);
}

TEST(NumberTextTest, WholeNumbersAndFixedDecimals) {
    int i = -7;
    EXPECT_TRUE(rh::parseNumber("-42", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(rh::parseNumber("2147483648", i));
    EXPECT_FALSE(rh::parseNumber("4.0", i));
    EXPECT_FALSE(rh::parseNumber("", i));
    EXPECT_EQ(i, -42);
    unsigned u = 0;
    EXPECT_FALSE(rh::parseNumber("-1", u));
    long long ll = 0;
    EXPECT_TRUE(rh::parseNumber("9223372036854775807", ll));
    EXPECT_EQ(ll, std::numeric_limits<long long>::max());

    EXPECT_EQ(rh::fixedDecimal(2.5, 0), "2");  // ties to even, as printf
    EXPECT_EQ(rh::fixedDecimal(0.125, 2), "0.12");
    EXPECT_EQ(rh::fixedDecimal(-1.005, 2), "-1.00");  // the double is just below 1.005
    EXPECT_EQ(rh::fixedDecimal(3.4028234663852886e38, 0), "340282346638528859811704183484516925440");
}

}  // namespace
