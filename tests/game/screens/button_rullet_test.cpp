/*
 * Tests the roulette scene: the table of prizes, the scrolling strip, the payout, the countdown to
 * the next spin and the ways to buy a spin earlier. A spin draws one of 25 outcomes, swaps a cat
 * already won for a fixed prize, scrolls the strip down to that outcome's stop, pays, and arms the
 * countdown. While the countdown runs, the spin button opens an offer for coins or an advert
 * instead. The fixture makes spins repeatable by seeding the engine's random source, then counts
 * frames until the payout. Most checks compare state in memory, stored keys and displayed texts,
 * which must all agree after a payout.
 */
#include "game/screens/button_rullet.hpp"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/random.hpp"
#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;
using Prize = button_rullet::Prize;

class Roulette : public MetaScreenTest {
protected:
    // The tutorial flag is cleared before prepare runs, so a test's own preparation has the last
    // word on the state.
    template <typename Prepare>
    void Enter(Prepare prepare) {
        Open("rullet", [&](Initializer& s) {
            s.first_start_rullet = false;
            prepare(s);
        });
    }
    void Enter() {
        Enter([](Initializer&) {});
    }
    // Looks the behaviour up on each call instead of keeping a reference, since a reload of the
    // scene replaces the object. Tests that reload must call it again too.
    button_rullet& Wheel() { return *Obj("Go_Role")->GetBehaviour<button_rullet>(); }

    // The engine's source is seeded so that the spin's one draw gives `rnd`.
    void Force(int rnd) {
        // Tries seeds in turn until a throwaway source gives the wanted draw first. The loop ends
        // only for a value from 0 to kOutcomes - 1. The seed counts for just the next draw, so
        // nothing else may draw from the engine's source between this and the spin.
        for (std::uint32_t seed = 0;; ++seed)
            if (Random(seed).Range(0, button_rullet::kOutcomes) == rnd) {
                engine->random().Seed(seed);
                return;
            }
    }
    // Taps the spin button with the draw forced and runs the spin to its payout; the number of
    // frames that took (the strip moves on all of them but the last, which pays).
    int SpinTo(int rnd) {
        Force(rnd);
        Tap("Go_Role");
        // The tap takes effect after a delay. Counting starts after this half second and callers
        // compare the count exactly, so no moving frame may fall inside the wait.
        Run(0.5);
        EXPECT_TRUE(Wheel().rullet_play) << "the spin has started";
        int frames = 0;
        // The limit of 1000 frames turns a spin that never ends into a failed check instead of a
        // hanging test; the longest full scroll expected below is 329 frames.
        while (frames < 1000 && Wheel().rullet_play) {
            engine->RunFrame(kFrame);
            ++frames;
        }
        EXPECT_FALSE(Wheel().rullet_play) << "the spin ended";
        return frames;
    }
    // A countdown left running by an earlier spin, as the store holds it.
    void CountdownRunning(Initializer& s) {
        // The same countdown goes into the store and into memory, so the scene finds it running
        // whichever of the two it reads.
        store.SetInt(keys::kRunTimer, 1);
        store.SetInt(keys::kHoursTimer, 5);
        store.SetInt(keys::kMinutesTimer, 30);
        store.SetInt(keys::kSecondsTimer, 20);
        s.RunTimer = 1;
        s.HoursTimer = 5;
        s.MinutesTimer = 30;
        s.SecondsTimer = 20;
    }
    // Every part of the offer must be visible here and every part hidden in OfferHidden. An offer
    // that is only partly closed therefore fails both.
    bool OfferShown() {
        return ImageShown("again_panel") && ImageShown("coins") && ImageShown("reklama") &&
               ImageShown("close") && TextShown("again_text") && TextShown("coins/coins_text");
    }
    bool OfferHidden() {
        return !ImageShown("again_panel") && !ImageShown("coins") && !ImageShown("reklama") &&
               !ImageShown("close") && !TextShown("again_text") && !TextShown("coins/coins_text");
    }
    // Buys the re-spin with coins, as a player with enough coins does after a spin.
    void BuyRespin() {
        // Needs a running countdown, a visible spin button and at least 1000 coins. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        TapAndAct("Go_Role");
        ASSERT_TRUE(OfferShown());
        TapAndAct("coins");
        ASSERT_EQ(State().RunTimer, 0);
    }
};

