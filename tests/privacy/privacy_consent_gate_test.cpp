#include "privacy/privacy_consent_gate.hpp"

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

// The first scene carries the gate; the game then moves on to its menu whatever the player does.
class ConsentGateTest : public PrivacyTest {
protected:
    ConsentGateTest() {
        Scene("splash", R"({"objects": [{"name": "Logo"},
            {"name": "PrivacyConsentGate", "behaviours": [{"type": "PrivacyConsentGate"}]}]})");
        Scene("main", R"({"objects": [{"name": "Menu", "image": {}}]})");
    }
    // A fresh start up to the menu.
    void Start() {
        Restart();
        Load("splash");
        Frames(2);
        Load("main");
        Frames(2);
    }
    bool WindowOpen() { return Shown("PrivacyApplyWindow(Clone)"); }
};

TEST_F(ConsentGateTest, TheWindowIsShownUntilAnsweredThenNever) {
    Load("splash");
    Frame();
    ASSERT_TRUE(WindowOpen());
    Frame();
    Load("main");
    Frames(2);
    // Still unanswered: the window is back over the menu, in front of it.
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(engine->roots().back()->name(), "PrivacyApplyWindow(Clone)");
    EXPECT_EQ(engine->HitTest({360, 640})->name(), "PrivacyApplyWindow(Clone)");

    Start();
    EXPECT_TRUE(WindowOpen());
    Tap("ApplyButton");
    Frame();
    EXPECT_FALSE(Shown("PrivacyConsentGate"));
    Load("main");
    Frames(2);
    EXPECT_FALSE(WindowOpen());

    Start();
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(Shown("PrivacyConsentGate"));
}

TEST_F(ConsentGateTest, ADeclineKeepsItAwayToo) {
    Start();
    Tap("CancelButton");
    Start();
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(engine->HitTest({360, 640})->name(), "Menu");
}

TEST_F(ConsentGateTest, OneWindowAtATime) {
    Load("splash");
    Frames(5);
    int copies = 0;
    for (const auto& root : engine->roots()) copies += root->name() == "PrivacyApplyWindow(Clone)";
    EXPECT_EQ(copies, 1);
}

// A damaged template whose root lost its name still opens one window, not one every frame.
TEST_F(ConsentGateTest, OneWindowEvenWhenTheTemplateNamesItsRootOtherwise) {
    const auto templates = data / "assets" / "templates";
    std::filesystem::remove(templates);
    std::filesystem::create_directories(templates);
    data.Write("assets/templates/Renamed.json", R"({"name": "SomethingElse", "image": {}})");
    Scene("renamed", R"({"objects": [{"name": "Gate", "behaviours": [{"type": "PrivacyConsentGate",
        "fields": {"Template": "Renamed"}}]}]})");
    Load("renamed");
    Frames(5);
    int copies = 0;
    for (const auto& root : engine->roots()) copies += root->name() == "SomethingElse(Clone)";
    EXPECT_EQ(copies, 1);
    // A scene load takes the copy away; the gate opens the next one over the new scene.
    Load("main");
    Frames(2);
    copies = 0;
    for (const auto& root : engine->roots())
        copies += root->name() == "SomethingElse(Clone)" && !root->IsDestroyed();
    EXPECT_EQ(copies, 1);
}

TEST_F(ConsentGateTest, AGateInsideAnotherObjectStaysWithItsScene) {
    Scene("nested", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "PrivacyConsentGate", "behaviours": [{"type": "PrivacyConsentGate"}]}]}]})");
    Load("nested");
    Frame();
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(Log::LastContaining("is not a root object"));
    Load("main");
    Frames(2);
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(Shown("Canvas"));
}

TEST_F(ConsentGateTest, AMissingTemplateIsReportedOnce) {
    Scene("broken", R"({"objects": [{"name": "Gate", "behaviours": [{"type": "PrivacyConsentGate",
        "fields": {"Template": "NoSuchWindow"}}]}]})");
    Load("broken");
    Frames(3);
    EXPECT_TRUE(engine->FatalError());
    EXPECT_TRUE(Log::LastContaining("PrivacyConsentGate: the template \"NoSuchWindow\" cannot be opened"));
}

}  // namespace
}  // namespace purrlens::test
