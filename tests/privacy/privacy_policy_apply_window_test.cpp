/*
 * Takes the consent window from opening to answer, mostly with the real template. It opens with a
 * loading line and the Check group; a frame later the policy text is in place and the Apply group
 * takes over. Accepting stores Appear and shows the banner, declining stores Cancel and shows
 * none, and either key closes the window on later starts. WindowScene builds a smaller window for
 * the next scene, test and scaling settings.
 */
#include "privacy/privacy_policy_apply_window.hpp"

#include <string>
#include <vector>

#include "privacy/control_state.hpp"
#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

using Keys = std::vector<std::string>;

// The real consent window, opened over an empty scene as the game opens it.
class ApplyWindowTest : public PrivacyTest {
protected:
    ApplyWindowTest() {
        Scene("blank", R"({"objects": []})");
        Scene("menu", R"({"objects": [{"name": "MenuMarker"}]})");
    }
    // Load's frame has passed before the window is created, so on return the window is still in
    // its loading state; one Frame brings it to the loaded one.
    void Open() {
        Load("blank");
        ASSERT_NE(engine->Instantiate("PrivacyApplyWindow"), nullptr);
    }
    PrivacyPolicyApplyWindow& Window() { return Behaviour<PrivacyPolicyApplyWindow>(); }
    // A missing or hidden control counts as not interactable, just like a disabled one.
    bool Interactable(const std::string& path) {
        GameObject* o = engine->Find(path);
        return o && ControlState::IsInteractable(*o);
    }
    const std::vector<std::string>& Ads() { return *adsService->journal.lines; }
};

// A window of our own making, for the settings the template leaves off.
std::string WindowScene(const std::string& fields) {
    // The extra fields are spliced in right after the last built-in one, so the argument must be
    // empty or begin with a comma. Enter serves as both the prompt text and its button.
    return R"({"objects": [{"name": "Win", "behaviours": [{"type": "PrivacyPolicyApplyWindow", "fields": {
        "Apply": "Apply", "Policy": "Policy", "Check": "Check", "Window": "Frame", "PolicyEnterText": "Enter",
        "PolicyText": "Body", "PolicyEnterTextButton": "Enter", "ApplyButton": "Accept")" +
           fields + R"(}}],
      "children": [
        {"name": "Frame", "rect": {"x": 5, "y": 10, "w": 600, "h": 900}},
        {"name": "Apply", "children": [{"name": "Accept", "image": {}}]},
        {"name": "Policy", "children": [{"name": "Body", "text": {"text": "Built-in policy"}}]},
        {"name": "Check"},
        {"name": "Enter", "text": {}, "image": {}}]}]})";
}

TEST_F(ApplyWindowTest, FirstStartShowsLoadingForOneFrameThenThePromptAndTheAcceptGroup) {
    Open();
    EXPECT_EQ(Text("PolicyEnterText"), "Loading...");
    EXPECT_TRUE(Shown("Check"));
    EXPECT_FALSE(Shown("Apply"));
    EXPECT_FALSE(Shown("Policy"));
    // The prompt line works the consent box, so it takes no taps until the text has loaded.
    EXPECT_FALSE(Interactable("PolicyEnterText"));
    EXPECT_TRUE(Log::LastContaining("loading the policy text"));

    Frame();
    EXPECT_TRUE(Window().IsPoliticsLoaded());
    EXPECT_FALSE(Window().IsPoliticsLoading());
    // The table's rich-text tags are not drawn by our labels.
    EXPECT_EQ(Text("PolicyEnterText"), "I have read and accept the privacy policy");
    EXPECT_FALSE(Shown("Check"));
    EXPECT_TRUE(Shown("Apply"));
    EXPECT_TRUE(Shown("Policy"));
    EXPECT_TRUE(Interactable("ApplyButton"));
    EXPECT_TRUE(Interactable("PolicyEnterText"));
    // The group's labels fill in on their first frame as shown.
    Frame();
    EXPECT_EQ(Text("ApplyButton_text"), "Accept");
    EXPECT_EQ(Text("CancelButton_text"), "Decline");
    EXPECT_TRUE(Obj("CheckBox")->toggle->isOn);
}

TEST_F(ApplyWindowTest, AcceptingStoresTheAcceptanceShowsTheBannerAtOnceAndClosesTheWindow) {
    Open();
    Frame();
    // One tap and exactly one frame: storing the answer, showing the banner and closing the window
    // must all fit in it.
    engine->input().QueueTapOn("ApplyButton");
    engine->RunFrame(kFrame);
    EXPECT_EQ(store.GetInt("PrivacyPolicyApplyWindow.Appear", 0), 1);
    // An answer writes its own key and leaves the other absent, so the two cannot contradict each
    // other.
    EXPECT_FALSE(store.HasKey("PrivacyPolicyApplyWindow.Cancel"));
    EXPECT_EQ(Ads(), (Keys{"banner.Show"}));
    EXPECT_FALSE(Shown("PrivacyApplyWindow(Clone)"));
    // The template does not lead on to a next scene, so the game stays where it was.
    EXPECT_EQ(engine->CurrentScene(), "blank");
}

