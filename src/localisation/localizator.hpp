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
    // The sprite resource path of `key` in the active language; none (and one error log line) when
    // the key or the language is unknown.
    static std::optional<std::string> GetSpriteValue(std::string_view key);
};

}  // namespace purrlens
