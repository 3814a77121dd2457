/*
 * Reads a configuration text as a whole number, a decimal number or a yes/no answer. Each reading
 * trims blanks first, must understand the entire remaining text, and otherwise returns the
 * caller's fallback, so bad remote text never raises an error here.
 */
#include "services/remote/sdk/remote_config_value.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "io/float_text.hpp"

namespace purrlens {
namespace {

// The result points into the caller's text and is valid only as long as that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::int64_t RemoteConfigValue::AsLong(std::int64_t fallback) const {
    auto text = Trim(_text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // " +42 " gives 42, while "12.5", which stops at the point, an empty text and a number beyond
    // 64 bits give the fallback.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

double RemoteConfigValue::AsDouble(double fallback) const {
    const auto text = Trim(_text);
    double value = 0;
    // Infinity and NaN count as unreadable, so callers get them only through their own fallback.
    return purrlens::ParseNumber(text, value) && std::isfinite(value) ? value : fallback;
}

bool RemoteConfigValue::AsBool(bool fallback) const {
    std::string text(Trim(_text));
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
    return fallback;
}

}  // namespace purrlens