TEST_F(ApplyWindowTest, DecliningStoresTheRefusalShowsNoBannerAndClosesTheWindow) {
    Open();
    Frame();
    Tap("CancelButton");
    EXPECT_EQ(store.GetInt("PrivacyPolicyApplyWindow.Cancel", 0), 1);
    EXPECT_FALSE(store.HasKey("PrivacyPolicyApplyWindow.Appear"));
    EXPECT_TRUE(Ads().empty());
    EXPECT_FALSE(Shown("PrivacyApplyWindow(Clone)"));
}

TEST_F(ApplyWindowTest, AnAnsweredWindowClosesItselfOnLaterStarts) {
    // Either key alone must close the window, so each is removed again before the next pass. The
    // last start, with neither key left, shows the window once more.
    for (const char* key : {"PrivacyPolicyApplyWindow.Appear", "PrivacyPolicyApplyWindow.Cancel"}) {
        store.SetInt(key, 1);
        Restart();
        Open();
        EXPECT_FALSE(Shown("PrivacyApplyWindow(Clone)")) << key;
        store.DeleteKey(key);
    }
    Restart();
    Open();
    EXPECT_TRUE(Shown("PrivacyApplyWindow(Clone)"));
}

TEST_F(ApplyWindowTest, TheConsentBoxDisablesAcceptOnOneTapAndEnablesItOnTheNext) {
    Open();
    Frame();
    Tap("CheckBox");
    EXPECT_FALSE(Obj("CheckBox")->toggle->isOn);
    // The window's own value has to follow the box, as does the accept button.
    EXPECT_FALSE(Window().ToggleValue());
    EXPECT_FALSE(Interactable("ApplyButton"));
    // A disabled accept does nothing, even for a tap addressed to it by name.
    Tap("ApplyButton");
    EXPECT_FALSE(store.HasKey("PrivacyPolicyApplyWindow.Appear"));
    EXPECT_TRUE(Ads().empty());

    // The prompt line works the box too.
    Tap("PolicyEnterText");
    EXPECT_TRUE(Obj("CheckBox")->toggle->isOn);
    EXPECT_TRUE(Interactable("ApplyButton"));
    Tap("ApplyButton");
    EXPECT_EQ(store.GetInt("PrivacyPolicyApplyWindow.Appear", 0), 1);
}

TEST_F(ApplyWindowTest, TheRemotePolicyTextReplacesTheBuiltInOneOnceDecoded) {
    // The text "base" keeps the policy that is built into the game.
    remote->privacyText = "base";
    Open();
    Frame();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the beginning of the text.
    EXPECT_EQ(Text("PolicyText").rfind("Privacy Policy of Purrlens Prank\n", 0), 0u);

    Restart();
    remote->privacyText = R"(Politique de confidentialit\u00e9\nLigne deux \<i\>)";
    Open();
    Frame();
    EXPECT_EQ(Text("PolicyText"), "Politique de confidentialit\xc3\xa9\nLigne deux <i>");

    Restart();
    // One unknown escape makes the whole text unusable, not just those two characters.
    remote->privacyText = R"(Policy \q)";
    Open();
    Frame();
    // The player consents to an intact text only: an undecodable one leaves the built-in text.
    EXPECT_EQ(Text("PolicyText").rfind("Privacy Policy of Purrlens Prank\n", 0), 0u);
    // The window still counts as loaded, so the player can read the built-in text and answer.
    EXPECT_TRUE(Window().IsPoliticsLoaded());
    EXPECT_TRUE(Log::LastContaining("cannot be decoded"));
}

TEST_F(ApplyWindowTest, TheConnectionCheckReloadsOnlyWhatIsNotLoaded) {
    Open();
    Frame();
    // Counted after the first load, so a further read could come only from the connection check.
    const int reads = remote->privacyReads;
    Window().CheckConnection();
    Frame();
    EXPECT_EQ(remote->privacyReads, reads);
    EXPECT_TRUE(Shown("Apply"));
}

TEST_F(ApplyWindowTest, AcceptingBeforeTheAdsServiceHasABannerStillStoresTheAnswer) {
    adsService->RemoveBlocks();
    Open();
    Frame();
    Tap("ApplyButton");
    // Storing must not depend on the banner, or the player would be asked again on the next start.
    EXPECT_EQ(store.GetInt("PrivacyPolicyApplyWindow.Appear", 0), 1);
    EXPECT_FALSE(Shown("PrivacyApplyWindow(Clone)"));
    EXPECT_TRUE(Log::LastContaining("no banner yet"));
}

