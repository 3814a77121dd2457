#pragma once

#include <string>
#include <string_view>

namespace purrlens {

// The shortest text that reads back as the same float or double, in the form std::to_chars gives
// (fixed or scientific, whichever is shorter; "inf", "nan").
std::string ShortestText(float value);
std::string ShortestText(double value);

// Reads the whole text as std::from_chars does for floating point: an optional '-', decimal digits
// with an optional point and exponent, or inf/nan; no spaces, no '+', no hexadecimal. False (and
// `out` untouched) for anything else or a value out of range.
bool ParseNumber(std::string_view text, float& out);
bool ParseNumber(std::string_view text, double& out);

// The same made from snprintf and strtod, for a standard library without floating-point
// to_chars/from_chars (the browser build's); the functions above use it there.
namespace portable {
std::string ShortestText(double value, int maxDigits);
bool ParseNumber(std::string_view text, float& out);
bool ParseNumber(std::string_view text, double& out);
}  // namespace portable

}  // namespace purrlens
