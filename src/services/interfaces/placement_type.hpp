#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace OrvaneRemote::Scripts::Data {

// The advert placement variant of an installation. `default` is a C++ keyword, hence `default_`;
// the remote texts and log lines use the names in PlacementTypeNames.
enum class PlacementType : std::int32_t {
    default_ = 0,
    control = 1,
    test = 2,
    test2 = 3,
    test_win = 4,
    test2_win = 5,
};

inline constexpr std::array<std::pair<PlacementType, std::string_view>, 6> PlacementTypeNames{{
    {PlacementType::default_, "default"},
    {PlacementType::control, "control"},
    {PlacementType::test, "test"},
    {PlacementType::test2, "test2"},
    {PlacementType::test_win, "test_win"},
    {PlacementType::test2_win, "test2_win"},
}};

// The member's name as text; a value outside the enumeration gives its decimal number.
std::string PlacementTypeName(PlacementType type);

// Exact (case-sensitive) name lookup; nothing for an unknown name.
std::optional<PlacementType> PlacementTypeFromName(std::string_view name);

}  // namespace OrvaneRemote::Scripts::Data
