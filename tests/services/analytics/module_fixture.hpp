/*
 * Shared data for analytics tests: a parameter map with mixed value kinds, a list of its names in
 * the same order, and a helper that pulls the keys out of a JSON object for comparison with that
 * list.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "../../support/temp_dir.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"
#include "services/interfaces/parameter_map.hpp"
#include "services/interfaces/placement_type.hpp"

namespace purrlens::test {

// One value of every kind a parameter map can hold, in a fixed order.
inline OrvaneAnalytics::ParameterMap EveryKind() {
    using OrvaneAnalytics::ParameterValue;
    using OrvaneRemote::Scripts::Data::PlacementType;
    // 1 << 40 does not fit in 32 bits, so a narrowing conversion would show. 0.1f is inexact and
    // differs from the double 0.1, while 0.25 is exact in both.
    return OrvaneAnalytics::ParameterMap{
        {"text", "cat"},
        {"int", std::int32_t{3}},
        {"long", std::int64_t{1} << 40},
        {"single", 0.1f},
        {"double", 0.25},
        {"group",
         ParameterValue::Other(OrvaneRemote::Scripts::Data::PlacementTypeName(PlacementType::test_win))},
        {"flag", true},
    };
}

// ordered_json keeps insertion order, so the keys come back as written; plain json would sort
// them.
inline std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

inline const std::vector<std::string> kEveryKindNames{"text",   "int",   "long", "single",
                                                      "double", "group", "flag"};

}  // namespace purrlens::test
