/*
 * Checks the daily gift panel on the menu: when it appears, how it marks the days, and what its
 * button pays. Most tests put a due day into the state with Due and reload the menu, while the
 * returning player's test lets the stored day and time stamp decide. Taking a gift has to change
 * balances, store and panel together, and a second tap must find nothing left to take.
 */
#include "game/screens/everyday_gift.hpp"

#include "engine/ticks.hpp"
#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class DailyGift : public MetaScreenTest {
protected:
    bool PanelShown() {
        // Gathers the parts into one flag, so a single missing part makes the panel count as not
        // shown.
        bool all = ImageShown("fon_everydat_gift") && ImageShown("Everyday_gifts") &&
                   ImageShown("Take_gift") && TextShown("Text_gift");
        all = all && ImageShown("gift_panel");
        // Today's tile reads "Today" in place of its day.
        const int today = State().DayForEverydayGifts;
        // The comparison binds tighter than &&, so it demands a visible day text on the other
        // tiles and a hidden one on today's. With today at 4, day_text_4 must be hidden and the
        // other six shown.
        for (int d = 1; d <= 7; ++d)
            all = all && TextShown("day_text_" + std::to_string(d)) == (d != today) &&
                  TextShown("first_gift_text_" + std::to_string(d));
        return all;
    }
    // Not the opposite of PanelShown: a half-drawn panel fails both. That is why the tests ask for
    // PanelHidden and not for the negation.
    bool PanelHidden() {
        bool none = !ImageShown("fon_everydat_gift") && !ImageShown("Everyday_gifts") &&
                    !ImageShown("Take_gift") && !TextShown("Text_gift") && !ImageShown("gift_panel") &&
                    !TextShown("Text_gift_today");
        for (int d = 1; d <= 7; ++d)
            none = none && !TextShown("day_text_" + std::to_string(d)) &&
                   !TextShown("first_gift_text_" + std::to_string(d)) &&
                   !ImageShown("gift_claimed_" + std::to_string(d));
        return none;
    }
    // The menu again with a gift due on `day`, as the start-up clocks leave it.
    void Due(int day) {
        // The first load provides a state to write to, the second builds the menu from the values
        // written. Without the second, the panel would still show what the first load found.
        Load("main");
        State().TakeGift = 1;
        State().DayForEverydayGifts = day;
        // The three balances differ and none is zero, so a payment that overwrites a balance or
        // lands in the wrong one shows up.
        State().money = 40;
        State().total_money = 60;
        State().Brilliant = 2;
        Load("main");
    }
};

struct GiftCase {
    int day, coins, crystals;
};

class GiftDay : public DailyGift, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftDay, TheTakeButtonPaysTheDaysGiftOnceAndHidesThePanel) {
    const GiftCase& c = GetParam();
    Due(c.day);
    ASSERT_TRUE(PanelShown());
    // Read before the tap, because only the difference counts, not the number of clicks played so
    // far.
    const int clicks = Clicks();
    Tap("Take_gift");
    Initializer& s = State();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(s.money, 40 + c.coins);
    EXPECT_EQ(s.total_money, 60 + c.coins);
    EXPECT_EQ(s.Brilliant, 2 + c.crystals);
    EXPECT_EQ(s.TakeGift, 0);
    EXPECT_EQ(Stored(keys::kMoney), s.money);
    EXPECT_EQ(Stored(keys::kTotalMoney), s.total_money);
    EXPECT_EQ(Stored(keys::kBrilliant), s.Brilliant);
    EXPECT_EQ(Stored(keys::kTakeGift), 0);
    EXPECT_EQ(Text("Text_money"), std::to_string(s.money));
    EXPECT_TRUE(PanelHidden());
    Tap("Take_gift");
    EXPECT_EQ(s.money, 40 + c.coins) << "a taken gift pays nothing more";
    EXPECT_EQ(s.Brilliant, 2 + c.crystals);
}

