#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace purrlens {

class Initializer;

// A field of the game state as text, for the script driver's `get FIELD [INDEX]`: bools as
// true/false, whole numbers in decimal, floats in the shortest form that reads back the same,
// strings as they are. An array without an index gives all its values joined by spaces. Nullopt
// for an unknown field, an index out of range, or an index on a field that is not an array.
std::optional<std::string> DescribeInitializerField(const Initializer& state, std::string_view field,
                                                    std::optional<int> index);

}  // namespace purrlens