TEST_F(ApplyWindowTest, WithNextSceneAnAnswerOrAnEarlierAnswerLeadsThere) {
    Scene("privacy", WindowScene(R"(, "LoadNextSceneOn": true, "NextScene": "menu")"));
    Load("privacy");
    Frame();
    EXPECT_TRUE(Shown("Win"));
    Behaviour<PrivacyPolicyApplyWindow>().CancelPolicy();
    // The answer asks for the next scene, and the change is complete after the following frame.
    Frame();
    EXPECT_EQ(engine->CurrentScene(), "menu");
    EXPECT_TRUE(Ads().empty());

    // Declined before: straight on, without showing the window.
    Restart();
    // The first frame loads the scene with the window already hidden, the second arrives at the
    // menu. Load would also assert that "privacy" is still the current scene, although this window
    // moves on by itself.
    engine->LoadScene("privacy");
    Frame();
    EXPECT_FALSE(Shown("Win"));
    Frame();
    EXPECT_EQ(engine->CurrentScene(), "menu");

    // Stored answers survive a restart, so the refusal is removed to have the window ask again.
    store.DeleteKey("PrivacyPolicyApplyWindow.Cancel");
    Restart();
    Load("privacy");
    Frame();
    Behaviour<PrivacyPolicyApplyWindow>().ApplyPolicy();
    Frame();
    EXPECT_EQ(engine->CurrentScene(), "menu");
    EXPECT_EQ(Ads(), (Keys{"banner.Show"}));
}

TEST_F(ApplyWindowTest, TheTestSwitchKeepsAnAnsweredWindowOnlyWhenNotClearedOnCreation) {
    store.SetInt("PrivacyPolicyApplyWindow.Appear", 1);
    // Test would keep an answered window open, but with TestOffOnCompile left at its default the
    // switch is cleared on creation and the stored answer closes the window.
    Scene("cleared", WindowScene(R"(, "Test": true)"));
    Scene("kept", WindowScene(R"(, "Test": true, "TestOffOnCompile": false)"));
    Load("cleared");
    EXPECT_FALSE(Shown("Win"));
    Load("kept");
    EXPECT_TRUE(Shown("Win"));
    Frame();
    EXPECT_EQ(Text("Enter"), "I have read and accept the privacy policy");
}

TEST_F(ApplyWindowTest, ChangeWindowSizeMovesTheWindowOnlyWhenScalingIsOn) {
    Scene("off", WindowScene(R"(, "ChangedSizeH": 700, "WindowY": -40)"));
    Scene("on", WindowScene(R"(, "EnableWindowScaling": true, "ChangedSizeH": 700, "WindowY": -40)"));
    Scene("absent", R"({"objects": [{"name": "Win", "behaviours": [{"type": "PrivacyPolicyApplyWindow",
        "fields": {"EnableWindowScaling": true, "ChangedSizeH": 700}}]}]})");
    Load("off");
    Behaviour<PrivacyPolicyApplyWindow>().ChangeWindowSize();
    EXPECT_EQ(Obj("Frame")->rect.size, (Vec2{600, 900}));
    EXPECT_EQ(Obj("Frame")->rect.position, (Vec2{5, 10}));
    Load("on");
    Behaviour<PrivacyPolicyApplyWindow>().ChangeWindowSize();
    // Only the height goes from 900 to 700 and y from 10 to -40; the width of 600 and x of 5 stay
    // as drawn.
    EXPECT_EQ(Obj("Frame")->rect.size, (Vec2{600, 700}));
    EXPECT_EQ(Obj("Frame")->rect.position, (Vec2{5, -40}));

    // Without its references the window logs what is missing and runs without them.
    Load("absent");
    Behaviour<PrivacyPolicyApplyWindow>().ChangeWindowSize();
    Frame();
    // Called with no check box and no accept button to work on; neither call may fail, and the
    // acceptance is still stored.
    Behaviour<PrivacyPolicyApplyWindow>().CheckBoxChanged();
    Behaviour<PrivacyPolicyApplyWindow>().ApplyPolicy();
    EXPECT_TRUE(Log::LastContaining("the scene sets no \"ApplyButton\""));
    EXPECT_EQ(store.GetInt("PrivacyPolicyApplyWindow.Appear", 0), 1);
}

TEST_F(ApplyWindowTest, GetNonPersonilizedReportsTheRefusal) {
    // Needs the store but no window, so the refusal can be asked for at any time. With nothing
    // stored the answer is false.
    EXPECT_FALSE(PrivacyPolicyApplyWindow::GetNonPersonilized(store));
    EXPECT_TRUE(Log::LastContaining("GetNonPersonilized False"));
    store.SetInt("PrivacyPolicyApplyWindow.Cancel", 1);
    EXPECT_TRUE(PrivacyPolicyApplyWindow::GetNonPersonilized(store));
    EXPECT_TRUE(Log::LastContaining("GetNonPersonilized True"));
}

TEST_F(ApplyWindowTest, ARussianDeviceReadsTheRussianTexts) {
    // A Ukrainian device gets the Russian texts. The language is set before opening because the
    // loading line, read before the window's first frame, is already translated.
    platform.SetLanguage("Ukrainian", "uk-UA");
    Open();
    EXPECT_EQ(Text("PolicyEnterText"), "Идёт загрузка...");
    Frames(2);
    EXPECT_EQ(Text("ApplyButton_text"), "Принять");
}

}  // namespace
}  // namespace purrlens::test
