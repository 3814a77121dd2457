#pragma once

#include <span>
#include <string_view>

#include "localisation/privacy_localizator.hpp"
#include "localisation/table_entry.hpp"

namespace purrlens {

struct PrivacyTextTable {
    PrivacyLocalizator::Language language;
    std::string_view name;  // the member's name, for log lines
    std::span<const TableEntry> texts;
};

namespace PrivacyTextTables {

// Every language's table, once each.
std::span<const PrivacyTextTable> All();

}  // namespace PrivacyTextTables

}  // namespace purrlens
