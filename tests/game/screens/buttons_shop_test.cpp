/*
 * Checks how shop offers are paid for and how the screen is left. An offer's CountAdv counter
 * holds the adverts still to watch: above zero a tap opens the advert window, at zero it pays at
 * once and the counter starts over. Watching an advert leads back to the shop, where the last
 * advert of a longer offer pays without another tap. Energy differs, as its tap leads to an advert
 * even at zero. Payments are followed through the state, the store, the labels and the flying
 * sprites.
 */
#include "game/screens/buttons_shop.hpp"

#include "game/screens/meta_screen_steps.hpp"
#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class Shop : public MetaScreenTest {
protected:
    // Clears the tutorial flag first and runs the test's own setup after it, so prepare has the
    // last word on the state.
    template <typename Prepare>
    void Enter(Prepare prepare) {
        Open("shop", [&](Initializer& s) {
            s.first_start_shop = false;
            prepare(s);
        });
    }
    void Enter() {
        Enter([](Initializer&) {});
    }
    // Counts only tagged sprites that are drawn; an object with its image switched off is left
    // out. Tests that need the objects gone altogether ask FindGameObjectsWithTag() directly.
    int SpritesShown(const std::string& tag) {
        int shown = 0;
        for (GameObject* o : engine->FindGameObjectsWithTag(tag))
            shown += o->image && o->image->enabled ? 1 : 0;
        return shown;
    }
    // Position 0 is CountAdv1 and position 4 is CountAdv5; PayCase::counterAfter is written in the
    // same order.
    std::array<int, 5> Counters() {
        const Initializer& s = State();
        return {s.CountAdv1, s.CountAdv2, s.CountAdv3, s.CountAdv4, s.CountAdv5};
    }
    // In the advert window: watch one advert; its reward brings the player back to the shop.
    void WatchAndReturn() {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(RunUntilScene("ads_window", 2));
        Tap("yes");
        ASSERT_TRUE(RunUntilScene("shop", 2));
        engine->RunFrame(kFrame);
    }
};

struct OfferCase {
    const char* offer;
    const char* mode;
    int index;  // which advert counter
};
void PrintTo(const OfferCase& c, std::ostream* out) {
    *out << c.offer;
}

// Rows follow the order of the counters. The mode is what the tap must leave in mode_ADV, and it
// also names the test, so it must be unique and hold only letters, digits and underscores.
const OfferCase kOffers[] = {{"1lvl_money", "money_1000", 0},
                             {"2lvl_money", "money_2200", 1},
                             {"3lvl_money", "money_3500", 2},
                             {"1lvl_crystal", "crystal", 3},
                             {"1lvl_energy", "energy", 4}};

class ShopOffer : public Shop, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ShopOffer, WithAdvertsToWatchOpensTheAdvertWindowWithItsMode) {
    const OfferCase& c = GetParam();
    Enter();
    const auto before = Counters();
    const int clicks = Clicks();
    Tap(c.offer);
    EXPECT_EQ(Clicks(), clicks + 1);
    Run(0.5);
    EXPECT_EQ(State().mode_ADV, c.mode);
    EXPECT_EQ(Counters(), before) << "the advert's reward counts it, not the tap";
    EXPECT_EQ(Stored(keys::kAdv1), before[0]);
    EXPECT_EQ(Stored(keys::kAdv5), before[4]);
    // mode_ADV is already set after the half second, but the scene change is checked one frame
    // later.
    engine->RunFrame(kFrame);
    EXPECT_EQ(engine->CurrentScene(), "ads_window");
    EXPECT_TRUE(adsService->interstitial.targets.empty())
        << "the advert window opens without an interstitial";
}

INSTANTIATE_TEST_SUITE_P(Offers, ShopOffer, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.mode); });

// A row pays either coins or crystals and leaves the other at zero; the test picks the label to
// read and the expected clicks by whether crystals is set.
struct PayCase {
    const char* offer;
    int coins, crystals;
    std::array<int, 5> counterAfter;  // the offer's own counter starts over
    const char* label;
    const char* labelText;
    const char* animation;
    const char* tag;
    int sprites;
    double delay;
};
void PrintTo(const PayCase& c, std::ostream* out) {
    *out << c.offer;
}

