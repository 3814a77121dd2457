/*
 * Pins the map's contract as an ordered list of unique names: iteration follows insertion, Add and
 * Set differ on a name already present, and an absent value still counts as an entry.
 */
#include "services/interfaces/parameter_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using OrvaneAnalytics::ParameterMap;
using OrvaneAnalytics::ParameterValue;

std::vector<std::string> Names(const ParameterMap& map) {
    std::vector<std::string> names;
    for (const auto& [name, value] : map) names.push_back(name);
    return names;
}

TEST(ParameterMap, KeepsInsertionOrderNotKeyOrder) {
    ParameterMap map;
    // Sorted by key these would come out as code, message, placement_id, to_screen, so the
    // expected list can only follow insertion.
    map.Add("to_screen", "end");
    map.Add("placement_id", "id");
    map.Add("code", 3);
    map.Add("message", "No fill");
    EXPECT_EQ(Names(map), (std::vector<std::string>{"to_screen", "placement_id", "code", "message"}));
}

TEST(ParameterMap, AddRefusesAPresentNameAndSetReplacesInPlace) {
    ParameterMap map{{"a", 5}, {"b", "x"}};
    EXPECT_FALSE(map.Add("a", 7));
    EXPECT_EQ(map.Find("a")->AsInt32(), 5);
    // Replacing keeps the position, so "a" stays first, while the new name "c" goes to the end.
    map.Set("a", 9);
    map.Set("c", 1.5);
    EXPECT_EQ(Names(map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(map.Find("a")->AsInt32(), 9);
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_FALSE(map.Remove("b"));
    // A missing name gives a null pointer, so test it before dereferencing.
    EXPECT_EQ(map.Find("b"), nullptr);
    EXPECT_EQ(Names(map), (std::vector<std::string>{"a", "c"}));
}

TEST(ParameterMap, HoldsAnAbsentValueForSendToReject) {
    ParameterMap map;
    map.Add("level", ParameterValue::Absent());
    ASSERT_TRUE(map.Contains("level"));
    EXPECT_TRUE(map.Find("level")->IsAbsent());
}

}  // namespace
