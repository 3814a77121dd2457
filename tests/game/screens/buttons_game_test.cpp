/*
 * Drives the scan screen through taps, lets engine time pass with Run(), then compares the shared
 * Initializer state, the key store, and what the platform and advert services recorded. The scan,
 * purchase and advert buttons act half a second after their tap, so a test must run that long
 * before it looks at results. A scan costs 25 energy outside the tutorials, fills a ring and hands
 * over to the "end" scene; with too little energy a window offers coins or an advert instead. The
 * last tests walk the tutorial overlay and check the pictures made by sharing and saving.
 */
#include "game/screens/buttons_game.hpp"

#include <filesystem>

#include "game/screens/safe_file_name.hpp"
#include "game/state/game_keys.hpp"
#include "localisation/localizator.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class ScanScreen : public ScreenTest {
protected:
    // Runs before the test body, so values a test sets in State() reach a screen that is already
    // loaded. To load it under another start, change the store and call Restart() before entering
    // again.
    void SetUp() override { Enter("game"); }
    // A player past the tutorials, so scans cost energy.
    void Veteran() {
        State().first_start = false;
        State().second_start = false;
    }
    bool WindowOpen() {
        return ImageShown("window_noplay") && ImageShown("watch") && TextShown("window_noplay_text");
    }
    // The left side guards the right: the animator is read only when the line's image is shown. A
    // visible line that stands still does not count as scanning.
    bool Scanning() { return ImageShown("scan_line") && engine->Find("scan_line")->animator->enabled; }
};

// A row holds the state before the tap, energy to faceUnlock, and then the outcome. In each row
// exactly one of scans, window and noFace is true.
struct ScanCase {
    const char* name;
    int energy;
    bool firstStart, secondStart;
    int bonus;
    bool faceUnlock;
    int energyAfter, bonusAfter;
    bool scans, window, noFace;
};
void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << c.name;
}

class ScanCost : public ScanScreen, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanCost, TakesEnergyOnlyOutsideTheTutorialsAndCountsEveryScan) {
    const ScanCase& c = GetParam();
    Initializer& s = State();
    s.energy = c.energy;
    s.first_start = c.firstStart;
    s.second_start = c.secondStart;
    s.BonusEnergy = c.bonus;
    s.face_unlock = c.faceUnlock;
    // Nonzero starting values show that a scan adds to both totals and does not overwrite them.
    s.total_energy = 1000;
    s.scan_count = 7;

    Tap("btn_scan");
    EXPECT_EQ(s.energy, c.energy) << "the scan waits for the click's half second";
    Run(0.5);

    EXPECT_EQ(s.energy, c.energyAfter);
    EXPECT_EQ(s.BonusEnergy, c.bonusAfter);
    // The total rises by 25 for free scans too: FreeInFirstStart keeps its 100 energy, yet ends
    // with 1025 here.
    EXPECT_EQ(s.total_energy, c.scans ? 1025 : 1000);
    EXPECT_EQ(s.scan_count, c.scans ? 8 : 7);
    EXPECT_EQ(s.anim_on_catface, c.scans);
    EXPECT_EQ(Scanning(), c.scans);
    EXPECT_EQ(WindowOpen(), c.window);
    EXPECT_EQ(ImageShown("Message") && TextShown("Text_noface"), c.noFace);
    if (c.scans) {
        // No row expects -1, so a key that was never written fails the comparison.
        EXPECT_EQ(store.GetInt(keys::kEnergy, -1), c.energyAfter);
        EXPECT_EQ(store.GetInt(keys::kBonusEnergy, -1), c.bonusAfter);
        EXPECT_EQ(store.GetInt(keys::kTotalEnergy, -1), 1025);
        EXPECT_EQ(store.GetInt(keys::kScanCount, -1), 8);
        EXPECT_FALSE(ImageShown("btn_scan")) << "a running scan cannot be started again";
    } else {
        EXPECT_FALSE(store.HasKey(keys::kScanCount));
        EXPECT_FALSE(store.HasKey(keys::kEnergy));
    }
}

