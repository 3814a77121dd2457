#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/game_object.hpp"

namespace purrlens {

// What a scene or template file says about one object itself. Its behaviours and children are
// the engine's to build, since they need the registry and the tree.
struct ObjectEntry {
    std::string name;
    bool active = true;
    bool persistent = false;  // honoured on roots only
    ObjectFields fields;
};

// The file as one JSON object, or nothing with the reason in `error`.
std::optional<nlohmann::json> ReadSceneFile(const std::filesystem::path& file, std::string& error);

// An object entry's own fields; `where` names the file for messages. A field of the wrong kind
// becomes its default with one warning.
ObjectEntry ReadObjectEntry(const nlohmann::json& data, const std::string& where);

// The "type" of a behaviour entry, "" when it has none.
std::string ReadBehaviourType(const nlohmann::json& entry, const std::string& where);

}  // namespace purrlens
