#include "game/screens/ad_offer_buttons.hpp"

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class AdOffer : public ScreenTest {
protected:
    void SetUp() override { Enter("ads_window"); }
};

TEST_F(AdOffer, YesWatchesAnAdvertForTheOfferThatOpenedTheWindow) {
    Initializer& s = State();
    s.mode_ADV = "money_3500";
    s.CountAdv3 = 1;
    const int shop3 = s.CountShop3;
    Tap("yes");
    EXPECT_EQ(adsService->rewarded->labels, std::vector<std::string>{""});
    EXPECT_EQ(s.CountAdv3, 0);
    EXPECT_EQ(s.CountShop3, shop3 + 1);
    EXPECT_EQ(s.money, 0) << "the shop pays the offer itself, later";
    EXPECT_EQ(engine->CurrentScene(), "ads_window");
}

TEST_F(AdOffer, CloseLeavesForTheRouletteBehindAnInterstitial) {
    Tap("close");
    ASSERT_TRUE(RunUntilScene("rullet", 1));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"rullet"});
    EXPECT_TRUE(adsService->rewarded->labels.empty());
}

TEST_F(AdOffer, OtherObjectsDoNothing) {
    GameObject* window = engine->Find("AdWindow");
    ASSERT_NE(window, nullptr);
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
