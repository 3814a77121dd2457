#include "services/interfaces/placement_type.hpp"

#include <string>

namespace OrvaneRemote::Scripts::Data {

std::string PlacementTypeName(PlacementType type) {
    for (const auto& [member, name] : PlacementTypeNames) {
        if (member == type) return std::string(name);
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<PlacementType> PlacementTypeFromName(std::string_view name) {
    for (const auto& [member, memberName] : PlacementTypeNames) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

}  // namespace OrvaneRemote::Scripts::Data