class ShopPayment : public Shop, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ShopPayment, AReadyOfferPaysOnTapAndStartsOver) {
    const PayCase& c = GetParam();
    // Four offers are ready at once, so the test also shows that opening the shop pays nothing by
    // itself and that a tap pays only its own offer: the other three counters stay at 0. CountAdv5
    // is not touched and keeps its 1, the last entry of counterAfter.
    Enter([](Initializer& s) {
        s.CountAdv1 = 0;
        s.CountAdv2 = 0;
        s.CountAdv3 = 0;
        s.CountAdv4 = 0;
        s.CountShop2 = 2;
        s.CountShop3 = 3;
        s.money = 10;
        s.total_money = 20;
        s.Brilliant = 1;
    });
    Initializer& s = State();
    const int clicks = Clicks();
    TapAndAct(c.offer);
    EXPECT_EQ(Clicks(), clicks + (c.crystals ? 1 : 0)) << "a ready coin offer pays without the click";
    EXPECT_EQ(engine->CurrentScene(), "shop");
    // For 3lvl_money: 10 + 3500 = 3510 coins and 3520 in total, CountAdv3 goes from 0 back to 3,
    // CountShop3 from 3 to 0, and the label returns to "0/3 ads".
    EXPECT_EQ(s.money, 10 + c.coins);
    EXPECT_EQ(s.total_money, 20 + c.coins);
    EXPECT_EQ(s.Brilliant, 1 + c.crystals);
    EXPECT_EQ(Counters(), c.counterAfter);
    EXPECT_EQ(s.CountShop2, std::string(c.offer) == "2lvl_money" ? 0 : 2);
    EXPECT_EQ(s.CountShop3, std::string(c.offer) == "3lvl_money" ? 0 : 3);
    EXPECT_EQ(Text(c.label), c.labelText);
    EXPECT_EQ(Text(c.crystals ? "Text_crystal" : "Text_money"),
              std::to_string(c.crystals ? s.Brilliant : s.money));
    EXPECT_EQ(Stored(keys::kMoney), s.money);
    EXPECT_EQ(Stored(keys::kTotalMoney), s.total_money);
    EXPECT_EQ(Stored(keys::kBrilliant), s.Brilliant);
    EXPECT_EQ(Stored(keys::kAdv1), c.counterAfter[0]);
    EXPECT_EQ(Stored(keys::kAdv2), c.counterAfter[1]);
    EXPECT_EQ(Stored(keys::kAdv3), c.counterAfter[2]);
    EXPECT_EQ(Stored(keys::kAdv4), c.counterAfter[3]);

    EXPECT_EQ(SpritesShown(c.tag), c.sprites);
    EXPECT_TRUE(AnimationPlaying(Obj(c.animation)));
    // The sprites must last no longer than delay; the extra 0.05 s steps past the moment they are
    // removed.
    Run(c.delay + 0.05);
    EXPECT_TRUE(engine->FindGameObjectsWithTag(c.tag).empty()) << "the sprites are gone for good";
    EXPECT_FALSE(AnimationPlaying(Obj(c.animation)));
}

// A paid counter restarts at the number of adverts its offer asks for: 1, 2, 3 and 1. The
// three-advert offer has the longest animation, 1.9 s against 1.4 s.
INSTANTIATE_TEST_SUITE_P(Offers, ShopPayment,
                         ::testing::Values(PayCase{"1lvl_money",
                                                   1000,
                                                   0,
                                                   {1, 0, 0, 0, 1},
                                                   "Text_1lvlMoney",
                                                   "1 ad",
                                                   "anim_money_2",
                                                   "money_for_anim_2",
                                                   3,
                                                   1.4},
                                           PayCase{"2lvl_money",
                                                   2200,
                                                   0,
                                                   {0, 2, 0, 0, 1},
                                                   "Text_2lvlMoney",
                                                   "0/2 ads",
                                                   "anim_money_3",
                                                   "money_for_anim_3",
                                                   4,
                                                   1.4},
                                           PayCase{"3lvl_money",
                                                   3500,
                                                   0,
                                                   {0, 0, 3, 0, 1},
                                                   "Text_3lvlMoney",
                                                   "0/3 ads",
                                                   "anim_money_1",
                                                   "money_for_anim",
                                                   5,
                                                   1.9},
                                           PayCase{"1lvl_crystal",
                                                   0,
                                                   1,
                                                   {0, 0, 0, 1, 1},
                                                   "Text_1lvlCrystal",
                                                   "1 ad",
                                                   "anim_crystal_4",
                                                   "money_for_anim_4",
                                                   2,
                                                   1.4}),
                         [](const auto& info) { return std::string(info.param.offer); });

