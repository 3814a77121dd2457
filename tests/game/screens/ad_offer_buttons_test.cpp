/*
 * Drives the window that offers an advert in return for a shop item. Yes plays a rewarded video,
 * pays by the mode set beforehand and returns to the shop, while closing or the back key returns
 * without a video. An advert that is not ready leaves the player in the window.
 */
#include "game/screens/ad_offer_buttons.hpp"

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class AdOffer : public ScreenTest {
protected:
    void SetUp() override { Enter("ads_window"); }
};

TEST_F(AdOffer, YesWatchesAnAdvertForTheOfferThatOpenedTheWindowThenReturnsToTheShop) {
    Initializer& s = State();
    // This mode decides which counters move: CountAdv3 drops from 1 to 0 and CountShop3 goes up by
    // one.
    s.mode_ADV = "money_3500";
    s.CountAdv3 = 1;
    const int shop3 = s.CountShop3;
    Tap("yes");
    EXPECT_EQ(adsService->rewarded->labels, std::vector<std::string>{""});
    EXPECT_EQ(s.CountAdv3, 0);
    EXPECT_EQ(s.CountShop3, shop3 + 1);
    ASSERT_TRUE(RunUntilScene("shop", 1)) << "the window does not come back after the reward";
    EXPECT_TRUE(adsService->interstitial.targets.empty());
}

TEST_F(AdOffer, AnAdvertThatIsNotReadyKeepsTheWindow) {
    adsService->rewarded->loaded = false;
    Tap("yes");
    Run(1);
    EXPECT_EQ(engine->CurrentScene(), "ads_window");
}

// "No" and the back key lead back to the shop, with no advert on the way.
TEST_F(AdOffer, CloseAndTheBackKeyReturnToTheShopWithoutAnAdvert) {
    Tap("close");
    ASSERT_TRUE(RunUntilScene("shop", 1));
    // The first exit has already left the window, so it is loaded again for the back key.
    Load("ads_window");
    Back();
    ASSERT_TRUE(RunUntilScene("shop", 1));
    EXPECT_TRUE(adsService->interstitial.targets.empty());
    EXPECT_TRUE(adsService->rewarded->labels.empty());
}

TEST_F(AdOffer, OtherObjectsDoNothing) {
    GameObject* window = engine->Find("AdWindow");
    ASSERT_NE(window, nullptr);
    // Carries the button behaviour under a name that is none of the window's buttons, so a tap on
    // it must be ignored.
    GameObject& stray = engine->CreateObject("stray", window);
    engine->AddBehaviour<AdOfferButtons>(stray);
    Tap("AdWindow/stray");
    Run(1);
    EXPECT_EQ(engine->CurrentScene(), "ads_window");
    EXPECT_TRUE(adsService->rewarded->labels.empty());
    EXPECT_TRUE(adsService->interstitial.targets.empty());
}

}  // namespace
}  // namespace purrlens::test
