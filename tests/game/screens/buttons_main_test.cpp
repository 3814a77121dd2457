/*
 * Checks the main menu: the big buttons that play a paw animation before they act, the settings
 * panel with its music switch, and the back key. A big button sets animator parameters at once and
 * acts 1.5 seconds later, so these tests look both before and after that moment. The music switch
 * is followed through State(), the audio source, the knob and the store, across scene changes and
 * a restart. The quit tests depend on platform.confirmsQuit, which decides whether the back key
 * quits directly or opens a dialog.
 */
#include "game/screens/buttons_main.hpp"

#include "game/screens/store_links.hpp"
#include "game/state/game_keys.hpp"
#include "localisation/localizator.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class MainMenu : public ScreenTest {
protected:
    void SetUp() override { Enter("main"); }
    // The value -999 stands for a knob that cannot be found, which is the case while the settings
    // panel is closed. It lies far from the real positions, 35 for on and -35 for off.
    float KnobX() { return engine->Find("knob") ? engine->Find("knob")->rect.position.x : -999; }
    AudioSource& Music() { return *engine->Find("fon")->audio; }
    // A failed ASSERT returns from this helper only, so the calling test still runs on after the
    // failure is recorded. ASSERT macros also need a void function.
    void OpenOptions() {
        Tap("option");
        ASSERT_NE(engine->Find("OptionPanel"), nullptr);
    }
};

TEST_F(MainMenu, OpeningTheMenuMarksItAsThePageToReturnTo) {
    // Page is set to another value first, so the test fails if opening the menu leaves it
    // untouched.
    State().Page = "end";
    Load("main");
    EXPECT_EQ(State().Page, "first");
}

// One big button with the two animator flags it sets, one on the paw and one on itself, then the
// scene it leads to and whether an interstitial is shown on the way.
struct Big {
    const char* button;
    const char* lapaParameter;
    const char* buttonParameter;
    const char* scene;
    bool interstitial;
};
void PrintTo(const Big& b, std::ostream* out) {
    *out << b.button;
}

class BigButton : public MainMenu, public ::testing::WithParamInterface<Big> {};

TEST_P(BigButton, PlaysThePawThenActsAfterOneAndAHalfSeconds) {
    const Big& b = GetParam();
    Tap(b.button);
    EXPECT_TRUE(engine->Find("cat_lapa")->animator->GetBool(b.lapaParameter));
    EXPECT_TRUE(engine->Find(b.button)->animator->GetBool(b.buttonParameter));
    EXPECT_EQ(engine->Find("click_sound")->audio->PlayCount(), 1);
    // At 1.4 seconds nothing may have happened yet; the scene change is then awaited for one more
    // second, which brackets the 1.5 second delay from both sides.
    Run(1.4);
    EXPECT_EQ(engine->CurrentScene(), "main");
    EXPECT_TRUE(platform.opened.empty());
    ASSERT_TRUE(RunUntilScene(b.scene, 1));
    EXPECT_EQ(adsService->interstitial.targets.size(), b.interstitial ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, BigButton,
                         ::testing::Values(Big{"Start", "play", "play_push", "selected", true},
                                           Big{"Rate", "rate", "rate_push", "rating_window", false}),
                         [](const auto& info) { return std::string(info.param.button); });

// This button has its own test because it ends in the scene it started from, so waiting for a
// scene name would succeed at once and prove nothing. The cleared paw flag shows the reload
// instead.
TEST_F(MainMenu, MoreGamesOpensTheDeveloperPageAndRestartsTheMenu) {
    Tap("MoreGames");
    EXPECT_TRUE(engine->Find("cat_lapa")->animator->GetBool("mg"));
    EXPECT_TRUE(engine->Find("MoreGames")->animator->GetBool("mg_push"));
    Run(1.55);
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], StoreLinks::Of(*engine).DeveloperPage());
    EXPECT_NE(platform.opened[0].find("/store/apps/dev?id="), std::string::npos);
    EXPECT_EQ(engine->CurrentScene(), "main");
    EXPECT_FALSE(engine->Find("cat_lapa")->animator->GetBool("mg"))
        << "the reloaded menu starts its animations over";
}

// Three taps half a second apart leave one pending action, that of the last button. Separate
// timers would also have opened the developer page or the rating window.
TEST_F(MainMenu, TheLastBigButtonPressedDecidesAndTheMenuActsOnce) {
    Tap("Rate");
    Run(0.5);
    Tap("MoreGames");
    Run(0.5);
    Tap("Start");
    ASSERT_TRUE(RunUntilScene("selected", 2));
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"selected"});
}

TEST_F(MainMenu, TheSocialButtonOpensTheGroupPage) {
    // The link opens within the tap, with no paw animation and no delay to run through.
    Tap("vk");
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], StoreLinks::Of(*engine).SocialPage());
    EXPECT_FALSE(platform.opened[0].empty());
}

