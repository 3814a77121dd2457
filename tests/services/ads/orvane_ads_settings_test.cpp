/*
 * Pins how advert settings get from a JSON asset to a lookup table. Load takes a directory and an
 * asset name, FromJson takes parsed JSON, and both give an OrvaneAdsSettings; Convert then turns
 * its Android placement list into a map from placement type to block identifiers. Reading is
 * forgiving: a bad value is logged and replaced or left out. Convert is strict and throws on
 * duplicates. Tests that count log lines must clear the recent log first.
 */
#include "services/ads/orvane_ads_settings.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"

namespace {

using nlohmann::json;
using OrvaneAds::Scripts::Data::Configurations;
using OrvaneAds::Scripts::Data::OrvaneAdsSettings;
using OrvaneRemote::Scripts::Data::PlacementType;

// Takes the pairs by value, so a braced list can be written in the call and moved into the result.
Configurations Config(PlacementType type, std::vector<OrvaneAds::Scripts::Data::RemotePair> pairs) {
    return {type, std::move(pairs)};
}

TEST(OrvaneAdsSettings, ConvertKeepsEveryPairOfEveryPlacementType) {
    OrvaneAdsSettings settings;
    // The type used here is absent from the Android list, so finding it in the table would show
    // that the wrong list was read.
    settings.PlacementsIOS = {Config(PlacementType::test, {{"_bannerID", "ios"}})};
    settings.PlacementsAndroid = {
        Config(PlacementType::default_, {{"_bannerID", "b0"}, {"_videoID", "v0"}}),
        Config(PlacementType::test2, {{"_bannerID", "b3"}, {"_interstitialID", "i3"}}),
    };
    const auto table = OrvaneAdsSettings::Convert(settings);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(PlacementType::default_).at("_videoID"), "v0");
    EXPECT_EQ(table.at(PlacementType::test2).at("_interstitialID"), "i3");
    // The other platform's list is never read.
    EXPECT_FALSE(table.contains(PlacementType::test));
    // No placements is a valid input and gives an empty table, not an exception.
    EXPECT_TRUE(OrvaneAdsSettings::Convert(OrvaneAdsSettings{}).empty());
}

// A repeated key must throw, because otherwise one of two identifiers would be lost without
// notice. The first case repeats a placement type across two entries, the second repeats a block
// type inside a single entry.
TEST(OrvaneAdsSettings, ConvertFailsOnADuplicatePlacementTypeOrBlockType) {
    OrvaneAdsSettings twiceType;
    twiceType.PlacementsAndroid = {Config(PlacementType::test, {{"_bannerID", "a"}}),
                                   Config(PlacementType::test, {{"_bannerID", "b"}})};
    EXPECT_THROW(OrvaneAdsSettings::Convert(twiceType), std::invalid_argument);

    OrvaneAdsSettings twiceBlock;
    twiceBlock.PlacementsAndroid = {Config(PlacementType::control, {{"_bannerID", "a"}, {"_bannerID", "b"}})};
    EXPECT_THROW(OrvaneAdsSettings::Convert(twiceBlock), std::invalid_argument);
}

TEST(OrvaneAdsSettings, ReadsEveryFieldAndPlacementTypesByNameOrNumber) {
    const auto settings = OrvaneAdsSettings::FromJson(json::parse(R"({
        "PlacementsAndroid": [
            {"PlacementType": "test2_win", "RemotePair": [{"BlockType": "_bannerID", "Identifier": "x"}]},
            {"PlacementType": 1, "RemotePair": []}
        ],
        "EnableLimitations": false, "TimeLimit": 12.5, "ClicksLimit": 0, "IsLoggerEnabled": true,
        "LocationUrl": "http://127.0.0.1:8080/", "LocationTimeout": 0.5
    })"),
                                                      "test");
    ASSERT_EQ(settings.PlacementsAndroid.size(), 2u);
    EXPECT_EQ(settings.PlacementsAndroid[0].PlacementType, PlacementType::test2_win);
    EXPECT_EQ(settings.PlacementsAndroid[0].RemotePair[0].Identifier, "x");
    // The number 1 in the JSON means control, so the numeric values of the enum are part of the
    // file format. Renumbering them would change what existing assets say.
    EXPECT_EQ(settings.PlacementsAndroid[1].PlacementType, PlacementType::control);
    EXPECT_FALSE(settings.EnableLimitations);
    EXPECT_FLOAT_EQ(settings.TimeLimit, 12.5f);
    EXPECT_EQ(settings.ClicksLimit, 0);
    EXPECT_TRUE(settings.IsLoggerEnabled);
    EXPECT_EQ(settings.LocationUrl, "http://127.0.0.1:8080/");
    EXPECT_FLOAT_EQ(settings.LocationTimeout, 0.5f);
}