TEST_F(Shop, TheThreeAdvertOfferPaysWhenItsThirdAdvertBringsThePlayerBack) {
    Enter([](Initializer& s) { s.money = 0; });
    // The label counts adverts watched, upward, while CountAdv3 holds those still to come. The
    // first two returns move only the label; no part of the 3500 is paid early.
    for (const char* label : {"1/3 ads", "2/3 ads"}) {
        TapAndAct("3lvl_money");
        WatchAndReturn();
        EXPECT_EQ(Text("Text_3lvlMoney"), label);
        EXPECT_EQ(State().money, 0);
    }
    // This return pays by itself, whereas a plain visit with a ready counter waits for a tap, as
    // ShopPayment shows.
    TapAndAct("3lvl_money");
    WatchAndReturn();
    EXPECT_EQ(State().money, 3500) << "no second tap on \"Take it\" is needed";
    EXPECT_EQ(State().total_money, 3500);
    EXPECT_EQ(Text("Text_money"), "3500");
    EXPECT_EQ(Text("Text_3lvlMoney"), "0/3 ads");
    EXPECT_TRUE(AnimationPlaying(Obj("anim_money_1")));
    EXPECT_EQ(State().CountAdv3, 3);
    EXPECT_EQ(State().CountShop3, 0);
    EXPECT_EQ(Stored(keys::kAdv3), 3);
    EXPECT_EQ(Stored(keys::kCountShop3), 0);
    EXPECT_EQ(Text("Text_1lvlMoney"), "1 ad") << "the other offers are untouched";
    EXPECT_EQ(Text("Text_2lvlMoney"), "0/2 ads");
    EXPECT_EQ(State().CountAdv2, 2);

    // Paid once: coming back pays nothing more, and a restart shows the real count.
    Load("shop");
    EXPECT_EQ(State().money, 3500);
    // After a restart the label can only come from the store, so it shows that the reset was saved
    // along with the payment.
    Restart();
    Open("shop");
    EXPECT_EQ(Text("Text_3lvlMoney"), "0/3 ads");
}

TEST_F(Shop, TheEnergyOfferAlwaysTakesAnAdvertAndTheAdvertPaysIt) {
    Enter([](Initializer& s) {
        // Zero would make another offer pay on tap; here the tap must still lead to the advert.
        s.CountAdv5 = 0;
        s.energy = 99;
    });
    TapAndAct("1lvl_energy");
    EXPECT_EQ(State().mode_ADV, "energy");
    ASSERT_TRUE(RunUntilScene("ads_window", 2));
    Tap("yes");
    Run(0.5);
    // 99 + 25: the reward is not capped at 100.
    EXPECT_EQ(State().energy, 124);
    EXPECT_EQ(State().CountAdv5, 0) << "the energy reward never counts down";
}

TEST_F(Shop, ASecondPaymentInTheSameVisitFliesNoSprites) {
    Enter([](Initializer& s) { s.CountAdv4 = 0; });
    TapAndAct("1lvl_crystal");
    // Longer than the 1.4 s animation, so the two sprites are gone before the offer is made ready
    // again. The second payment has to work without them: it still adds its crystal and plays the
    // animation.
    Run(1.5);
    State().CountAdv4 = 0;
    TapAndAct("1lvl_crystal");
    EXPECT_EQ(State().Brilliant, 2);
    EXPECT_TRUE(engine->FindGameObjectsWithTag("money_for_anim_4").empty());
    EXPECT_TRUE(AnimationPlaying(Obj("anim_crystal_4")));
    Load("shop");
    EXPECT_EQ(engine->FindGameObjectsWithTag("money_for_anim_4").size(), 2u) << "a new visit has them again";
}

TEST_F(Shop, TheTutorialClosesHalfASecondAfterItsTap) {
    // Open() is called directly because Enter() would switch off the tutorial under test.
    Open("shop");
    ASSERT_TRUE(ImageShown("Tutorial_shop"));
    EXPECT_EQ(Text("Text_tutorial_shop"), Localizator::GetTextValue("tutorial_shop_1"));
    Tap("Tutorial_shop");
    EXPECT_TRUE(ImageShown("Tutorial_shop"));
    Run(0.5);
    EXPECT_FALSE(ImageShown("Tutorial_shop"));
    EXPECT_FALSE(TextShown("Text_tutorial_shop"));
    EXPECT_EQ(store.GetString(keys::kFirstStartShop), "False");
}

TEST_F(Shop, BackAndTheBackKeyLeadToTheModeSelectScreen) {
    Enter();
    const int clicks = Clicks();
    TapAndAct("Back");
    EXPECT_EQ(Clicks(), clicks + 2) << "the tap and the way back each click";
    ASSERT_TRUE(RunUntilScene("selected", 2));
    Load("shop");
    Back();
    ASSERT_TRUE(RunUntilScene("selected", 2));
    // One entry for the button and one for the key: both ways out ask for an interstitial, unlike
    // the way to the advert window.
    EXPECT_EQ(adsService->interstitial.targets, (std::vector<std::string>{"selected", "selected"}));
}

}  // namespace
}  // namespace purrlens::test