TEST_F(MainMenu, TheMusicSwitchIsKeptAcrossStarts) {
    EXPECT_TRUE(Music().IsPlaying());
    OpenOptions();
    EXPECT_FLOAT_EQ(KnobX(), 35);
    Tap("sound");
    EXPECT_FALSE(State().SoundON);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(KnobX(), -35);
    EXPECT_EQ(engine->Find("knob")->image->sprite, "ui/switch_knob_off") << "the crossed-out speaker";
    EXPECT_EQ(store.GetString(GameKeys::kSoundOn), "False");
    Tap("sound");
    EXPECT_TRUE(State().SoundON);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(KnobX(), 35);
    EXPECT_EQ(engine->Find("knob")->image->sprite, "ui/switch_knob_on");
    EXPECT_EQ(store.GetString(GameKeys::kSoundOn), "True");
    // This third tap leaves the music off, which is the state the rest of the test carries through
    // a scene change and a restart.
    Tap("sound");

    // Leaving and coming back keeps it off; the new menu shows the knob where the layout has it
    // until the settings are opened.
    Load("end");
    Load("main");
    EXPECT_FALSE(State().SoundON);
    EXPECT_FALSE(Music().IsPlaying()) << "coming back does not restart the music";
    EXPECT_FLOAT_EQ(KnobX(), -999) << "the panel is closed";
    OpenOptions();
    EXPECT_FLOAT_EQ(KnobX(), -35);

    // So does a new start: the music stays silent until it is switched on again.
    Restart();
    Load("main");
    EXPECT_FALSE(State().SoundON);
    EXPECT_FALSE(Music().IsPlaying());
    OpenOptions();
    EXPECT_FLOAT_EQ(KnobX(), -35);
    EXPECT_EQ(engine->Find("knob")->image->sprite, "ui/switch_knob_off");
    // Switching on after a silent start must really start the music, not just change the flag.
    Tap("sound");
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(MainMenu, ABadStoredSwitchMeansMusicOn) {
    // The stored text is neither "True" nor "False", and such a value falls back to on.
    store.SetString(GameKeys::kSoundOn, "maybe");
    Restart();
    Load("main");
    EXPECT_TRUE(State().SoundON);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(MainMenu, TheSettingsPanelOpensAndCloses) {
    // The button cannot be found until the panel is open, so its absence here gives the later
    // lookup by path its meaning.
    EXPECT_EQ(engine->Find("PrivacyButton"), nullptr);
    OpenOptions();
    EXPECT_NE(engine->Find("OptionPanel/OptionWindow/PrivacyButton"), nullptr);
    Tap("option_close");
    EXPECT_EQ(engine->Find("OptionPanel"), nullptr);
}

TEST_F(MainMenu, TheBackKeyQuitsTheAppWhereThePlatformDoesNotAsk) {
    EXPECT_FALSE(platform.QuitRequested());
    Back();
    EXPECT_TRUE(platform.QuitRequested());
    EXPECT_EQ(engine->Find("QuitDialog(Clone)"), nullptr);
}

// A desktop window asks first: the back key opens "Quit?", closes what is open, and only "yes" quits.
TEST_F(MainMenu, OnADesktopTheBackKeyAsksBeforeQuitting) {
    // The flag has to be set before the back key is pressed, since it selects the dialog instead
    // of an immediate quit.
    platform.confirmsQuit = true;
    // A window opened over the menu, as the consent window is, stays under the dialog.
    GameObject& window = engine->CreateObject("ConsentWindow");
    // The window covers 720 by 1280 and has an image, so it could take the tap at (360, 1180)
    // itself. The hit test must still return the dialog, which opened later.
    window.rect.size = {720, 1280};
    window.image.emplace();
    Back();
    EXPECT_FALSE(platform.QuitRequested());
    ASSERT_NE(engine->Find("QuitDialog(Clone)"), nullptr);
    engine->RunFrame(kFrame);
    EXPECT_EQ(Text("quit_text"), Localizator::GetTextValue("quit_question"));
    EXPECT_EQ(Text("quit_yes_text"), Localizator::GetTextValue("yes"));
    // The dialog takes the taps meant for the menu below it.
    EXPECT_EQ(engine->HitTest({360, 1180}), engine->Find("QuitDialog(Clone)"));
    engine->Destroy(window);

    Tap("quit_no");
    engine->RunFrame(kFrame);
    EXPECT_EQ(engine->Find("QuitDialog(Clone)"), nullptr);
    EXPECT_FALSE(platform.QuitRequested());

    Back();  // open, then the back key closes it again
    ASSERT_NE(engine->Find("QuitDialog(Clone)"), nullptr);
    Back();
    engine->RunFrame(kFrame);
    EXPECT_EQ(engine->Find("QuitDialog(Clone)"), nullptr);
    EXPECT_FALSE(platform.QuitRequested());

    // An open settings panel closes first.
    OpenOptions();
    // One press closes one layer: the settings panel goes and no dialog appears. The next press
    // finds nothing open and brings up the dialog.
    Back();
    EXPECT_EQ(engine->Find("OptionPanel"), nullptr);
    EXPECT_EQ(engine->Find("QuitDialog(Clone)"), nullptr);

    Back();
    Tap("quit_yes");
    EXPECT_TRUE(platform.QuitRequested());
}

}  // namespace
}  // namespace purrlens::test
