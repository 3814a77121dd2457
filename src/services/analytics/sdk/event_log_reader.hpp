#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace purrlens {

// Reads an event file back: one JSON object per line, in order. A line that is not a whole JSON
// object (the torn end of a crashed run) is skipped; a missing file reads as no lines.
class EventLogReader final {
public:
    static std::vector<nlohmann::ordered_json> Read(const std::filesystem::path& file);
};

}  // namespace purrlens