// 25 energy is enough and 24 is not. Bonus energy falls by 25 with a scan, even a free one, and
// stops at zero: 40 becomes 15, 10 becomes 0. Either tutorial flag waives the price, but with 0
// energy the first start gets the window all the same. Lack of energy comes before a missing face,
// so 10 energy without a face opens the window and shows no face message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCost,
    ::testing::Values(
        //       name                 energy first  second bonus face   after bonus scans  window noface
        ScanCase{"Exactly25Paid", 25, false, false, 0, true, 0, 0, true, false, false},
        ScanCase{"Only24", 24, false, false, 0, true, 24, 0, false, true, false},
        ScanCase{"FreeInFirstStart", 100, true, false, 10, true, 100, 0, true, false, false},
        ScanCase{"FreeInSecondStart", 100, false, true, 40, true, 100, 15, true, false, false},
        ScanCase{"BonusNotBelowZero", 50, false, false, 10, true, 25, 0, true, false, false},
        ScanCase{"FreeEvenWhenShort", 0, true, false, 0, true, 0, 0, false, true, false},
        ScanCase{"FaceNotRecognised", 25, false, false, 0, false, 25, 0, false, false, true},
        ScanCase{"ShortBeatsFace", 10, false, false, 0, false, 10, 0, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ring takes 2.5 s to fill: 1.0 s into the scan it stands at 1.0 / 2.5 = 0.4, and at 2.55 s it
// is full. The scene must still be "game" then, and no interstitial may have been asked for yet.
TEST_F(ScanScreen, AScanFillsTheRingAndHandsOverToTheResultAfterThreeSeconds) {
    Veteran();
    EXPECT_TRUE(platform.CameraPreviewRunning());
    Tap("btn_scan");
    Run(0.5);
    const auto fill = [&] { return engine->Find("ProgressRadialPlain")->image->fillAmount; };
    Run(1.0);
    EXPECT_NEAR(fill(), 0.4f, 0.03f);
    Run(1.55);
    EXPECT_FLOAT_EQ(fill(), 1.0f) << "the ring is full before the hand-over";
    EXPECT_EQ(engine->CurrentScene(), "game");
    EXPECT_TRUE(adsService->interstitial.targets.empty());
    ASSERT_TRUE(RunUntilScene("end", 1.5));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"end"});
    EXPECT_FALSE(platform.CameraPreviewRunning()) << "the preview stops before leaving";
}

TEST_F(ScanScreen, AQuickSecondTapDoesNotPayForASecondScan) {
    Veteran();
    State().energy = 100;
    Tap("btn_scan");
    // The second tap falls inside the first one's half second. The runs end 0.8 s after the first
    // tap, past the 0.7 s at which a second scan would have been charged, so 75 means one payment.
    Run(0.2);
    Tap("btn_scan");
    Run(0.6);
    EXPECT_EQ(State().energy, 75);
    EXPECT_EQ(State().scan_count, 1);
    ASSERT_TRUE(RunUntilScene("end", 3));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"end"});
}

TEST_F(ScanScreen, TheEnergyCounterFollowsARewardedRefill) {
    Veteran();
    State().energy = 5;
    Tap("watch");
    Run(0.6);
    EXPECT_EQ(Text("Text_energy"), "30");
}

TEST_F(ScanScreen, TheBackKeyLeavesWhenIdleAndRestartsTheScreenDuringAScan) {
    Veteran();
    State().energy = 60;
    Tap("btn_scan");
    Run(0.6);
    // The scan is about 0.1 s old here, so the key restarts the screen. Later, with nothing
    // running, the same key leaves for "selected".
    Back();
    Run(0.6);
    EXPECT_EQ(engine->CurrentScene(), "game");
    EXPECT_TRUE(ImageShown("btn_scan")) << "the screen started over from its layout";
    EXPECT_EQ(State().energy, 35) << "energy spent on the cancelled scan stays spent";
    EXPECT_FALSE(State().anim_on_catface);
    // Outlasts what was left of the scan, so a timer that survived the restart would have changed
    // the scene by now.
    Run(3);
    EXPECT_EQ(engine->CurrentScene(), "game") << "the old scan's hand-over died with its screen";

    Back();
    ASSERT_TRUE(RunUntilScene("selected", 2));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"selected"});
}

