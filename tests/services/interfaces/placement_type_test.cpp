/*
 * Pins the mapping between placement types, their numbers and their names in both directions, and
 * what each direction answers for input outside the table.
 */
#include "services/interfaces/placement_type.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace OrvaneRemote::Scripts::Data;

TEST(PlacementType, NamesAndValuesAsTheRemoteTextsUseThem) {
    const struct {
        PlacementType type;
        std::int32_t value;
        const char* name;
    } cases[] = {
        {PlacementType::default_, 0, "default"},  {PlacementType::control, 1, "control"},
        {PlacementType::test, 2, "test"},         {PlacementType::test2, 3, "test2"},
        {PlacementType::test_win, 4, "test_win"}, {PlacementType::test2_win, 5, "test2_win"},
    };
    for (const auto& c : cases) {
        // The number is pinned beside the name, so reordering the enumerators fails here.
        EXPECT_EQ(static_cast<std::int32_t>(c.type), c.value);
        EXPECT_EQ(PlacementTypeName(c.type), c.name);
        EXPECT_EQ(PlacementTypeFromName(c.name), c.type);
    }
}

TEST(PlacementType, UnknownNamesAndValues) {
    EXPECT_EQ(PlacementTypeFromName("Default"), std::nullopt);
    EXPECT_EQ(PlacementTypeFromName(""), std::nullopt);
    // The enumerator's C++ spelling is not a valid name, and matching is case-sensitive, so
    // "Default" is unknown too.
    EXPECT_EQ(PlacementTypeFromName("default_"), std::nullopt);
    // A value outside the enumeration is rendered as its number.
    EXPECT_EQ(PlacementTypeName(static_cast<PlacementType>(9)), "9");
}

}  // namespace
