/*
 * Drives the window that offers to pay a result's coins a second time in return for a rewarded
 * advert. The fake advert pays at once by default, so the money can be checked straight after the
 * tap on yes.
 */
#include "game/screens/coins_double.hpp"

#include "game/screens/ads.hpp"
#include "game/state/game_keys.hpp"
#include "localisation/localizator.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class DoubleOffer : public ScreenTest {
protected:
    void SetUp() override {
        // Both flags are written before the end screen is entered, so that it starts with them
        // already false.
        GameKeys::WriteBool(store, GameKeys::kFirstStart, false);
        GameKeys::WriteBool(store, GameKeys::kSecondStart, false);
        Enter("end");
        // Just past the three seconds after which the window is created.
        Run(3.05);
        ASSERT_NE(engine->Find("Canvas/wind_x2(Clone)"), nullptr)
            << "the offer comes three seconds after the result";
    }
};

TEST_F(DoubleOffer, NamesTheAmountAndYesPaysTheCoinsAgain) {
    Initializer& s = State();
    EXPECT_EQ(Text("wind_x2(Clone)/txt_x2"), Localizator::GetTextValue("ads_text_2") + "\n10 Coins");
    EXPECT_FALSE(ImageShown("Message"));
    EXPECT_FALSE(TextShown("Text_message"));
    const int money = s.money;
    Tap("wind_x2(Clone)/x2_window/yes");
    EXPECT_EQ(adsService->rewarded->labels, std::vector<std::string>{""});
    EXPECT_EQ(s.money, money + 10);
    EXPECT_EQ(engine->Find("wind_x2(Clone)"), nullptr) << "the window closes";
}

TEST_F(DoubleOffer, NoClosesWithoutAnAdvert) {
    const int money = State().money;
    Tap("wind_x2(Clone)/x2_window/no");
    EXPECT_EQ(engine->Find("wind_x2(Clone)"), nullptr);
    EXPECT_TRUE(adsService->rewarded->labels.empty());
    EXPECT_EQ(State().money, money);
}

TEST_F(DoubleOffer, TheDoubleStillPaysTheLastResultAfterOtherScreens) {
    Initializer& s = State();
    // Taken before the other scenes load, so the payment is compared with the amount of the
    // original result.
    const int coins = s.NominalX2;
    Load("game");
    Load("main");
    const int money = s.money;
    ASSERT_EQ(s.mode_ADV, "x2money");
    Ads::Instance->ShowVideoAds("");
    EXPECT_EQ(s.money, money + coins);
}

}  // namespace
}  // namespace purrlens::test
