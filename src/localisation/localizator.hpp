#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localisation/language.hpp"

namespace purrlens {

// The screens' texts and banner sprites in the active language. The tables are built on first use
// and never change; the splash sets the language once from the device.
class Localizator final {
public:
    Localizator() = delete;

    static inline Language ActiveLanguage = Language::ENG;

    // The text of `key` in the active language; empty (and one error log line) when the key or the
    // language is unknown, so a label bound to a wrong key shows nothing.
    static std::string GetTextValue(std::string_view key);
    // The text of `key` for a count of `n` things, in the plural form the active language uses for
    // that count: `key` with "_one", "_few" or "_many" appended (English: 1 ad, 2 ads, 5 ads;
    // Russian: 1 реклама, 2 рекламы, 5 реклам, 21 реклама).
    static std::string GetCountedTextValue(std::string_view key, long long n);
    // The sprite resource path of `key` in the active language; none (and one error log line) when
    // the key or the language is unknown.
    static std::optional<std::string> GetSpriteValue(std::string_view key);
};

}  // namespace purrlens
