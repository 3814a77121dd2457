/*
 * Checks the button that opens the policy window, first in a small scene and then in the real
 * assets. The fixture's tests tap the button and count live copies of the window, or watch the
 * loading text give way to the policy. The last test starts no engine: it parses the menu's scene
 * file and looks for the template that the button names.
 */
#include "privacy/privacy_window_opener.hpp"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

class OpenerTest : public PrivacyTest {
protected:
    OpenerTest() {
        Scene("main", R"({"objects": [{"name": "click_sound", "audio": {"clip": "sounds/click.wav"}},
            {"name": "PrivacyButton", "image": {}, "behaviours": [{"type": "PrivacyWindowOpener",
             "fields": {"Template": "PrivacyLookWindow", "click": "click_sound"}}]}]})");
        Load("main");
    }
    // Counts root objects by the name a clone receives, leaving out destroyed ones that are still
    // in the list.
    int Copies() {
        int n = 0;
        for (const auto& root : engine->roots())
            n += root->name() == "PrivacyLookWindow(Clone)" && !root->IsDestroyed();
        return n;
    }
};

TEST_F(OpenerTest, TheButtonOpensThePolicyOverTheSceneOnceAtATime) {
    Tap("PrivacyButton");
    EXPECT_EQ(Copies(), 1);
    EXPECT_EQ(Obj("click_sound")->audio->PlayCount(), 1);
    // A second tap while the window is open must add no copy; after closing, a tap opens one
    // again.
    Tap("PrivacyButton");
    EXPECT_EQ(Copies(), 1);
    Frame();
    EXPECT_TRUE(Shown("PolicyContainer"));
    Tap("CloseButton");
    EXPECT_EQ(Copies(), 0);
    Tap("PrivacyButton");
    EXPECT_EQ(Copies(), 1);
}

// Opened inside a frame (by a tap), the window's frame is drawn with "Loading...", and the policy
// follows in the next frame.
TEST_F(OpenerTest, AWindowOpenedByATapShowsLoadingForOneDrawnFrame) {
    Tap("PrivacyButton");
    EXPECT_TRUE(Shown("PolicyEnterText"));
    EXPECT_EQ(Text("PolicyEnterText"), "Loading...");
    EXPECT_FALSE(Shown("PolicyContainer"));
    Frame();
    EXPECT_FALSE(Shown("PolicyEnterText"));
    EXPECT_TRUE(Shown("PolicyContainer"));
}

// The settings panel of the real menu opens the real policy window.
TEST(OpenerWiringTest, TheMenusPrivacyButtonOpensThePolicyWindow) {
    const std::filesystem::path assets = PURRLENS_ASSETS_DIR;
    std::ifstream in(assets / "scenes" / "main.json");
    const auto scene = nlohmann::json::parse(in);
    const nlohmann::json* button = nullptr;
    // Walks the scene's objects and their children recursively. The pointer refers into the parsed
    // document, which must outlive it, and a later match replaces an earlier one.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& o) {
        if (o.is_object() && o.value("name", "") == "PrivacyButton") button = &o;
        for (const char* list : {"objects", "children"})
            if (o.is_object() && o.contains(list))
                for (const auto& c : o[list]) find(c);
    };
    find(scene);
    ASSERT_NE(button, nullptr);
    bool opens = false;
    for (const auto& b : button->value("behaviours", nlohmann::json::array()))
        if (b.value("type", "") == "PrivacyWindowOpener") {
            const std::string name = b["fields"].value("Template", "");
            // The template name becomes a file name, so "PrivacyLookWindow" needs
            // templates/PrivacyLookWindow.json to exist.
            opens = std::filesystem::exists(assets / "templates" / (name + ".json"));
        }
    EXPECT_TRUE(opens);
}

}  // namespace
}  // namespace purrlens::test
