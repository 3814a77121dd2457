/*
 * Runs a table of texts through the typed readings of RemoteConfigValue, each with a fallback that
 * cannot be mistaken for a parsed result. The numeric readings use -99, which no text in the table
 * spells.
 */
#include "services/remote/sdk/remote_config_value.hpp"

#include <gtest/gtest.h>

namespace purrlens::test {
namespace {

TEST(RemoteConfigValue, TypedReadingsFallBackWhenTheTextIsNotOfTheirType) {
    struct Case {
        const char* text;
        std::int64_t asLong;
        double asDouble;
        int asBool;  // -1: neither
    };
    const std::vector<Case> cases{
        {"3", 3, 3.0, -1},
        {" -12 ", -12, -12.0, -1},
        {"+7", 7, -99, -1},
        {"0.5", -99, 0.5, -1},
        {"true", -99, -99, 1},
        {"OFF", -99, -99, 0},
        {"1", 1, 1.0, 1},
        {"", -99, -99, -1},
        {"12abc", -99, -99, -1},
        {"nan", -99, -99, -1},
        {"99999999999999999999", -99, 1e20, -1},
    };
    for (const auto& c : cases) {
        const RemoteConfigValue v(c.text, RemoteConfigValue::Source::Remote);
        EXPECT_EQ(v.AsLong(-99), c.asLong) << c.text;
        EXPECT_DOUBLE_EQ(v.AsDouble(-99), c.asDouble) << c.text;
        if (c.asBool < 0) {
            // Both fallbacks are tried, since one alone could match a parsed flag by chance.
            EXPECT_TRUE(v.AsBool(true)) << c.text;
            EXPECT_FALSE(v.AsBool(false)) << c.text;
        } else {
            // The fallback is the opposite of the expected flag: "OFF" is read with true and must
            // still give false.
            EXPECT_EQ(v.AsBool(c.asBool == 0), c.asBool == 1) << c.text;
        }
        EXPECT_EQ(v.AsString(), c.text);
    }
}

}  // namespace
}  // namespace purrlens::test
