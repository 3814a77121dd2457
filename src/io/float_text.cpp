/*
 * Writes floating-point numbers as the shortest text that reads back to the same value, and parses
 * text that must be a number from end to end. Where the standard library announces to_chars
 * support, the public functions use to_chars and from_chars; otherwise they go to the portable
 * namespace, which works through snprintf, strtof and strtod. The portable code is compiled in
 * both cases. Parsing assigns its result only on success, so a failed call leaves the caller's
 * value alone.
 */
#include "io/float_text.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <version>

namespace purrlens {

namespace portable {

// maxDigits must be at least 1 and also picks the type: up to 9 the value is checked as a float,
// above that as a double. NaN has to leave first, as it equals nothing and no digit count would
// read back.
std::string ShortestText(double value, int maxDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const bool isFloat = maxDigits <= std::numeric_limits<float>::max_digits10;
    const auto readsBack = [&](const char* text) {
        return isFloat ? std::strtof(text, nullptr) == static_cast<float>(value)
                       : std::strtod(text, nullptr) == value;
    };
    // The fewest significant digits that read back, as d.ddde[+-]xx.
    char sci[48];
    // 1.5 first gives 2e+00, which reads back as 2, then 1.5e+00, which ends the search. At
    // max_digits10 digits, the limit the callers below pass, a finite value reads back.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (readsBack(sci)) break;
    }
    std::string text(sci);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign, digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] == '-')
            sign.push_back('-');
        else if (text[i] != '.')
            digits.push_back(text[i]);
    }
    // Scientific as to_chars writes it: no point for one digit, at least two exponent digits.
    std::string scientific = sign;
    scientific += digits.front();
    if (digits.size() > 1) {
        scientific += '.';
        scientific.append(digits, 1);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;
    // Fixed with the same digits.
    std::string fixed = sign;
    const int count = static_cast<int>(digits.size());
    // The exponent places the point: digits 12 become 0.0012 with exponent -3 and 1200 with
    // exponent 3, while 125 with exponent 1 becomes 12.5.
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        fixed += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    // A tie goes to fixed: 0.001 and 1e-03 both take five characters, so 0.001 is returned, but
    // 100000 loses to 1e+05.
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

namespace {

// The text has from_chars' general form (strtod also takes spaces, '+' and hexadecimal).
bool HasNumberForm(std::string_view text) {
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    if (rest.empty()) return false;
    const char first = rest.front();
    // Only the first letter is checked here; Parse rejects a word such as nano, because strtod
    // stops after nan.
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!word) {
        // Digits, one optional point, then an optional exponent with its own digits.
        std::size_t i = 0, mantissa = 0;
        while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i, ++mantissa;
        if (i < rest.size() && rest[i] == '.') {
            ++i;
            while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i, ++mantissa;
        }
        // Both .5 and 5. pass; a lone point or a leading plus sign does not.
        if (mantissa == 0) return false;
        if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
            ++i;
            if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) ++i;
            std::size_t expDigits = 0;
            while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i, ++expDigits;
            if (expDigits == 0) return false;
        }
        if (i != rest.size()) return false;
    }
    return true;
}

template <typename T, typename Read>
bool Parse(std::string_view text, T& out, Read read) {
    if (!HasNumberForm(text)) return false;
    // strtof and strtod need a terminating null, which a string_view need not have.
    const std::string copy(text);
    char* end = nullptr;
    // Library calls never reset errno to 0, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    const T value = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& out) {
    return Parse(text, out, std::strtod);
}
// Reading straight to float applies the float's range: 1e39 is refused here although it fits a
// double.
bool ParseNumber(std::string_view text, float& out) {
    return Parse(text, out, std::strtof);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

namespace {

template <typename T>
std::string StdShortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so result.ptr marks where the text ends.
    return std::string(buffer, result.ptr);
}

template <typename T>
bool StdParse(std::string_view text, T& out) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at other text: 12abc yields 12 with end at the a, so end must be
    // compared too.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

}  // namespace

std::string ShortestText(float value) {
    return StdShortest(value);
}
std::string ShortestText(double value) {
    return StdShortest(value);
}
bool ParseNumber(std::string_view text, float& out) {
    return StdParse(text, out);
}
bool ParseNumber(std::string_view text, double& out) {
    return StdParse(text, out);
}

#else

std::string ShortestText(float value) {
    // The float widens to double without loss; the limit of 9 digits makes the search compare as
    // float.
    return portable::ShortestText(value, std::numeric_limits<float>::max_digits10);
}
std::string ShortestText(double value) {
    return portable::ShortestText(value, std::numeric_limits<double>::max_digits10);
}
bool ParseNumber(std::string_view text, float& out) {
    return portable::ParseNumber(text, out);
}
bool ParseNumber(std::string_view text, double& out) {
    return portable::ParseNumber(text, out);
}

#endif

}  // namespace purrlens