// Energy stays below 25 in each row so that the scan tap opens the window; 999 and 1000 coins mark
// the edge of the price.
struct MoneyCase {
    int money, energy;
    bool bought;
};

class BuyEnergy : public ScanScreen, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(BuyEnergy, AThousandCoinsBuyAScanThatStartsAtOnce) {
    const auto& c = GetParam();
    Veteran();
    Initializer& s = State();
    s.money = c.money;
    s.energy = c.energy;
    s.total_energy = 300;
    Tap("btn_scan");
    Run(0.5);
    ASSERT_TRUE(WindowOpen());
    Tap("play_with_money");
    Run(0.5);
    if (c.bought) {
        EXPECT_EQ(s.money, c.money - 1000);
        EXPECT_EQ(store.GetInt(keys::kMoney, -1), c.money - 1000);
        EXPECT_EQ(Text("Text_money"), std::to_string(c.money - 1000));
        EXPECT_FALSE(WindowOpen());
        // The 25 bought pay for the scan, which runs with no second tap.
        EXPECT_EQ(s.energy, c.energy);
        EXPECT_EQ(store.GetInt(keys::kEnergy, -1), c.energy);
        // Only the scan adds to the total, 300 + 25. If the purchase counted as well, this would
        // be 350.
        EXPECT_EQ(s.total_energy, 325);
        EXPECT_EQ(s.scan_count, 1);
        EXPECT_FALSE(ImageShown("btn_scan")) << "a scan runs";
        EXPECT_TRUE(RunUntilScene("end", 6)) << "the scan hands over to the result";
    } else {
        EXPECT_EQ(s.money, c.money);
        EXPECT_EQ(s.energy, c.energy);
        EXPECT_TRUE(ImageShown("Message") && TextShown("Text_nomoney"));
        Run(1.6);
        EXPECT_FALSE(ImageShown("Message") || TextShown("Text_nomoney")) << "the message goes after 1.5 s";
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, BuyEnergy,
                         ::testing::Values(MoneyCase{1000, 10, true}, MoneyCase{999, 10, false},
                                           MoneyCase{1001, 10, true}, MoneyCase{5000, 24, true}));

TEST_F(ScanScreen, BoughtEnergyIsNotCappedAtAHundred) {
    Initializer& s = State();
    s.money = 1001;
    s.energy = 110;
    Tap("play_with_money");  // the button works whether or not the window is open
    Run(0.5);
    // 110 + 25. The first start is left on, so the price of a scan cannot hide in this sum.
    EXPECT_EQ(s.energy, 135);
    EXPECT_EQ(s.money, 1);
}

// Taps that come faster than the half-second delay buy once; a tap after the delay buys again.
TEST_F(ScanScreen, ADoubleTapBuysEnergyOnce) {
    Initializer& s = State();
    s.money = 5000;
    s.energy = 10;
    Tap("play_with_money");
    Tap("play_with_money");
    Run(0.6);
    EXPECT_EQ(s.money, 4000);
    EXPECT_EQ(s.energy, 35);
    Tap("play_with_money");
    Run(0.6);
    EXPECT_EQ(s.money, 3000);
}

TEST_F(ScanScreen, WatchingAnAdvertForEnergyClosesTheWindowAndPaysWhenRewarded) {
    Veteran();
    Initializer& s = State();
    s.energy = 5;
    Tap("btn_scan");
    Run(0.5);
    Tap("watch");
    Run(0.5);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(s.mode_ADV, "energy");
    EXPECT_EQ(adsService->rewarded->labels, std::vector<std::string>{"energy"});
    // 5 + 25 with nothing taken off: unlike a purchase with coins, the reward does not go straight
    // into a scan.
    EXPECT_EQ(s.energy, 30);

    // The second round has no advert loaded. Energy goes back to 5 so that the scan tap is refused
    // and opens the window again; "watch" must then close it, pay nothing and show a toast.
    adsService->rewarded->loaded = false;
    s.energy = 5;
    Tap("btn_scan");
    Run(0.5);
    Tap("watch");
    Run(0.5);
    ASSERT_FALSE(platform.toasts.empty());
    EXPECT_EQ(platform.toasts.back(), Localizator::GetTextValue("load"));
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(s.energy, 5);
}

TEST_F(ScanScreen, CloseShutsTheWindow) {
    Veteran();
    State().energy = 0;
    Tap("btn_scan");
    Run(0.5);
    ASSERT_TRUE(WindowOpen());
    Tap("close");
    Run(0.5);
    EXPECT_FALSE(WindowOpen());
}

TEST_F(ScanScreen, TheTutorialWalksFourStepsThenStaysClosed) {
    ASSERT_TRUE(State().first_start);
    ASSERT_TRUE(engine->Find("tutorial"));
    struct Step {
        const char* shown;
        const char* hidden;
        const char* sprite;
        const char* text;
    };
    // Each row is one tap: the arrow it shows, the arrow it puts away, and the picture and text it
    // sets. The first row hides nothing, as no arrow comes before arrow_1.
    const Step steps[] = {{"arrow_1", nullptr, "bcg_share", "tutorial_game_2"},
                          {"arrow_2", "arrow_1", "bcg_save", "tutorial_game_3"},
                          {"arrow_3", "arrow_2", "bcg1", "tutorial_game_4"}};
    for (const Step& step : steps) {
        Tap("tutorial_click");
        EXPECT_TRUE(ImageShown(step.shown)) << step.text;
        if (step.hidden) {
            EXPECT_FALSE(ImageShown(step.hidden)) << step.text;
        }
        EXPECT_EQ(engine->Find("tutorial_first_scan")->image->sprite, step.sprite);
        EXPECT_EQ(Text("Text_tutorial"), Localizator::GetTextValue(step.text));
    }
    Tap("tutorial_click");
    EXPECT_EQ(engine->Find("tutorial"), nullptr) << "the fourth tap closes the overlay";
    EXPECT_FALSE(ImageShown("tutorial_click"));
    // The behaviour sits on "tutorial_click", which outlives the overlay with its image hidden.
    // The extra tutorial_face() call below must therefore cope with a "tutorial" object that no
    // longer exists, and leave the phase at 5.
    auto* b = engine->Find("tutorial_click")->GetBehaviour<buttons_game>();
    EXPECT_EQ(b->fase_tutorial, 5);
    EXPECT_FALSE(b->firstscan);
    b->tutorial_face();
    EXPECT_EQ(b->fase_tutorial, 5);
    EXPECT_EQ(engine->Find("tutorial"), nullptr);
}

TEST_F(ScanScreen, OneTapOnTheButtonATutorialStepPointsAtMovesTheTutorialOnAndPressesIt) {
    struct Case {
        int bubbleTaps;         // taps on the bubble before: the arrow then points at `button`
        const char* button;     // tapped where it is drawn, under the tutorial's tap catcher
        const char* nextArrow;  // shown after; none when the tutorial ends or sharing restarts it
        bool tutorialEnds;
    };
    // For btn_scan, three bubble taps bring up arrow_3; the tap on the button is then the fourth
    // step, which closes the overlay and also starts the scan.
    const Case cases[] = {
        {1, "Share", nullptr, false}, {2, "Save", "arrow_3", false}, {3, "btn_scan", nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Load("game");
        platform.shares.clear();
        platform.saved.clear();
        // Taken after the load, so the check below measures this round alone, whatever the count
        // has reached.
        const int scans = State().scan_count;
        for (int i = 0; i < c.bubbleTaps; ++i) Tap("tutorial_click");
        // Taps a spot on the screen, not a named object, so the tap meets the catcher above the
        // button and has to take effect on both.
        TapOnScreen(c.button);
        if (c.nextArrow) {
            EXPECT_TRUE(ImageShown(std::string("tutorial/") + c.nextArrow));
        }
        EXPECT_EQ(engine->Find("tutorial") == nullptr, c.tutorialEnds);
        Run(0.6);
        const std::string pressed = c.button;
        EXPECT_EQ(platform.shares.size(), pressed == "Share" ? 1u : 0u);
        EXPECT_EQ(platform.saved.size(), pressed == "Save" ? 1u : 0u);
        EXPECT_EQ(State().scan_count, scans + (pressed == "btn_scan" ? 1 : 0));
    }
}

TEST_F(ScanScreen, AfterTheFirstStartTheOverlayStaysAway) {
    // The flag is kept as text and must be in the store before Restart(), so that the screen loads
    // with it.
    store.SetString(keys::kFirstStart, "False");
    Restart();
    Enter("game");
    EXPECT_EQ(engine->Find("tutorial"), nullptr);
    EXPECT_FALSE(ImageShown("tutorial_click"));
}

TEST_F(ScanScreen, ShareSendsTheCameraPictureUnderTheFaceTextAndRestartsTheScreen) {
    Veteran();
    Tap("Share");
    const auto expected = platform.PersistentDataPath() /
                          (SafeFileName(Localizator::GetTextValue("my_face"), "my_face") + ".png");
    ASSERT_EQ(platform.shares.size(), 1u);
    EXPECT_EQ(platform.shares[0].file, expected);
    EXPECT_EQ(platform.shares[0].text, Localizator::GetTextValue("share_2"));
    EXPECT_EQ(platform.shares[0].targetPackage, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
    EXPECT_EQ(platform.captures.back(), engine->PixelRectOf(*engine->Find("CameraView")))
        << "the camera picture, not the buttons and bars around it";
    engine->RunFrame(kFrame);
    EXPECT_TRUE(platform.CameraPreviewRunning()) << "the reloaded screen runs its preview again";
    EXPECT_EQ(engine->CurrentScene(), "game");
}

// Save captures the drawn frame of the tap, with no toast of its own in it, and keeps each
// picture in the pictures folder under a name of its own.
TEST_F(ScanScreen, SaveCapturesTheWholeFrameAndKeepsEachPictureUnderItsOwnName) {
    Tap("Save");
    EXPECT_TRUE(platform.toasts.empty()) << "no toast before the capture";
    const auto file = platform.PersistentDataPath() /
                      (SafeFileName(Localizator::GetTextValue("my_face"), "my_face") + ".png");
    EXPECT_FALSE(std::filesystem::exists(file)) << "the frame of the tap is captured once drawn";
    engine->RunFrame(kFrame);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(platform.captures.back(), (PixelRect{0, 0, platform.ScreenWidth(), platform.ScreenHeight()}));
    ASSERT_EQ(platform.saved.size(), 1u);
    EXPECT_EQ(platform.saved[0].file, file);
    const std::string title = Localizator::GetTextValue("my_face");
    // The capture itself goes to the same path as a share's picture. The name for the pictures
    // folder adds the time from the engine's clock, which tells one saved picture from the next.
    EXPECT_EQ(platform.saved[0].name, SavedPictureName(title, engine->wallClock().Now()));
    EXPECT_TRUE(platform.saved[0].name.starts_with(SafeFileName(title, "my_face") + " "));
    EXPECT_TRUE(platform.saved[0].name.ends_with(".png"));
    EXPECT_NE(platform.saved[0].name, SafeFileName(title, "my_face") + ".png") << "not the share's name";
    EXPECT_TRUE(platform.toasts.empty()) << "the platform says where the picture went";
}

}  // namespace
}  // namespace purrlens::test
