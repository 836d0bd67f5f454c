#pragma once
// Numbers as text, one way for every toolchain: the log, the trace and every parser of the game's
// own files go through here, so a line written on the desktop reads the same in the browser. Built
// on the C library's correctly rounded printf and strtod, not on the floating-point <charconv>
// that some standard libraries lack.
#include <string>
#include <string_view>

namespace rh {

// The fewest significant digits that read back as the same value, in plain decimals ("0.1",
// "-2.5", "1000", an integral value as its exact digits); past 24 characters the exponent form
// ("1e+30", "1.5e-27"). NaN and the infinities as "NaN", "Infinity", "-Infinity".
std::string shortestDecimal(double v);
std::string shortestDecimal(float v);

// The exact decimal value rounded to `decimals` places after the point (0 to 60): "3", "2.50".
std::string fixedDecimal(double v, int decimals);

// The whole text must be one number: an optional '-', digits with an optional '.' and fraction,
// an optional exponent; or "inf", "infinity", "nan" in any case. No spaces, no '+', no hex. A
// finite number too large for the type, or a non-zero one too small to be told from zero, is
// refused. On failure `out` keeps its value.
bool parseNumber(std::string_view text, double& out);
bool parseNumber(std::string_view text, float& out);
// Whole numbers in base 10: optional '-', digits, nothing else, within the type's range.
bool parseNumber(std::string_view text, int& out);
bool parseNumber(std::string_view text, long long& out);
bool parseNumber(std::string_view text, unsigned& out);

}  // namespace rh