TEST_F(Roulette, TheLayoutLoadsWithoutComplaintAndThePrizeFieldsLieUnderTheirStops) {
    Open("rullet", [](Initializer&) { Log::ClearRecent(); });
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    EXPECT_EQ(Position("rullet_line"), (Vec2{-6, 17470}));
    // A field's position is the negative of its stop, so the two cancel out when the strip
    // arrives: outcome 0 stops at 190 and its field lies at -190.
    for (int r = 0; r < button_rullet::kOutcomes; ++r)
        EXPECT_EQ(Position("field_" + std::to_string(r)).y, -button_rullet::Outcomes()[r].stop)
            << "field " << r << " sits at the pointer when the strip stands at its stop";
    // Opening the scene records itself as the current page, which is what the gallery later uses
    // to find its way back here.
    EXPECT_EQ(State().Page, "rullet");
}

TEST_F(Roulette, EveryOutcomeOfTheTableHasItsPrize) {
    const auto& t = button_rullet::Outcomes();
    std::map<std::pair<Prize, int>, int> prizes;
    std::vector<int> cats;
    for (const auto& o : t) {
        // For a cat the amount field holds the cat's index, not a quantity, so cats are listed in
        // table order and the other prizes are counted by kind and amount.
        if (o.prize == Prize::Cat)
            cats.push_back(o.amount);
        else
            ++prizes[{o.prize, o.amount}];
    }
    // Each of the 18 cats appears exactly once and in order. With the 7 fixed entries below, that
    // makes the 25 outcomes.
    EXPECT_EQ(cats, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(prizes, (std::map<std::pair<Prize, int>, int>{{{Prize::Coins, 1000}, 1},
                                                            {{Prize::Coins, 500}, 1},
                                                            {{Prize::Coins, 100}, 1},
                                                            {{Prize::Crystal, 1}, 1},
                                                            {{Prize::Energy, 100}, 1},
                                                            {{Prize::Energy, 50}, 2}}));
    EXPECT_EQ(t[20].step, 39);
}

// The odds with none and with all of the roulette cats won, over the 25 equally likely draws.
TEST_F(Roulette, AWonCatGivesWayToAFixedPrize) {
    // Only the state is needed, so the main scene is enough. Substitute is called directly,
    // without a wheel.
    Load("main");
    Initializer& s = State();
    auto odds = [&] {
        std::map<std::string, int> count;
        for (int r = 0; r < button_rullet::kOutcomes; ++r) {
            // Runs every possible draw through the substitution and counts what would really be
            // paid, which gives the odds exactly, without sampling.
            const auto& o = button_rullet::Outcomes()[button_rullet::Substitute(r, s)];
            const char* kind = o.prize == Prize::Coins     ? "coins"
                               : o.prize == Prize::Crystal ? "crystal"
                               : o.prize == Prize::Energy  ? "energy"
                                                           : "cat";
            // The amount is left off for cats, so all of them fall under one key.
            ++count[std::string(kind) + (o.prize == Prize::Cat ? "" : std::to_string(o.amount))];
        }
        return count;
    };
    EXPECT_EQ(odds(), (std::map<std::string, int>{{"cat", 18},
                                                  {"coins1000", 1},
                                                  {"coins500", 1},
                                                  {"coins100", 1},
                                                  {"crystal1", 1},
                                                  {"energy100", 1},
                                                  {"energy50", 2}}));
    // With every cat won, the 18 cat draws spread over the fixed prizes: 4 and 3 and 3 more for
    // the coins, 2 for the crystal, and 2 and 4 for the energy. The total stays 25.
    s.CatRulletUnlocked.fill(1);
    EXPECT_EQ(odds(), (std::map<std::string, int>{{"coins1000", 5},
                                                  {"coins500", 4},
                                                  {"coins100", 4},
                                                  {"crystal1", 3},
                                                  {"energy100", 3},
                                                  {"energy50", 6}}));
    s.CatRulletUnlocked.fill(0);
    s.CatRulletUnlocked[13] = 1;
    // Draw 19 stands for cat 13, which is now won, so it becomes outcome 0, the 1000 coins.
    EXPECT_EQ(button_rullet::Substitute(19, s), 0);
    EXPECT_EQ(button_rullet::Substitute(18, s), 18) << "only the won cat is replaced";
}

class RouletteOutcome : public Roulette, public ::testing::WithParamInterface<int> {};

TEST_P(RouletteOutcome, ScrollsToItsStopAndPaysItsPrizeWithTheCountdownArmed) {
    const int r = GetParam();
    const auto& o = button_rullet::Outcomes()[r];
    // The starting values are all different from zero where a sum is checked, so overwriting a
    // balance instead of adding to it would show. The values "earlier" and 7 are markers that an
    // energy prize must leave untouched.
    Enter([](Initializer& s) {
        s.money = 300;
        s.total_money = 5000;
        s.Brilliant = 2;
        s.energy = 100;
        s.total_energy = 40;
        s.mode_ADV = "earlier";
        s.NominalX2 = 7;
    });
    Initializer& s = State();
    // The last counted frame pays without moving the strip, so it is taken off.
    const int moving = SpinTo(r) - 1;

    // The strip covers the distance in whole steps and the last one may be shorter. For outcome 0
    // that is (17470 - 190) / 65 = 265.8, so 266 frames. Writing 17470.0 keeps the division in
    // floating point; whole numbers would cut the fraction before ceil sees it.
    const int frames = static_cast<int>(std::ceil((17470.0 - o.stop) / o.step));
    EXPECT_EQ(moving, frames);
    // Outcome 20 has a step of its own, 39, and its scroll falls outside the range of the others,
    // so it is checked separately.
    if (r == 20)
        EXPECT_EQ(moving, 199);
    else
        EXPECT_TRUE(moving >= 252 && moving <= 329) << moving;
    // The strip must rest exactly on the stop even when the last step would pass it: 266 steps of
    // 65 make 17290, 10 more than the distance for outcome 0.
    EXPECT_EQ(Position("rullet_line"), (Vec2{-6, static_cast<float>(o.stop)}));
    EXPECT_FLOAT_EQ(Wheel().Y_rullet, static_cast<float>(o.stop));

    const bool coins = o.prize == Prize::Coins, crystal = o.prize == Prize::Crystal;
    const bool energy = o.prize == Prize::Energy, cat = o.prize == Prize::Cat;
    EXPECT_EQ(s.money, 300 + (coins ? o.amount : 0));
    EXPECT_EQ(s.total_money, 5000 + (coins ? o.amount : 0));
    // A cat brings one crystal as well, so it pays the same here as the crystal prize.
    EXPECT_EQ(s.Brilliant, 2 + (crystal || cat ? 1 : 0));
    EXPECT_EQ(s.BonusEnergy, energy ? o.amount : 0);
    EXPECT_EQ(s.energy, 100 + (energy ? o.amount : 0));
    EXPECT_EQ(s.total_energy, 40 + (energy ? o.amount : 0));
    // Coins and crystals set up the doubling offer with its kind and amount. Energy has no such
    // offer, so both fields keep their earlier values; a cat offers to double its one crystal.
    EXPECT_EQ(s.mode_ADV, coins ? "x2money" : energy ? "earlier" : "x2crystal");
    EXPECT_EQ(s.NominalX2, coins ? o.amount : energy ? 7 : 1);
    EXPECT_EQ(s.cat_in_rullet, cat ? 1 : 0);
    // All eighteen cats are checked, not just the winner, so that a payout marking a neighbour as
    // well would be caught.
    for (int k = 0; k < 18; ++k) {
        const int won = cat && k == o.amount ? 1 : 0;
        EXPECT_EQ(s.CatRulletUnlocked[k], won);
        EXPECT_EQ(s.CatNewRulletGallery[k], won);
        EXPECT_EQ(Stored(Key(keys::kCatUnlockedRullet, k)), won);
        EXPECT_EQ(Stored(Key(keys::kCatNewRulletGallery, k)), won);
    }
    const std::string winner = coins     ? "cat_ruller_money"
                               : crystal ? "cat_ruller_crystal"
                               : energy  ? "cat_ruller_energy"
                                         : "cat_ruller_" + std::to_string(o.amount);
    EXPECT_EQ(Text("Text_winner"), Localizator::GetTextValue(winner));
    EXPECT_EQ(Stored(keys::kMoney), s.money);
    EXPECT_EQ(Stored(keys::kTotalMoney), s.total_money);
    EXPECT_EQ(Stored(keys::kBrilliant), s.Brilliant);
    EXPECT_EQ(Stored(keys::kEnergy), s.energy);
    EXPECT_EQ(Stored(keys::kBonusEnergy), s.BonusEnergy);
    EXPECT_EQ(Stored(keys::kTotalEnergy), s.total_energy);
    EXPECT_EQ(Text("Text_money"), std::to_string(s.money));
    EXPECT_EQ(Text("Text_crystal"), std::to_string(s.Brilliant));
    EXPECT_EQ(Text("Text_energy"), std::to_string(s.energy));

    EXPECT_EQ(s.RunTimer, 1);
    // The countdown is armed as 11 hours, 59 minutes and 60 seconds, which is exactly 12 hours.
    // The 60 is why the clock text needs care elsewhere.
    EXPECT_EQ(s.HoursTimer, 11);
    EXPECT_EQ(s.MinutesTimer, 59);
    EXPECT_EQ(s.SecondsTimer, 60);
    EXPECT_EQ(Stored(keys::kRunTimer), 1);
    EXPECT_TRUE(TextShown("Timer"));
    // Coins fly only for the prizes of 500 and 1000; the 100 coin prize is paid without the
    // animation.
    const bool coinAnimation = coins && o.amount >= 500;
    EXPECT_EQ(engine->Find("money_obj(Clone)") != nullptr, coinAnimation);
    EXPECT_EQ(engine->Find("crystal_obj(Clone)") != nullptr, crystal || cat);
    // The spin button stays away right after the payout and must be back after the wait of four
    // seconds below.
    EXPECT_FALSE(ImageShown("Go_Role"));

    engine->RunFrame(kFrame);
    char clock[32];
    // The expected text is built from the state after the same frame, so the check does not depend
    // on how much time has passed.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", s.HoursLeft, s.MinutesLeft, s.SecondsLeft);
    EXPECT_EQ(Text("Timer"), clock);
    EXPECT_LT(s.SecondsLeft, 60);
    // The remaining time must be more than 11 hours, that is over 39600 of the 43200 seconds
    // armed, so a countdown that drops a whole hour at the start fails.
    EXPECT_GT(s.HoursLeft * 3600 + s.MinutesLeft * 60 + s.SecondsLeft, 11 * 3600);
    EXPECT_TRUE(TextShown("Timer_caption"));
    EXPECT_EQ(Text("Timer_caption"), "Next spin in");

    Run(4);
    EXPECT_TRUE(ImageShown("Go_Role"));
    EXPECT_EQ(engine->Find("money_obj(Clone)"), nullptr);
    EXPECT_EQ(engine->Find("crystal_obj(Clone)"), nullptr);
    if (energy) {
        EXPECT_EQ(engine->Find("wind_x2(Clone)"), nullptr) << "an energy prize offers no doubling";
    } else {
        // An ASSERT is used because the lines below read texts inside the window and make no sense
        // without it.
        ASSERT_NE(engine->Find("wind_x2(Clone)"), nullptr);
        EXPECT_EQ(Text("wind_x2(Clone)/txt_x2"), "Watch an ad to double?\n" + std::to_string(s.NominalX2) +
                                                     " " + (coins ? "Coins" : "Crystal"));
        EXPECT_EQ(Sprite("wind_x2(Clone)/x2_icon"), coins ? "ui/coin_stack" : "ui/crystal");
    }
}

INSTANTIATE_TEST_SUITE_P(AllOutcomes, RouletteOutcome, ::testing::Range(0, button_rullet::kOutcomes));

TEST_F(Roulette, AWonCatIsNeverDrawnAgain) {
    Enter([](Initializer& s) {
        s.CatRulletUnlocked[13] = 1;
        s.money = 0;
    });
    // The draw is 19, cat 13, which has been won. The wheel must hold the replaced outcome 0
    // before it scrolls, so the strip stops at 190 and the prize matches what the player sees.
    SpinTo(19);
    EXPECT_EQ(Wheel().rnd, 0);
    EXPECT_EQ(Position("rullet_line").y, 190);
    EXPECT_EQ(State().money, 1000);
    EXPECT_EQ(State().cat_in_rullet, 0);
}

TEST_F(Roulette, EnergyPrizesRaiseTheCapByThePrize) {
    Enter([](Initializer& s) {
        s.energy = 180;
        s.BonusEnergy = 50;
        s.total_energy = 0;
    });
    // Outcome 17 gives 50 energy. The bonus grows from 50 to 100, which lifts the cap to 200, and
    // 180 + 50 = 230 is cut to that. The running total still takes the full 50.
    SpinTo(17);
    EXPECT_EQ(State().BonusEnergy, 100);
    EXPECT_EQ(State().energy, 200) << "230 is cut to 100 + the bonus";
    EXPECT_EQ(State().total_energy, 50);
}

TEST_F(Roulette, TheDoubleItWindowPaysTheCoinsAgainByAdvert) {
    Enter([](Initializer& s) { s.money = 0; });
    // Outcome 4 pays 500 coins. The advert's reward adds the same 500 again, to the balance and to
    // the total, which gives 1000 for both.
    SpinTo(4);
    Run(4.1);
    ASSERT_NE(engine->Find("wind_x2(Clone)"), nullptr);
    Tap("wind_x2(Clone)/x2_window/yes");
    EXPECT_EQ(State().money, 1000);
    EXPECT_EQ(State().total_money, 1000);
}

TEST_F(Roulette, WhileTheCountdownRunsTheSpinButtonOffersARespin) {
    Enter([&](Initializer& s) { CountdownRunning(s); });
    EXPECT_TRUE(TextShown("Timer"));
    const int clicks = Clicks();
    Tap("Go_Role");
    EXPECT_EQ(Clicks(), clicks) << "no click while the countdown runs";
    Run(0.5);
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(ImageShown("again_dim"));
    EXPECT_FALSE(Wheel().rullet_play);
    // One more second without movement shows that the tap opened the offer only and did not also
    // queue a spin.
    Run(1);
    EXPECT_EQ(Position("rullet_line"), (Vec2{-6, 17470}));
    TapAndAct("close");
    EXPECT_TRUE(OfferHidden());
}

// The timer reads as a clock: minutes and seconds of two digits, 00 to 59, whatever the shown
// values hold (a stored 60 seconds is the next minute).
TEST_F(Roulette, TheTimerReadsAsAClock) {
    // Entered without a running countdown, so the frames below only format the values set by the
    // test.
    Enter([](Initializer&) {});
    // In the second case 58 minutes and 60 seconds carry over to 59 minutes and 00 seconds.
    // Printing the fields one by one would give 11:58:60.
    const struct {
        int hours, minutes, seconds;
        const char* text;
    } cases[] = {{11, 59, 59, "11:59:59"},
                 {11, 58, 60, "11:59:00"},
                 {0, 0, 5, "00:00:05"},
                 {0, 0, 0, "00:00:00"},
                 {2, 5, 9, "02:05:09"}};
    for (const auto& c : cases) {
        Initializer& s = State();
        s.HoursLeft = c.hours;
        s.MinutesLeft = c.minutes;
        s.SecondsLeft = c.seconds;
        engine->RunFrame(kFrame);
        EXPECT_EQ(Text("Timer"), c.text);
    }
}

// However fast the player taps, one paid re-spin is charged once.
TEST_F(Roulette, ADoubleTapOnThePaidRespinChargesOnce) {
    Enter([&](Initializer& s) {
        CountdownRunning(s);
        s.money = 5000;
    });
    TapAndAct("Go_Role");
    // Tap does not wait for the action, so the second tap arrives while the first is still
    // pending. From 5000 coins, 4000 must be left, not 3000.
    Tap("coins");
    Tap("coins");
    Run(1);
    EXPECT_EQ(State().money, 4000);
    EXPECT_EQ(Stored(keys::kMoney), 4000);
}

// A starting balance and whether it is enough for the price of 1000 coins.
struct RespinCase {
    int money;
    bool bought;
};

class RespinForCoins : public Roulette, public ::testing::WithParamInterface<RespinCase> {};

TEST_P(RespinForCoins, CostsAThousandCoinsAndAlsoLowersTheCoinTotal) {
    const RespinCase& c = GetParam();
    Enter([&](Initializer& s) {
        CountdownRunning(s);
        s.money = c.money;
        s.total_money = 20000;
    });
    TapAndAct("Go_Role");
    TapAndAct("coins");
    Initializer& s = State();
    if (c.bought) {
        EXPECT_EQ(s.money, c.money - 1000);
        // The purchase lowers the total as well as the balance, although prizes raise both: 20000
        // becomes 19000.
        EXPECT_EQ(s.total_money, 19000);
        EXPECT_EQ(s.RunTimer, 0);
        EXPECT_EQ(Stored(keys::kMoney), c.money - 1000);
        EXPECT_EQ(Stored(keys::kTotalMoney), 19000);
        EXPECT_EQ(Stored(keys::kRunTimer), 0);
        EXPECT_FALSE(TextShown("Timer"));
        EXPECT_TRUE(OfferHidden());
        EXPECT_FALSE(TextShown("Text_no_money"));
    } else {
        EXPECT_EQ(s.money, c.money);
        EXPECT_EQ(s.total_money, 20000);
        EXPECT_EQ(s.RunTimer, 1);
        // The balance was set only in memory, so a missing key proves that a refused purchase
        // writes nothing to the store.
        EXPECT_FALSE(store.HasKey(keys::kMoney));
        EXPECT_TRUE(OfferShown()) << "the offer stays open";
        EXPECT_TRUE(ImageShown("Message") && TextShown("Text_no_money")) << "and says why";
        EXPECT_EQ(Text("Text_no_money"), "Not enough coins");
        Run(1.6);
        EXPECT_FALSE(ImageShown("Message") || TextShown("Text_no_money")) << "for a moment";
    }
}

// 999 and 1000 lie on either side of the limit: exactly the price is enough and leaves 0 coins.
INSTANTIATE_TEST_SUITE_P(Money, RespinForCoins,
                         ::testing::Values(RespinCase{999, false}, RespinCase{1000, true},
                                           RespinCase{1001, true}, RespinCase{5000, true}));

TEST_F(Roulette, TheCountdownReadsAsAClockUnderItsCaption) {
    Enter([&](Initializer& s) { CountdownRunning(s); });
    Initializer& s = State();
    s.HoursLeft = 5;
    s.MinutesLeft = 3;
    s.SecondsLeft = 9;
    engine->RunFrame(kFrame);
    // The frame may already have changed the values, so the expected text is made from the state
    // as it is now, with a leading zero below 10.
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    EXPECT_EQ(Text("Timer"), two(s.HoursLeft) + ":" + two(s.MinutesLeft) + ":" + two(s.SecondsLeft));
    EXPECT_EQ(Text("Timer").size(), 8u);
    EXPECT_TRUE(TextShown("Timer_caption"));
    // "Next spin in 11:59:26": one font size, and room between the caption and the time.
    const GameObject& caption = *Obj("Timer_caption");
    const GameObject& timer = *Obj("Timer");
    EXPECT_EQ(caption.text->fontSize, timer.text->fontSize);
    // Both positions are taken as centres, so half the width leads to the facing edges. The gap
    // between them must be at least a third of the font size.
    const float captionEnd = caption.rect.position.x + caption.rect.size.x / 2;
    const float timerStart = timer.rect.position.x - timer.rect.size.x / 2;
    EXPECT_GE(timerStart - captionEnd, caption.text->fontSize / 3);
}

TEST_F(Roulette, ARespinByAdvertClearsTheCountdownAndReloadsTheScreen) {
    Enter([&](Initializer& s) { CountdownRunning(s); });
    // Holds the reward back until PayReward is called, so the state between choosing the advert
    // and earning the spin can be checked.
    adsService->rewarded->payAtOnce = false;
    TapAndAct("Go_Role");
    TapAndAct("reklama");
    EXPECT_TRUE(OfferHidden());
    EXPECT_EQ(State().mode_ADV, "reset_rullet");
    EXPECT_EQ(adsService->rewarded->labels, std::vector<std::string>{"reset_rullet"});
    Wheel().Y_rullet = 500;  // the screen is about to start over
    adsService->rewarded->PayReward();
    EXPECT_EQ(State().RunTimer, 0);
    EXPECT_EQ(Stored(keys::kRunTimer), 0);
    // The reward only asks for the reload; the frames let it happen. The strip reading 17470
    // instead of the 500 set above then proves that the scene really started over.
    engine->RunFrame(kFrame);
    engine->RunFrame(kFrame);
    EXPECT_EQ(engine->CurrentScene(), "rullet");
    EXPECT_FLOAT_EQ(Wheel().Y_rullet, 17470);
    EXPECT_FALSE(TextShown("Timer"));
}

TEST_F(Roulette, ARespinInTheSameVisitStartsFromTheLastStop) {
    Enter([](Initializer& s) { s.money = 100000; });
    SpinTo(10);  // stop 4790
    BuyRespin();
    // The strip goes on from 4790, not from the top: 4600 / 65 = 70.8, so 71 moving frames, plus
    // one that pays.
    EXPECT_EQ(SpinTo(0), static_cast<int>(std::ceil((4790.0 - 190) / 65)) + 1)
        << "a lower stop scrolls down to it";
    EXPECT_EQ(State().money, 100000 - 1000 + 1000);
    BuyRespin();
    // The strip only ever scrolls towards lower values. From 190 the stop at 11680 is already
    // passed, so the first frame puts the strip there and pays.
    EXPECT_EQ(SpinTo(24), 1) << "a higher stop pays at once";
    EXPECT_EQ(Position("rullet_line").y, 11680);
    EXPECT_EQ(State().CatRulletUnlocked[17], 1);
    BuyRespin();
    Wheel().Y_rullet = 190;  // as after a spin to 1000 coins
    EXPECT_EQ(SpinTo(0), 1) << "the same stop pays at once too";
    // Three spins were bought for 3000 coins, and outcome 0 came up twice for 2000.
    EXPECT_EQ(State().money, 100000 - 3000 + 2000);
    EXPECT_EQ(State().RunTimer, 1);
}

TEST_F(Roulette, ASecondTapDuringASpinDrawsNothingNew) {
    Enter();
    Force(0);
    Tap("Go_Role");
    Run(0.6);
    ASSERT_TRUE(Wheel().rullet_play);
    // Reseeding makes a second draw visible: if the tap drew again, rnd would turn to 24. Both the
    // outcome and its stop must stay those of the first tap.
    Force(24);
    Tap("Go_Role");
    Run(0.6);
    EXPECT_EQ(Wheel().rnd, 0);
    EXPECT_EQ(Wheel().win_line, 190);
}

TEST_F(Roulette, TheGalleryButtonOpensTheRouletteCollectionWhoseBackButtonReturnsHere) {
    Enter();
    // Wins roulette cat 0, so the gallery has a picture and a new badge to show on its first page.
    SpinTo(1);
    TapAndAct("Go_Gallery");
    ASSERT_TRUE(RunUntilScene("gallery", 2));
    engine->RunFrame(kFrame);
    EXPECT_TRUE(ImageShown("BackGround_rullet"));
    EXPECT_TRUE(ImageShown("cat_in_rullet_0"));
    EXPECT_TRUE(ImageShown("cat_new_rullet_0"));
    TapAndAct("Back");
    ASSERT_TRUE(RunUntilScene("rullet", 2));
    // Each way, the advert is asked for with the scene about to open, so the order of the targets
    // follows the trip there and back.
    EXPECT_EQ(adsService->interstitial.targets, (std::vector<std::string>{"gallery", "rullet"}));
    engine->RunFrame(kFrame);
    EXPECT_TRUE(TextShown("Timer")) << "the countdown still runs";
}

TEST_F(Roulette, BackAndTheBackKeyLeadToTheModeSelectScreen) {
    Enter();
    TapAndAct("Back");
    ASSERT_TRUE(RunUntilScene("selected", 2));
    // The scene is loaded again so that the back key is tried from the same place as the button;
    // both must ask for an advert and lead to the mode selection.
    Load("rullet");
    Back();
    ASSERT_TRUE(RunUntilScene("selected", 2));
    EXPECT_EQ(adsService->interstitial.targets, (std::vector<std::string>{"selected", "selected"}));
}

TEST_F(Roulette, TheTutorialShowsUntilTappedAndIsStoredAsDone) {
    // Opens the scene directly because Enter would clear the tutorial flag. In contrast to the
    // gallery, one tap finishes this tutorial.
    Open("rullet");
    ASSERT_TRUE(State().first_start_rullet);
    EXPECT_TRUE(ImageShown("Tutorial_rullet"));
    EXPECT_TRUE(TextShown("Text_tutorial_rullet"));
    EXPECT_EQ(Text("Text_tutorial_rullet"), Localizator::GetTextValue("tutorial_rullet_1"));
    Tap("Tutorial_rullet");
    EXPECT_FALSE(ImageShown("Tutorial_rullet"));
    EXPECT_FALSE(TextShown("Text_tutorial_rullet"));
    EXPECT_EQ(store.GetString(keys::kFirstStartRullet), "False");
    // After a restart the flag can only come from the store, so this shows that the stored "False"
    // is read back.
    Restart();
    Open("rullet");
    EXPECT_FALSE(ImageShown("Tutorial_rullet"));
}

}  // namespace
}  // namespace purrlens::test
