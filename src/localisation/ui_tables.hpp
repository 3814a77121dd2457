#pragma once

#include <span>

#include "localisation/table_entry.hpp"

// The screen texts and banner sprites of each language, one data file per language. Both languages
// hold the same keys.
namespace purrlens::UiTables {

std::span<const TableEntry> EnglishTexts();
std::span<const TableEntry> EnglishSprites();
std::span<const TableEntry> RussianTexts();
std::span<const TableEntry> RussianSprites();

}  // namespace purrlens::UiTables
