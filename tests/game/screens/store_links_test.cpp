/*
 * Checks how the store and social page addresses are built from JSON settings, with no engine
 * running. A bad setting empties just the pages that need it and leaves a log line naming the
 * source. With and Without derive bad cases from one good object.
 */
#include "game/screens/store_links.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"

namespace purrlens {
namespace {

using nlohmann::json;

TEST(StoreLinks, BuildsThePagesFromTheSettings) {
    const auto links = StoreLinks::FromJson(json{{"StoreAddress", "https://play.google.com/"},
                                                 {"DeveloperId", "Quill_Folk&Co"},
                                                 {"SocialPage", "https://vk.com/q"}},
                                            "test");
    // The slash that ends the setting must not be doubled, and the & in the id becomes %26, since
    // a bare one would start a new query parameter.
    EXPECT_EQ(links.DeveloperPage(), "https://play.google.com/store/apps/dev?id=Quill_Folk%26Co");
    EXPECT_EQ(links.DetailsPage("com.purrlens.prank"),
              "https://play.google.com/store/apps/details?id=com.purrlens.prank");
    EXPECT_EQ(links.SocialPage(), "https://vk.com/q");
}

// The flags say which settings are good, not which pages open: the developer page needs both the
// store address and the id, the details page the store address alone.
struct BadCase {
    json data;
    bool storeOk, developerOk, socialOk;
};
// Shows the JSON itself when GoogleTest prints a case.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.data.dump();
}

class StoreLinksBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(StoreLinksBad, ABadValueLeavesOnlyThatAddressEmptyWithALogLine) {
    const auto& c = GetParam();
    Log::ClearRecent();
    const auto links = StoreLinks::FromJson(c.data, "Store Links.json");
    EXPECT_EQ(!links.DeveloperPage().empty(), c.storeOk && c.developerOk);
    EXPECT_EQ(!links.DetailsPage("com.purrlens.prank").empty(), c.storeOk);
    EXPECT_EQ(!links.SocialPage().empty(), c.socialOk);
    EXPECT_TRUE(Log::LastContaining("Store Links.json"));
}

// Valid in all three settings, so a case built from it can fail only through its one changed key.
const json kGood = {{"StoreAddress", "https://play.google.com"},
                    {"DeveloperId", "Quillfolk"},
                    {"SocialPage", "https://vk.com/q"}};
json With(const char* key, json value) {
    json j = kGood;
    j[key] = std::move(value);
    return j;
}
// A key that is absent must count as bad, just like a value of the wrong type.
json Without(const char* key) {
    json j = kGood;
    j.erase(key);
    return j;
}

// A store address with a query is refused because the page path is appended to it and would end up
// inside that query. The social page fails without a scheme, with a space, or with a user part
// before the host. An array has no keys, so the three settings fail together.
INSTANTIATE_TEST_SUITE_P(
    Values, StoreLinksBad,
    ::testing::Values(BadCase{With("StoreAddress", "javascript:alert(1)"), false, true, true},
                      BadCase{With("StoreAddress", "file:///etc/passwd"), false, true, true},
                      BadCase{With("StoreAddress", "https://play.google.com/store?x=1"), false, true, true},
                      BadCase{With("StoreAddress", 42), false, true, true},
                      BadCase{Without("StoreAddress"), false, true, true},
                      BadCase{With("DeveloperId", "a b"), true, false, true},
                      BadCase{With("SocialPage", "vk.com/q"), true, true, false},
                      BadCase{With("SocialPage", "https:// evil"), true, true, false},
                      BadCase{With("SocialPage", "https://user@host/"), true, true, false},
                      BadCase{json::array(), false, false, false}));

TEST(StoreLinks, AMissingOrBrokenFileOpensNothing) {
    test::TempDir dir;
    dir.Write("broken.json", "{ not json");
    // An absent file and one that does not parse must end alike: empty pages, no exception, and a
    // log line with the file's path.
    for (const auto& file : {dir / "absent.json", dir / "broken.json"}) {
        Log::ClearRecent();
        const auto links = StoreLinks::Load(file);
        EXPECT_TRUE(links.DeveloperPage().empty());
        EXPECT_TRUE(links.SocialPage().empty());
        EXPECT_TRUE(Log::LastContaining(file.string())) << file;
    }
}

TEST(StoreLinks, TheShippedSettingsAreValid) {
    Log::ClearRecent();
    const auto links =
        StoreLinks::Load(std::filesystem::path(PURRLENS_ASSETS_DIR) / "settings" / "Store Links.json");
    EXPECT_TRUE(StoreLinks::IsWebAddress(links.DeveloperPage()));
    EXPECT_TRUE(StoreLinks::IsWebAddress(links.DetailsPage("com.purrlens.prank")));
    EXPECT_TRUE(StoreLinks::IsWebAddress(links.SocialPage()));
    // Bad settings are logged with the file's name, so finding no such line means the values were
    // accepted.
    EXPECT_FALSE(Log::LastContaining("Store Links"));
}

}  // namespace
}  // namespace purrlens
