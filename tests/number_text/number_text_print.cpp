// Prints what number_text makes of a fixed list of numbers and texts, one line each, so the same
// program built by two toolchains can be compared line for line (number_text_same_on_web).
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/core/number_text.h"

int main() {
    const double doubles[] = {0.1, -2.5, 1.0 / 3.0, 1e23, 1e25, 1.5e-7, 5e-324, 2.2250738585072014e-308,
                              1.7976931348623157e308, 123456789012345678.0, 0.02, 9.5, -0.0,
                              std::nan(""), HUGE_VAL, 0.30000000000000004, 4.35, 100.0, 1e-30};
    for (double v : doubles) std::printf("d %s\n", rh::shortestDecimal(v).c_str());
    const float floats[] = {0.1f, 1e11f, 16777216.0f, 3.4028235e38f, 1.4e-45f, 0.33333334f, 0.02f,
                            1.0f / 60.0f, 123.456f, -7.25f};
    for (float v : floats) std::printf("f %s\n", rh::shortestDecimal(v).c_str());
    for (double v : {2.5, 0.125, -1.005, 3.4028234663852886e38}) std::printf("x %s\n", rh::fixedDecimal(v, 2).c_str());
    const char* texts[] = {"12", "-0.5", ".5", "5.", "1e3", "2.5E-1", "1e-310", "inf", "-Infinity", "nan",
                           "", "-", "+1", " 1", "0x10", "1e", "1e400", "1e-400", "1e39", "1e-40",
                           "1.00000005960464477550", "3.14159265358979323846"};
    for (const char* t : texts) {
        double d = -7;
        float f = -7;
        const bool okD = rh::parseNumber(t, d);
        const bool okF = rh::parseNumber(t, f);
        std::printf("p [%s] %d %s %d %s\n", t, okD, rh::shortestDecimal(d).c_str(), okF, rh::shortestDecimal(f).c_str());
    }
    return 0;
}
