/*
 * Opens the policy window in small test scenes and checks which text it shows, how it closes, and
 * what a denial does to the stored acceptance, the banner, the scene and the application. The
 * tests that care about the remote text, language, store or adverts set them before the window
 * opens, since the first frame already settles what is shown. Taps and frames then drive it, and
 * results are read from the store, the advert journal, the engine and the platform. Tests that
 * build their own scene call the denial directly instead of tapping through the confirmation.
 */
#include "privacy/privacy_policy_look_window.hpp"

#include <string>
#include <vector>

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

using Entries = std::vector<std::string>;

class LookWindowTest : public PrivacyTest {
protected:
    LookWindowTest() {
        Scene("main", R"({"objects": [{"name": "Canvas"}]})");
        Scene("splash", R"({"objects": [{"name": "Gate", "behaviours": [{"type": "PrivacyConsentGate"}]}]})");
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so later checks still
    // run.
    void Open() {
        Load("main");
        ASSERT_NE(engine->Instantiate("PrivacyLookWindow"), nullptr);
    }
    PrivacyPolicyLookWindow& Window() { return Behaviour<PrivacyPolicyLookWindow>(); }
    // Goes through the confirmation as a player would. No frame follows the last tap, so callers
    // see the state just as that tap left it.
    void Deny() {
        Tap("DeclineButton");
        ASSERT_TRUE(Shown("DeniedConfirm"));
        Frame();
        EXPECT_NE(Text("DeniedText").find("you will not be able to use the application"), std::string::npos);
        Tap("DeniedYes");
    }
    // A reference to the live journal, not a copy: calls recorded later show up in it.
    const Entries& Ads() { return *adsService->journal.lines; }
};

TEST_F(LookWindowTest, ShowsLoadingForOneFrameThenThePolicy) {
    // In the raw string \n is a backslash and a letter, as a remote value carries it; the window
    // must show a real line break.
    remote->privacyText = R"(Remote policy\nsecond line)";
    Open();
    EXPECT_EQ(Text("PolicyEnterText"), "Loading...");
    EXPECT_FALSE(Shown("PolicyContainer"));
    Frame();
    EXPECT_TRUE(Window().IsPoliticsLoaded());
    EXPECT_FALSE(Shown("PolicyEnterText"));
    EXPECT_TRUE(Shown("PolicyContainer"));
    EXPECT_EQ(Text("PolicyText"), "Remote policy\nsecond line");
    // Loaded: a connection check has nothing to do.
    const int reads = remote->privacyReads;
    Window().CheckConnection();
    // Gives a fetch that was wrongly started a frame in which to raise the read count.
    Frame();
    EXPECT_EQ(remote->privacyReads, reads);
}

TEST_F(LookWindowTest, TheBuiltInPolicyIsInTheDevicesLanguageUntilARemoteOneArrives) {
    // This word stands for no remote policy, so the device language decides the text.
    remote->privacyText = "base";
    platform.SetLanguage("Russian", "");
    Open();
    Frame();
    // rfind from position 0 compares the start only, so this is a prefix check.
    EXPECT_EQ(Text("PolicyText").rfind("Политика конфиденциальности", 0), 0u);
    EXPECT_EQ(Text("PolicyEnterText").find("Privacy"), std::string::npos);

    Restart();
    platform.SetLanguage("Russian", "");
    remote->privacyText = R"(Remote policy)";
    Open();
    Frame();
    EXPECT_EQ(Text("PolicyText"), "Remote policy") << "a remote policy still wins";
}

TEST_F(LookWindowTest, DenialWithReloadHidesTheBannerThenReloadsTheMenu) {
    store.SetInt("PrivacyPolicyApplyWindow.Appear", 1);
    Open();
    Frame();
    Deny();
    EXPECT_FALSE(store.HasKey("PrivacyPolicyApplyWindow.Appear"));
    // Comparing the whole list also proves that no other advert call was made.
    EXPECT_EQ(Ads(), (Entries{"banner.Hide"}));
    EXPECT_EQ(engine->CurrentScene(), "main");
    // The reload took the window away with the old scene.
    EXPECT_FALSE(Shown("PrivacyLookWindow(Clone)"));
    EXPECT_FALSE(platform.QuitRequested());
}

TEST_F(LookWindowTest, DenialWithReloadLeavesTheBannerAloneWhenAdvertsAreOff) {
    adsService->adsEnabled = false;
    store.SetInt("PrivacyPolicyApplyWindow.Appear", 1);
    Open();
    Frame();
    Deny();
    EXPECT_FALSE(store.HasKey("PrivacyPolicyApplyWindow.Appear"));
    EXPECT_TRUE(Ads().empty());
    EXPECT_FALSE(Shown("PrivacyLookWindow(Clone)"));
}

TEST_F(LookWindowTest, DenialWithQuitWithdrawsTheAcceptanceSoTheNextStartAsksAgain) {
    Scene("look",
          R"({"objects": [{"name": "Look", "behaviours": [{"type": "PrivacyPolicyLookWindow", "fields": {
        "PolicyContainer": "Box", "PolicyText": "Body", "PolicyEnterText": "Status", "AppBehaviourAfterDenied": "Quit"}}],
        "children": [{"name": "Box", "children": [{"name": "Body", "text": {"text": "policy"}}]},
                     {"name": "Status", "text": {}}]}]})");
    store.SetInt("PrivacyPolicyApplyWindow.Appear", 1);
    Load("look");
    Window().DeniedPolicy();
    EXPECT_TRUE(platform.QuitRequested());
    EXPECT_FALSE(store.HasKey("PrivacyPolicyApplyWindow.Appear"));
    EXPECT_TRUE(Ads().empty());
    // A reload would show by now; on the quit path the scene has to stay.
    Frame();
    EXPECT_EQ(engine->CurrentScene(), "look");

    // With the acceptance key gone, the gate in the splash scene must bring up the consent window
    // again.
    Restart();
    Load("splash");
    Frame();
    EXPECT_TRUE(Shown("PrivacyApplyWindow(Clone)"));
}