TEST(OrvaneAdsSettings, ABadFieldBecomesItsDefaultWithOneLogLine) {
    // Each body breaks one field, by type or by range. Values are not coerced: the text "30" is no
    // number, 2.5 is not rounded to a click count, and 99999999999, which is beyond a 32-bit
    // integer, must not wrap. A time-out of 0 is refused just as 600 is, and so is an address with
    // the file scheme.
    const struct {
        const char* body;
        const char* field;
    } cases[] = {
        {R"({"EnableLimitations": "yes"})", "EnableLimitations"},
        {R"({"TimeLimit": -1})", "TimeLimit"},
        {R"({"TimeLimit": "30"})", "TimeLimit"},
        {R"({"ClicksLimit": 2.5})", "ClicksLimit"},
        {R"({"ClicksLimit": -3})", "ClicksLimit"},
        {R"({"ClicksLimit": 99999999999})", "ClicksLimit"},
        {R"({"IsLoggerEnabled": 1})", "IsLoggerEnabled"},
        {R"({"LocationUrl": "file:///etc/passwd"})", "LocationUrl"},
        {R"({"LocationTimeout": 0})", "LocationTimeout"},
        {R"({"LocationTimeout": 600})", "LocationTimeout"},
        {R"({"PlacementsAndroid": {}})", "PlacementsAndroid"},
    };
    // Comparing with a default-built object keeps the test right when a default changes. All the
    // fields listed are compared in every case, so a bad value that disturbed a neighbour would
    // show up too.
    const OrvaneAdsSettings defaults;
    for (const auto& c : cases) {
        purrlens::Log::ClearRecent();
        const auto settings = OrvaneAdsSettings::FromJson(json::parse(c.body), "asset");
        EXPECT_EQ(settings.EnableLimitations, defaults.EnableLimitations) << c.body;
        EXPECT_EQ(settings.TimeLimit, defaults.TimeLimit) << c.body;
        EXPECT_EQ(settings.ClicksLimit, defaults.ClicksLimit) << c.body;
        EXPECT_EQ(settings.IsLoggerEnabled, defaults.IsLoggerEnabled) << c.body;
        EXPECT_EQ(settings.LocationUrl, "") << c.body;
        EXPECT_EQ(settings.LocationTimeout, defaults.LocationTimeout) << c.body;
        EXPECT_TRUE(settings.PlacementsAndroid.empty()) << c.body;
        const auto lines = purrlens::Log::Recent();
        // Exactly one line is expected, so fields that are merely absent must not be logged. The
        // assertion stops the test here because the next line reads the first entry.
        ASSERT_EQ(lines.size(), 1u) << c.body;
        EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
    }
}

// An entry with an unknown name, an unknown number or no placement type is dropped whole. A pair
// without an identifier costs only that pair, so the last entry survives with its banner.
TEST(OrvaneAdsSettings, BadPlacementEntriesAreLeftOutAndTheRestKept) {
    purrlens::Log::ClearRecent();
    const auto settings = OrvaneAdsSettings::FromJson(json::parse(R"({"PlacementsAndroid": [
        {"PlacementType": "nonsense"},
        {"PlacementType": 9},
        {"RemotePair": []},
        {"PlacementType": "test", "RemotePair": [{"BlockType": "_videoID"}, {"BlockType": "_bannerID", "Identifier": "b"}]}
    ]})"),
                                                      "asset");
    ASSERT_EQ(settings.PlacementsAndroid.size(), 1u);
    EXPECT_EQ(settings.PlacementsAndroid[0].PlacementType, PlacementType::test);
    ASSERT_EQ(settings.PlacementsAndroid[0].RemotePair.size(), 1u);
    EXPECT_EQ(settings.PlacementsAndroid[0].RemotePair[0].BlockType, "_bannerID");
    // One line for each thing left out: three entries and one pair make four.
    EXPECT_EQ(purrlens::Log::Recent().size(), 4u);
}

// A missing file gives no value, while an unreadable one gives settings without placements and a
// log line. Callers can therefore tell "not there" from "there but broken".
TEST(OrvaneAdsSettings, LoadTellsAMissingAssetFromABrokenOne) {
    purrlens::test::TempDir dir;
    EXPECT_FALSE(OrvaneAdsSettings::Load(dir.path(), "Orvane Ads Settings").has_value());

    dir.Write("Orvane Ads Settings.json", "{ not json");
    const auto broken = OrvaneAdsSettings::Load(dir.path(), "Orvane Ads Settings");
    ASSERT_TRUE(broken.has_value());
    EXPECT_TRUE(broken->PlacementsAndroid.empty());
    EXPECT_TRUE(purrlens::Log::LastContaining("is not valid JSON").has_value());

    dir.Write("Yandex Ads Settings.json", R"({"ClicksLimit": 4})");
    // The asset is named without its extension; Load finds the file with .json added.
    EXPECT_EQ(OrvaneAdsSettings::Load(dir.path(), "Yandex Ads Settings")->ClicksLimit, 4);
}

TEST(OrvaneAdsSettings, ShippedAssetsHoldFourIdentifiersForEveryPlacementType) {
    for (const auto name : {OrvaneAdsSettings::GoogleAssetName, OrvaneAdsSettings::YandexAssetName}) {
        purrlens::Log::ClearRecent();
        const auto settings = OrvaneAdsSettings::Load(std::string(PURRLENS_ASSETS_DIR) + "/settings", name);
        ASSERT_TRUE(settings.has_value()) << name;
        // Since a bad field or entry is logged when it is read, an empty log shows that nothing in
        // the shipped file was replaced or left out.
        EXPECT_TRUE(purrlens::Log::Recent().empty()) << name;
        const auto table = OrvaneAdsSettings::Convert(*settings);
        // Looping over the name table means that a newly added placement type fails here until
        // both assets have identifiers for it.
        for (const auto& [type, typeName] : OrvaneRemote::Scripts::Data::PlacementTypeNames) {
            // Stops the test if the type is absent, since the lookups below would throw.
            ASSERT_TRUE(table.contains(type)) << name << " " << typeName;
            for (const char* key : {"_bannerID", "_interstitialID", "_interstitialSplashID", "_videoID"})
                EXPECT_FALSE(table.at(type).at(key).empty()) << name << " " << typeName << " " << key;
        }
    }
    // The country probe's address is a setting of the first network's asset.
    EXPECT_FALSE(
        OrvaneAdsSettings::Load(std::string(PURRLENS_ASSETS_DIR) + "/settings", "Orvane Ads Settings")
            ->LocationUrl.empty());
}

}  // namespace
