/*
 * Parses an event file line by line, so a damaged line costs only itself.
 */
#include "services/analytics/sdk/event_log_reader.hpp"

#include <fstream>
#include <string>

namespace purrlens {

std::vector<nlohmann::ordered_json> EventLogReader::Read(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, bad input comes back as a discarded value; valid JSON such as 12 is
        // dropped by the object test.
        auto parsed = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) lines.push_back(std::move(parsed));
    }
    return lines;
}

}  // namespace purrlens
