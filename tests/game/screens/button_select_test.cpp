/*
 * Checks the mode selection scene, "selected": which marks, buttons and tutorial parts it shows
 * for a given state, and where its buttons lead. The marker tests set flags while the scene opens
 * and read the result straight away. The route tests tap a button, let time run and look at both
 * the scene reached and the interstitial requested on the way. The remaining tests cover the
 * first-start tutorial, whose overlay lies above the buttons and has to close without blocking the
 * scan.
 */
#include "game/screens/button_select.hpp"

#include "game/screens/button_achivements.hpp"
#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

// The first row of flags is the input, the second the marks expected from it. The table follows
// these rules: a reward to take marks achievements even during the first start, an unvisited
// achievement or rullet screen is marked only after it, and a new cat of either kind marks the
// gallery at any time.
struct MarkerCase {
    const char* name;
    bool firstStart, achivTutorial, rulletTutorial, newBasicCat, newRulletCat, takeFlag;
    bool achivMark, rulletMark, galleryMark;
};
void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

class ModeSelectMarkers : public MetaScreenTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ModeSelectMarkers, ShowWhatIsNewAndHideTheFirstVisitMarksDuringTheFirstStart) {
    const MarkerCase& c = GetParam();
    // Set for false rows too, since the variable keeps its value from one case to the next.
    button_achivements::take_gift_7 = c.takeFlag;
    Open("selected", [&](Initializer& s) {
        s.first_start = c.firstStart;
        s.first_start_achiv = c.achivTutorial;
        s.first_start_rullet = c.rulletTutorial;
        // Basic and rullet cats live in separate arrays, yet either one must light the same
        // gallery mark.
        s.CatNewGallery[30] = c.newBasicCat ? 1 : 0;
        s.CatNewRulletGallery[17] = c.newRulletCat ? 1 : 0;
        // Starts from a different value, so the "second" expected at the end can only come from
        // the screen itself.
        s.Page = "first";
    });
    EXPECT_EQ(ImageShown("new_2"), c.achivMark);
    EXPECT_EQ(ImageShown("new_3"), c.rulletMark);
    EXPECT_EQ(ImageShown("new_4"), c.galleryMark);
    // One animator serves the three marks and runs as soon as one of them shows.
    EXPECT_EQ(AnimatorOn("new"), c.achivMark || c.rulletMark || c.galleryMark);
    EXPECT_EQ(Active("tutorial"), c.firstStart);
    EXPECT_EQ(ImageShown("tutorial_click"), c.firstStart);
    EXPECT_EQ(AnimatorOn("tutorial/arrow_5"), c.firstStart);
    EXPECT_EQ(ImageShown("Go_gallery"), !c.firstStart);
    EXPECT_EQ(ImageShown("Go_rullet"), !c.firstStart);
    EXPECT_EQ(ImageShown("Go_achivment"), !c.firstStart);
    EXPECT_TRUE(ImageShown("Go_scan"));
    for (const char* caption : {"Go_gallery_caption", "Go_rullet_caption", "Go_achivment_caption"})
        EXPECT_EQ(TextShown(caption), !c.firstStart) << caption << " hides with its button";
    EXPECT_TRUE(TextShown("Go_scan_caption"));
    EXPECT_EQ(State().Page, "second");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeSelectMarkers,
    ::testing::Values(
        //         name                     first  achiv  rullet newCat newRul take   achiv  rullet gallery
        MarkerCase{"NothingNew", false, false, false, false, false, false, false, false, false},
        MarkerCase{"NewBasicCat", false, false, false, true, false, false, false, false, true},
        MarkerCase{"NewRulletCat", false, false, false, false, true, false, false, false, true},
        MarkerCase{"AchivementsUnvisited", false, true, false, false, false, false, true, false, false},
        MarkerCase{"RulletUnvisited", false, false, true, false, false, false, false, true, false},
        MarkerCase{"RewardToTake", false, false, false, false, false, true, true, false, false},
        MarkerCase{"FirstStartHidesVisits", true, true, true, true, false, false, false, false, true},
        MarkerCase{"FirstStartKeepsRewards", true, false, false, false, false, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Route {
    const char* button;
    const char* scene;
};

class ModeSelectRoutes : public MetaScreenTest, public ::testing::WithParamInterface<Route> {};

TEST_P(ModeSelectRoutes, EachButtonClicksAtOnceAndLeavesHalfASecondLaterBehindAnInterstitial) {
    const Route& r = GetParam();
    Open("selected");
    // Taken after the scene has opened, so that just the clicks caused by the tap are counted.
    const int clicks = Clicks();
    Tap(r.button);
    EXPECT_EQ(Clicks(), clicks + 1);
    Run(0.4);
    EXPECT_TRUE(adsService->interstitial.targets.empty()) << "the action waits for the click";
    ASSERT_TRUE(RunUntilScene(r.scene, 2));
    // Comparing the whole list also fails on a second request for the same scene.
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{r.scene});
    EXPECT_EQ(adsService->interstitial.splash, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(Buttons, ModeSelectRoutes,
                         ::testing::Values(Route{"Go_scan", "game"}, Route{"Go_rullet", "rullet"},
                                           Route{"Go_gallery", "gallery"}, Route{"Go_achivment", "achivment"},
                                           Route{"Back", "main"}),
                         [](const auto& info) { return std::string(info.param.button); });

// A plain TEST_F on a parameterized fixture: no Route is set here, and calling GetParam() would
// abort the test.
TEST_F(ModeSelectRoutes, TheBackKeyLeadsToTheMenuOnce) {
    Open("selected");
    Back();
    ASSERT_TRUE(RunUntilScene("main", 2));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"main"});
}

TEST_F(ModeSelectRoutes, ClosingTheTutorialStoresNothingAndItComesBackOnTheNextVisit) {
    Open("selected", [](Initializer& s) { s.first_start = true; });
    const int clicks = Clicks();
    TapAndAct("tutorial_click");
    EXPECT_FALSE(Active("tutorial"));
    EXPECT_FALSE(ImageShown("tutorial_click"));
    EXPECT_EQ(Clicks(), clicks) << "the overlay closes without a click";
    // One second is well past the half second after which a button's action runs, so a scene
    // change would have happened by now.
    Run(1);
    EXPECT_EQ(engine->CurrentScene(), "selected") << "its delayed action does nothing";
    EXPECT_TRUE(State().first_start);
    EXPECT_FALSE(store.HasKey(GameKeys::kFirstStart));

    // Loads the scene again without a setup callback; the tutorial returns because first_start is
    // still true in State().
    Load("selected");
    EXPECT_TRUE(Active("tutorial"));
    EXPECT_TRUE(ImageShown("tutorial_click"));
}

TEST_F(ModeSelectRoutes, DuringTheTutorialOneTapOnTheScanButtonClosesTheBubbleAndScans) {
    Open("selected", [](Initializer& s) { s.first_start = true; });
    const int clicks = Clicks();
    // Taps the place where the button is drawn, so the overlay above it is hit as well. One tap
    // must therefore both close the bubble and start the scan.
    TapOnScreen("Go_scan");
    EXPECT_FALSE(Active("tutorial"));
    EXPECT_FALSE(ImageShown("tutorial_click"));
    EXPECT_EQ(Clicks(), clicks + 1);
    ASSERT_TRUE(RunUntilScene("game", 2));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"game"});
}

TEST_F(ModeSelectRoutes, DuringTheTutorialATapBesideTheScanButtonOnlyClosesTheBubble) {
    Open("selected", [](Initializer& s) { s.first_start = true; });
    // Same kind of tap, but on the bubble, where no button lies beneath to be pressed.
    TapOnScreen("tutorial/tutorial_guide");
    EXPECT_FALSE(Active("tutorial"));
    Run(1);
    EXPECT_EQ(engine->CurrentScene(), "selected");
    EXPECT_TRUE(adsService->interstitial.targets.empty());
}

}  // namespace
}  // namespace purrlens::test
