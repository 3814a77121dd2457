/*
 * Checks how the remote settings are read from JSON and how their address is resolved. A bad field
 * falls back alone to its default, a file that does not parse gives defaults throughout, and a
 * file that is not there gives no settings at all. The last test also loads the asset shipped with
 * the game, so an edit that breaks that file fails here.
 */
#include "services/remote/remote_settings.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"

namespace purrlens::test {
namespace {

using OrvaneRemote::RemoteSettings;

TEST(RemoteSettings, ABadFieldBecomesItsDefaultWithOneLogLine) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Each case spoils one field by type, by range or by form: 0 and -1 are too small for a
    // time-out, 1.5 is not a whole byte count, and 1LL << 40 (1099511627776) is above the accepted
    // limit.
    const std::vector<Case> cases{
        {"ProjectNameForVariable", 5},
        {"ProjectNameForVariable", ""},
        {"PrivacyPolicyVariable", nullptr},
        {"IsLoggerEnabled", "true"},
        {"ConfigAddress", "ftp://x/doc"},
        {"ConfigAddress", "javascript:alert(1)"},
        {"ConfigAddress", 3},
        {"FetchTimeoutSeconds", 0},
        {"FetchTimeoutSeconds", -1},
        {"FetchTimeoutSeconds", 1e9},
        {"FetchTimeoutSeconds", "5"},
        {"MaxDocumentBytes", 0},
        {"MaxDocumentBytes", 1.5},
        {"MaxDocumentBytes", 1LL << 40},
    };
    // Set apart from the defaults, so that a field wrongly reset along with the bad one shows up.
    const nlohmann::json good{
        {"ProjectNameForVariable", "cats"}, {"PrivacyPolicyVariable", "pp"},
        {"IsLoggerEnabled", true},          {"ConfigAddress", "https://example.org/c.json"},
        {"FetchTimeoutSeconds", 2.5},       {"MaxDocumentBytes", 1000}};
    const RemoteSettings defaults;
    for (const auto& c : cases) {
        // A fresh copy each time keeps the bad value of one case out of the next.
        auto j = good;
        j[c.field] = c.value;
        Log::ClearRecent();
        const auto s = RemoteSettings::FromJson(j, "asset");
        const std::string f = c.field;
        // Only the field under test may show its default; the other five must keep the values from
        // good.
        EXPECT_EQ(s.ProjectNameForVariable,
                  f == "ProjectNameForVariable" ? defaults.ProjectNameForVariable : "cats");
        EXPECT_EQ(s.PrivacyPolicyVariable,
                  f == "PrivacyPolicyVariable" ? defaults.PrivacyPolicyVariable : "pp");
        EXPECT_EQ(s.IsLoggerEnabled, f == "IsLoggerEnabled" ? defaults.IsLoggerEnabled : true);
        EXPECT_EQ(s.ConfigAddress,
                  f == "ConfigAddress" ? defaults.ConfigAddress : "https://example.org/c.json");
        EXPECT_EQ(s.FetchTimeoutSeconds, f == "FetchTimeoutSeconds" ? defaults.FetchTimeoutSeconds : 2.5);
        EXPECT_EQ(s.MaxDocumentBytes, f == "MaxDocumentBytes" ? defaults.MaxDocumentBytes : 1000u);
        EXPECT_EQ(Log::Recent().size(), 1u) << f << " " << c.value.dump();
    }
}

TEST(RemoteSettings, APathBecomesAnEncodedFileAddressUnderTheAssets) {
    RemoteSettings s;
    s.ConfigAddress = "remote/my config.json";
    // A relative path is put under the assets directory, and the blank becomes %20 because the
    // result is a URL.
    EXPECT_EQ(s.ResolveAddress("/opt/game/assets"), "file:///opt/game/assets/remote/my%20config.json");
    s.ConfigAddress = "/srv/remote.json";
    // An absolute path ignores the assets directory.
    EXPECT_EQ(s.ResolveAddress("/opt/game/assets"), "file:///srv/remote.json");
    s.ConfigAddress = "https://example.org/c.json?x=1";
    // An address that already has a scheme passes through unchanged, query included.
    EXPECT_EQ(s.ResolveAddress("/opt/game/assets"), "https://example.org/c.json?x=1");
}

TEST(RemoteSettings, AMissingAssetIsNothingAndTheShippedOneLoadsClean) {
    TempDir assets;
    // A missing file gives an empty optional, unlike the broken file below, which gives usable
    // defaults and one log line.
    EXPECT_FALSE(RemoteSettings::Load(assets.path()));
    assets.Write("settings/Orvane Remote Settings.json", "{broken");
    Log::ClearRecent();
    const auto broken = RemoteSettings::Load(assets.path());
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->ConfigAddress, RemoteSettings{}.ConfigAddress);
    EXPECT_EQ(Log::Recent().size(), 1u);

    Log::ClearRecent();
    const auto shipped = RemoteSettings::Load(PURRLENS_ASSETS_DIR);
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(Log::Recent().empty());
    // The shipped address must be a path relative to the assets, and the document it names must
    // ship as well.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PURRLENS_ASSETS_DIR) / shipped->ConfigAddress));
}

}  // namespace
}  // namespace purrlens::test
