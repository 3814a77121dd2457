#pragma once

#include <string_view>

namespace purrlens {

// One row of a text or sprite table compiled into the program.
struct TableEntry {
    std::string_view key;
    std::string_view value;
};

}  // namespace purrlens