TEST_F(LookWindowTest, TheConfirmationCanBeDismissedAndTheWindowClosed) {
    store.SetInt("PrivacyPolicyApplyWindow.Appear", 1);
    Open();
    Frame();
    Tap("DeclineButton");
    Tap("DeniedNo");
    EXPECT_FALSE(Shown("DeniedConfirm"));
    // Neither dismissing the confirmation nor closing the window may touch the acceptance.
    EXPECT_EQ(store.GetInt("PrivacyPolicyApplyWindow.Appear", 0), 1);
    Tap("CloseButton");
    EXPECT_FALSE(Shown("PrivacyLookWindow(Clone)"));
    EXPECT_EQ(store.GetInt("PrivacyPolicyApplyWindow.Appear", 0), 1);
    EXPECT_TRUE(Ads().empty());
}

TEST_F(LookWindowTest, TheBackKeyClosesTheWindowAndGoesNoFurther) {
    Open();
    Frame();
    ASSERT_TRUE(Shown("PrivacyLookWindow(Clone)"));
    // The press is queued, so the window meets it in the next frame.
    engine->input().QueueBack();
    Frame();
    EXPECT_FALSE(Shown("PrivacyLookWindow(Clone)"));
    EXPECT_FALSE(engine->input().BackDown()) << "the screen below does not see the press";
    EXPECT_FALSE(platform.QuitRequested());
}

TEST_F(LookWindowTest, AnUnknownAfterDenialSettingMeansQuit) {
    Scene("odd",
          R"({"objects": [{"name": "Look", "behaviours": [{"type": "PrivacyPolicyLookWindow", "fields": {
        "AppBehaviourAfterDenied": "Restart"}}]}]})");
    Load("odd");
    EXPECT_EQ(Window().AppBehaviourAfterDenied, PrivacyPolicyLookWindow::AppBehaviour::Quit);
    EXPECT_TRUE(Log::LastContaining("\"Restart\" is not Quit or Reload"));
    Frame();  // runs without its references
    Window().DeniedPolicy();
    EXPECT_TRUE(platform.QuitRequested());
}

}  // namespace
}  // namespace purrlens::test