// Days 1 to 6 pay coins only. Day 7 pays one crystal and no coins, so there money stays at 40 and
// Brilliant goes from 2 to 3.
INSTANTIATE_TEST_SUITE_P(Days, GiftDay,
                         ::testing::Values(GiftCase{1, 100, 0}, GiftCase{2, 200, 0}, GiftCase{3, 300, 0},
                                           GiftCase{4, 400, 0}, GiftCase{5, 500, 0}, GiftCase{6, 1000, 0},
                                           GiftCase{7, 0, 1}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

TEST_F(DailyGift, TodayIsNamedOnItsTileAndTheDaysTakenAreTicked) {
    Due(4);
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(TextShown("Text_gift_today"));
    EXPECT_EQ(Text("Text_gift_today"), "Today");
    // One label serves whichever day is current, so it has to sit exactly where the hidden day
    // text of that tile is.
    EXPECT_EQ(Obj("Text_gift_today")->rect.position.x, Obj("day_text_4")->rect.position.x);
    EXPECT_EQ(Obj("Text_gift_today")->rect.position.y, Obj("day_text_4")->rect.position.y);
    // With day 4 due, days 1 to 3 are ticked. Today's tile is not, since its gift is still to be
    // taken.
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(ImageShown("gift_claimed_" + std::to_string(d)), d < 4) << d;
}

// The day after the seventh gift (and a day outside any cycle) has no gift: no panel offers one.
TEST_F(DailyGift, OnceTheWeekIsCompleteNoPanelOffersAGiftThatPaysNothing) {
    // The values on either side of the valid range 1 to 7. Due resets the balances on each pass,
    // so the passes do not affect each other.
    for (int day : {8, 0}) {
        Due(day);
        EXPECT_TRUE(PanelHidden()) << day;
        EXPECT_TRUE(ImageShown("Start")) << "the menu is free to use";
        Tap("Take_gift");  // straight to the hidden button: still nothing happens
        EXPECT_EQ(State().money, 40) << day;
        EXPECT_EQ(State().TakeGift, 1) << "nothing was taken";
        // Passes if the key is absent or holds something other than 0. Only a stored 0 would
        // record a gift as taken.
        EXPECT_FALSE(store.HasKey(keys::kTakeGift) && Stored(keys::kTakeGift) == 0) << day;
    }
}

TEST_F(DailyGift, WithNoGiftDueThePanelIsHiddenAtOnce) {
    Load("main");
    EXPECT_EQ(State().TakeGift, 0);
    EXPECT_TRUE(PanelHidden());
    EXPECT_TRUE(ImageShown("Start")) << "the menu is free to use";
}

TEST_F(DailyGift, AReturningPlayerSeesTheNextDaysGiftOnTheMenuFirst) {
    clock.Set(*ToTicks(DateTime{2024, 3, 9, 18, 30, 0}));
    store.SetInt(keys::kDayForEverydayGifts, 6);
    // Puts the last stamp 25 hours back, at 17:30 the day before, so more than a full day has
    // passed and day 6 moves on to 7. Day and stamp must be stored before the menu loads, which is
    // when they are evaluated.
    keys::WriteStamp(store, keys::kMiniteForGifts, clock.NowTicks() - 25 * kTicksPerHour);
    Load("main");
    EXPECT_EQ(State().DayForEverydayGifts, 7);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Text("first_gift_text_7"), Localizator::GetTextValue("crystal_x2"));
    Tap("Take_gift");
    EXPECT_EQ(State().Brilliant, 1);
    EXPECT_EQ(State().money, 0);
    EXPECT_EQ(Text("Text_crystal"), "1");

    // The clock is not moved, so only what was stored can keep the gift from being offered again.
    Restart();
    Load("main");
    EXPECT_TRUE(PanelHidden()) << "the same day brings no second gift";
}

}  // namespace
}  // namespace purrlens::test
