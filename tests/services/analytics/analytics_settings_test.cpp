/*
 * Covers turning the analytics settings asset into a settings object, from JSON in memory and from
 * a file under an assets folder. Bad content is not fatal: a field of the wrong kind falls back to
 * its own default, a broken asset to the defaults as a whole, each with one log line. A missing
 * file gives no object.
 */
#include "services/analytics/analytics_settings.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"

namespace purrlens::test {
namespace {

using OrvaneAnalytics::AnalyticsSettings;

TEST(AnalyticsSettings, ReadsEveryField) {
    const auto s = AnalyticsSettings::FromJson(
        nlohmann::json{
            {"FlurryKey", "f"}, {"AppmetricaKey", "a"}, {"MyTrackerKey", "m"}, {"IsLoggerEnabled", true}},
        "asset");
    EXPECT_EQ(s.FlurryKey, "f");
    EXPECT_EQ(s.AppmetricaKey, "a");
    EXPECT_EQ(s.MyTrackerKey, "m");
    EXPECT_TRUE(s.IsLoggerEnabled);
}

TEST(AnalyticsSettings, AFieldOfTheWrongKindBecomesItsDefaultWithOneLogLine) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // The wrong kinds are a number, an array, null and a string; the last case shows that 1 is not
    // taken as true.
    const std::vector<Case> cases{
        {"FlurryKey", 987654},     {"AppmetricaKey", nlohmann::json::array({"x"})},
        {"MyTrackerKey", nullptr}, {"IsLoggerEnabled", "yes"},
        {"IsLoggerEnabled", 1},
    };
    for (const auto& c : cases) {
        Log::ClearRecent();
        nlohmann::json j{
            {"FlurryKey", "f"}, {"AppmetricaKey", "a"}, {"MyTrackerKey", "m"}, {"IsLoggerEnabled", true}};
        // Replaces one field of a good document, so the other three must keep their values.
        j[c.field] = c.value;
        const auto s = AnalyticsSettings::FromJson(j, "asset");
        const AnalyticsSettings defaults;
        const std::string field = c.field;
        EXPECT_EQ(s.FlurryKey, field == "FlurryKey" ? defaults.FlurryKey : "f");
        EXPECT_EQ(s.AppmetricaKey, field == "AppmetricaKey" ? defaults.AppmetricaKey : "a");
        EXPECT_EQ(s.MyTrackerKey, field == "MyTrackerKey" ? defaults.MyTrackerKey : "m");
        EXPECT_EQ(s.IsLoggerEnabled, field == "IsLoggerEnabled" ? defaults.IsLoggerEnabled : true);
        int lines = 0;
        for (const auto& line : Log::Recent()) {
            if (line.find(field) != std::string::npos) ++lines;
            // The log names the field but must not repeat the rejected value, which could be a
            // real key.
            EXPECT_EQ(line.find("987654"), std::string::npos) << "a key value reached the log";
        }
        EXPECT_EQ(lines, 1) << field;
    }
}

TEST(AnalyticsSettings, AMissingAssetIsNothingAndABrokenOneGivesTheDefaults) {
    TempDir assets;
    EXPECT_FALSE(AnalyticsSettings::Load(assets.path()));

    // "[1, 2]" is valid JSON but not an object, and is treated like text that doesn't parse.
    for (const auto* text : {"{ not json", "[1, 2]", ""}) {
        Log::ClearRecent();
        assets.Write("settings/Orvane Analytics Settings.json", text);
        const auto s = AnalyticsSettings::Load(assets.path());
        ASSERT_TRUE(s) << text;
        EXPECT_EQ(s->FlurryKey, "");
        EXPECT_FALSE(s->IsLoggerEnabled);
        EXPECT_EQ(Log::Recent().size(), 1u) << text;
    }
}

TEST(AnalyticsSettings, TheShippedAssetLoads) {
    Log::ClearRecent();
    const auto s = AnalyticsSettings::Load(PURRLENS_ASSETS_DIR);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->FlurryKey.empty());
    EXPECT_FALSE(s->AppmetricaKey.empty());
    EXPECT_FALSE(s->MyTrackerKey.empty());
    // An empty log shows that no field fell back to its default.
    EXPECT_TRUE(Log::Recent().empty());
}

}  // namespace
}  // namespace purrlens::test
