/*
 * Checks how the saved game is loaded, brought up to date for the time away, and changed by the
 * balance operations. Most tests put values in the store, set stamps relative to the test clock,
 * start the Initializer and compare its fields with what is stored afterwards. Restart loads again
 * from the same store, so a value can be followed from one start to the next. The store also
 * records writes. Forget clears that record but keeps the values, so it comes just before the step
 * whose writes are checked.
 */
#include "game/state/initializer.hpp"

#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <set>

#include "engine/random.hpp"
#include "game/state/game_keys.hpp"
#include "state_fixture.hpp"

namespace purrlens::state_test {
namespace {

using namespace GameKeys;

using InitializerTest = StateTest;

TEST_F(InitializerTest, FirstStartWithAnEmptyStoreGivesTheStartingState) {
    Initializer& s = Boot();
    EXPECT_EQ(Initializer::Instance, &s);
    EXPECT_TRUE(s.Loaded());
    EXPECT_TRUE(platform.sleepNever);

    EXPECT_EQ(s.energy, 100);
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.Brilliant, 0);
    EXPECT_TRUE(s.first_start);
    EXPECT_FALSE(s.second_start);
    EXPECT_TRUE(s.first_start_gallery && s.first_start_achiv && s.first_start_shop && s.first_start_rullet);
    EXPECT_EQ((std::array{s.CountAdv1, s.CountAdv2, s.CountAdv3, s.CountAdv4, s.CountAdv5}),
              (std::array{1, 2, 3, 1, 1}));
    EXPECT_EQ(s.CoinsForBuyCat, 100);
    for (int i = 0; i < Initializer::kBreedCount; ++i) {
        EXPECT_EQ(s.CatUnlocked[i], 0);
        EXPECT_EQ(s.CatLevels[i], 0);
    }
    EXPECT_EQ(s.MinuteForEnergy, 0);
    EXPECT_EQ(s.MinuteForRullet, 0);

    // Four traits for each of 48 breeds make the 192 keys. The fallback of -1 lies outside the
    // range 0 to 1, so a key that holds no float fails the range check.
    int traitKeys = 0;
    for (auto prefix : {kCatSleeper, kCatAnger, kCatEat, kCatLove})
        for (int i = 0; i < Initializer::kBreedCount; ++i) {
            const std::string key = IndexedKey(prefix, i);
            ASSERT_TRUE(store.HasKey(key)) << key;
            const float v = store.GetFloat(key, -1);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            ++traitKeys;
        }
    EXPECT_EQ(traitKeys, 192);
    EXPECT_EQ(store.GetFloat(IndexedKey(kCatLove, 47), -1), s.CatLove[47]);
    // No stamp yet, so nothing is refilled and the energy keys stay unwritten.
    EXPECT_FALSE(store.WasWritten(kEnergy));
}

TEST_F(InitializerTest, TraitsAreDrawnFromTheEngineSourceInSleeperAngerEatLoveOrder) {
    Initializer& s = Boot();
    // A second source with seed 7 must give the same numbers draw for draw. Any extra draw earlier
    // in the load, or another order of the four traits, shifts every later value and fails here.
    Random expected(7);
    for (auto* values : {&s.CatSleeper, &s.CatAnger, &s.CatEat, &s.CatLove})
        for (int i = 0; i < Initializer::kBreedCount; ++i) ASSERT_EQ((*values)[i], expected.Value()) << i;
}

TEST_F(InitializerTest, StoredTraitsAreNeverRedrawn) {
    store.SetFloat(IndexedKey(kCatAnger, 3), 0.25f);
    store.SetFloat(IndexedKey(kCatSleeper, 47), 1.0f);
    Forget();
    Initializer& s = Boot();
    EXPECT_EQ(s.CatAnger[3], 0.25f);
    EXPECT_EQ(s.CatSleeper[47], 1.0f);
    // A stored trait is left unwritten while its absent neighbour, index 2, is drawn and saved.
    // Traits are therefore handled one by one, not as a whole set.
    EXPECT_FALSE(store.WasWritten(IndexedKey(kCatAnger, 3)));
    EXPECT_TRUE(store.WasWritten(IndexedKey(kCatAnger, 2)));

    // A later start reloads the drawn values instead of drawing again.
    const auto first = s.CatEat;
    Forget();
    Initializer& again = Restart();
    EXPECT_EQ(again.CatEat, first);
    EXPECT_FALSE(store.WasWritten(IndexedKey(kCatEat, 0)));
}

// One stored setting and the field it must reach. The key member is a label for failure messages
// and can differ from the real settings key, which sits inside put.
struct StoredValue {
    std::string key;
    std::function<void(SettingsStore&)> put;
    std::function<int(const Initializer&)> field;
    int expected;
};

TEST_F(InitializerTest, EveryKeyLoadsIntoItsField) {
    // The helpers copy the key into a string of their own, so the returned function does not
    // depend on the view passed in.
    auto i = [](std::string_view key, int v) {
        return [k = std::string(key), v](SettingsStore& s) { s.SetInt(k, v); };
    };
    auto t = [](std::string_view key, std::string v) {
        return [k = std::string(key), v](SettingsStore& s) { s.SetString(k, v); };
    };
    const std::vector<StoredValue> cases = {
        {"first_start", t(kFirstStart, "False"), [](auto& s) { return int{s.first_start}; }, 0},
        {"second_start", t(kSecondStart, "True"), [](auto& s) { return int{s.second_start}; }, 1},
        {"gallery lower case", t(kFirstStartGallery, "false"),
         [](auto& s) { return int{s.first_start_gallery}; }, 0},
        {"achiv upper case", t(kFirstStartAchiv, "FALSE"), [](auto& s) { return int{s.first_start_achiv}; },
         0},
        {"shop", t(kFirstStartShop, "False"), [](auto& s) { return int{s.first_start_shop}; }, 0},
        {"rullet", t(kFirstStartRullet, "fAlSe"), [](auto& s) { return int{s.first_start_rullet}; }, 0},
        {"money", i(kMoney, 1234), [](auto& s) { return s.money; }, 1234},
        {"brilliant", i(kBrilliant, 7), [](auto& s) { return s.Brilliant; }, 7},
        {"negative kept", i(kTotalMoney, -40), [](auto& s) { return s.total_money; }, -40},
        {"total_energy", i(kTotalEnergy, 900), [](auto& s) { return s.total_energy; }, 900},
        {"scan_count", i(kScanCount, 12), [](auto& s) { return s.scan_count; }, 12},
        {"cat_in_collection", i(kCatInCollection, 9), [](auto& s) { return s.cat_in_collection; }, 9},
        {"cat_silver", i(kCatSilver, 3), [](auto& s) { return s.cat_silver; }, 3},
        {"cat_gold", i(kCatGold, 2), [](auto& s) { return s.cat_gold; }, 2},
        {"cat_platinum", i(kCatPlatinum, 1), [](auto& s) { return s.cat_platinum; }, 1},
        {"ADV_1", i(kAdv1, 0), [](auto& s) { return s.CountAdv1; }, 0},
        {"ADV_3", i(kAdv3, 2), [](auto& s) { return s.CountAdv3; }, 2},
        {"ADV_5", i(kAdv5, 0), [](auto& s) { return s.CountAdv5; }, 0},
        {"count_shop_2", i(kCountShop2, 1), [](auto& s) { return s.CountShop2; }, 1},
        {"count_shop_3", i(kCountShop3, 2), [](auto& s) { return s.CountShop3; }, 2},
        {"coins_for_buy_cat", i(kCoinsForBuyCat, 350), [](auto& s) { return s.CoinsForBuyCat; }, 350},
        {"cat_unlocked5", i("cat_unlocked5", 1), [](auto& s) { return s.CatUnlocked[5]; }, 1},
        {"cat_lvls47", i("cat_lvls47", 16), [](auto& s) { return s.CatLevels[47]; }, 16},
        {"cat_lvls0", i("cat_lvls0", 3), [](auto& s) { return s.CatLevels[0]; }, 3},
        {"cat_new_gallery12", i("cat_new_gallery12", 1), [](auto& s) { return s.CatNewGallery[12]; }, 1},
        {"cat_silver_unlock8", i("cat_silver_unlock8", 1), [](auto& s) { return s.CatSilverUnlock[8]; }, 1},
        {"cat_gold_unlock9", i("cat_gold_unlock9", 1), [](auto& s) { return s.CatGoldUnlock[9]; }, 1},
        {"cat_diamond_unlock10", i("cat_diamond_unlock10", 1), [](auto& s) { return s.CatDiamondUnlock[10]; },
         1},
        {"cat_unlocked_rullet17", i("cat_unlocked_rullet17", 1),
         [](auto& s) { return s.CatRulletUnlocked[17]; }, 1},
        {"cat_newrullet_gallery0", i("cat_newrullet_gallery0", 1),
         [](auto& s) { return s.CatNewRulletGallery[0]; }, 1},
        {"leading zero is another key", i("cat_lvls05", 9), [](auto& s) { return s.CatLevels[5]; }, 0},
    };
    // Nothing empties the store between cases, so values pile up and each case must use a setting
    // that no earlier case has changed. The last one relies on this: cat_lvls5 was never stored,
    // so the 0 shows that cat_lvls05 was not taken for it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.put(store);
        Initializer& s = Restart();
        EXPECT_EQ(c.field(s), c.expected);
    }
}

// An empty storedEnergy means the key is absent, which differs from a stored 0. The expected total
// gain is counted on top of the 500 the test stores.
struct EnergyCase {
    const char* name;
    std::optional<int> storedEnergy;
    int bonus;
    std::optional<std::int64_t> away;  // ticks since the stamp; none: no stamp
    int expectedEnergy;
    int expectedTotalGain;
};

TEST_F(InitializerTest, EnergyLoadsWithBonusAndRefillsForTheTimeAway) {
    // Each whole minute away gives one energy, up to 100 plus the bonus, but the total counts the
    // uncut gain: 50 after 3 hours is 230, cut to 100, with 180 added to the total. Absent energy
    // starts at 100 without the bonus, so with bonus 30 and 45 minutes it is 145, cut to 130. A
    // negative balance is raised to 0 before the refill: -15 after 5 minutes gives 5, where adding
    // first would give -10.
    const std::vector<EnergyCase> cases = {
        {"bonus added to stored energy", 40, 20, std::nullopt, 60, 0},
        {"absent energy ignores the bonus", std::nullopt, 50, std::nullopt, 100, 0},
        {"30 minutes away", 50, 0, Minutes(30), 80, 30},
        {"59 seconds make no minute", 50, 0, Minutes(59.0 / 60), 50, 0},
        {"3 hours away fills to the cap", 50, 0, Hours(3), 100, 180},
        {"above the cap is cut with no time away", 150, 0, 0, 100, 0},
        {"bonus raises the cap", 150, 100, Minutes(10), 200, 10},
        {"absent energy with a stamp", std::nullopt, 30, Minutes(45), 130, 45},
        // A clock set back gives nothing and takes nothing, and energy never loads below 0.
        {"clock set back 20 minutes", 50, 0, -Minutes(20), 50, 0},
        {"clock set back below zero", 5, 0, -Minutes(20.5), 5, 0},
        {"negative stored energy", -15, 0, Minutes(5), 5, 5},
        {"negative stored energy, no stamp", -15, 0, std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are removed first because a case may need them absent, and the previous case
        // or its load may have left them behind.
        store.DeleteKey(kEnergy);
        store.DeleteKey(kMiniteForEnergy);
        if (c.storedEnergy) store.SetInt(kEnergy, *c.storedEnergy);
        store.SetInt(kBonusEnergy, c.bonus);
        store.SetInt(kTotalEnergy, 500);
        if (c.away) StoreStamp(kMiniteForEnergy, clock.NowTicks() - *c.away);
        Forget();

        Initializer& s = Restart();
        EXPECT_EQ(s.energy, c.expectedEnergy);
        EXPECT_EQ(s.total_energy, 500 + c.expectedTotalGain);
        EXPECT_EQ(s.BonusEnergy, c.bonus);
        // Despite its name the field holds the ticks since the stamp, not minutes. It is negative
        // when the clock was set back and 0 without a stamp.
        EXPECT_EQ(s.MinuteForEnergy, c.away.value_or(0));
        // Only a start with a stamp saves the energy. Without one the loaded value stays in memory
        // and the key is not written.
        if (c.away) {
            EXPECT_EQ(store.GetInt(kEnergy, -1), c.expectedEnergy);
            EXPECT_EQ(store.GetInt(kTotalEnergy, -1), 500 + c.expectedTotalGain);
            EXPECT_TRUE(store.WasWritten(kBonusEnergy));
        } else {
            EXPECT_FALSE(store.WasWritten(kEnergy));
        }
    }
}

// The stored parts are optional so that a case can leave them out. The expected run value is 1
// while the countdown goes on and 0 once it has ended.
struct CountdownCase {
    const char* name;
    std::optional<std::int64_t> away;
    std::optional<int> hours, minutes, seconds;
    int expectedHours, expectedMinutes, expectedSeconds, expectedRun;
};

// The whole time away comes off what is left, seconds included, and what is left is held as a
// clock (minutes and seconds 0 to 59); a countdown that ran out while away ends.
TEST_F(InitializerTest, RouletteCountdownLosesTheWholeTimeAway) {
    // A stored 11:59:60 is 43,200 seconds. Taking off 11 h 20 min, 40,800 seconds, leaves 2,400,
    // which is 0:40:00. With 0:02:30 and 1 min 45 s away, 150 less 105 leaves 45 seconds. A clock
    // set back takes off nothing, but the time is still put in clock form, so 11:59:60 becomes
    // 12:00:00. Without a stamp the fields are 0 whatever parts are stored.
    const std::vector<CountdownCase> cases = {
        {"13 h 20 min away from 12 h", Hours(13) + Minutes(20), 11, 59, 60, 0, 0, 0, 0},
        {"11 h 20 min away from 12 h", Hours(11) + Minutes(20), 11, 59, 60, 0, 40, 0, 1},
        {"a day away never shows the same time", Hours(24) + Minutes(1), 3, 10, 0, 0, 0, 0, 0},
        {"under an hour", Minutes(59), 5, 59, 30, 5, 0, 30, 1},
        {"seconds count too", Minutes(1) + Seconds(45), 0, 2, 30, 0, 0, 45, 1},
        {"clock set back gives no time back", -(Hours(2) + Minutes(30)), 11, 59, 60, 12, 0, 0, 1},
        {"absent references give zero and end it", Hours(1), std::nullopt, std::nullopt, std::nullopt, 0, 0,
         0, 0},
        {"no stamp leaves the countdown alone", std::nullopt, 11, 59, 60, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto key : {kMiniteForRullet, kHoursTimer, kMinutesTimer, kSecondsTimer}) store.DeleteKey(key);
        // The countdown is stored as running in every case, so an expected 0 has to come from the
        // load itself.
        store.SetInt(kRunTimer, 1);
        if (c.away) StoreStamp(kMiniteForRullet, clock.NowTicks() - *c.away);
        if (c.hours) store.SetInt(kHoursTimer, *c.hours);
        if (c.minutes) store.SetInt(kMinutesTimer, *c.minutes);
        if (c.seconds) store.SetInt(kSecondsTimer, *c.seconds);

        Initializer& s = Restart();
        EXPECT_EQ(s.HoursTimer, c.expectedHours);
        EXPECT_EQ(s.MinutesTimer, c.expectedMinutes);
        EXPECT_EQ(s.SecondsTimer, c.expectedSeconds);
        EXPECT_EQ(s.RunTimer, c.expectedRun);
        EXPECT_EQ(s.MinuteForRullet, c.away.value_or(0));
        // An ended countdown is stored as ended, so the spin is free after the next start too.
        if (c.away) {
            EXPECT_EQ(store.GetInt(kRunTimer, -1), c.expectedRun);
        }
    }
}

// The time away is in ticks, which lets a case stop one tick short of two days. The expected take
// value is 1 when a gift is due.
struct GiftCase {
    const char* name;
    int day;
    std::int64_t away;
    int expectedDay;
    int expectedTake;
};

TEST_F(InitializerTest, DailyGiftDayAdvancesByWholeDaysAway) {
    // Only whole days count. One day moves on by one, and day 8 wraps to 1; two or more days start
    // again at day 1, as with day 3 after 50 hours. One tick short of 48 hours is still a single
    // day, so day 1 becomes 2. Less than a day, or a clock set back, changes nothing.
    const std::vector<GiftCase> cases = {
        {"day 7, 30 h", 7, Hours(30), 8, 1},  {"day 8, 25 h", 8, Hours(25), 1, 1},
        {"day 3, 50 h", 3, Hours(50), 1, 1},  {"day 8, 50 h", 8, Hours(50), 1, 1},
        {"day 0, a day", 0, Hours(24), 1, 1}, {"day 1, just under two days", 1, Hours(48) - 1, 2, 1},
        {"day 3, 20 h", 3, Hours(20), 3, 0},  {"day 5, clock set back 30 h", 5, -Hours(30), 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt(kDayForEverydayGifts, c.day);
        StoreStamp(kMiniteForGifts, clock.NowTicks() - c.away);
        Forget();

        Initializer& s = Restart();
        EXPECT_EQ(s.DayForEverydayGifts, c.expectedDay);
        EXPECT_EQ(s.TakeGift, c.expectedTake);
        EXPECT_EQ(s.MinuteForGifts, c.away);
        EXPECT_EQ(store.GetInt(kDayForEverydayGifts, -1), c.expectedDay);
        EXPECT_EQ(store.WasWritten(kDayForEverydayGifts), c.expectedTake == 1);
        // A gift that falls due is stored as due, so a restart before it is taken keeps it.
        EXPECT_EQ(store.WasWritten(kTakeGift), c.expectedTake == 1);
        // A due gift survives restarts, so without this the later cases that expect none would
        // find the one left by an earlier case.
        store.DeleteKey(kTakeGift);
    }
}

TEST_F(InitializerTest, ADueGiftStaysDueAcrossRestartsUntilTaken) {
    store.SetInt(kDayForEverydayGifts, 2);
    StoreStamp(kMiniteForGifts, clock.NowTicks() - Hours(25));
    EXPECT_EQ(Restart().TakeGift, 1);
    // The game restarts an hour later without the gift taken: it is still due, on the same day.
    StoreStamp(kMiniteForGifts, clock.NowTicks() - Hours(1));
    Initializer& again = Restart();
    EXPECT_EQ(again.TakeGift, 1);
    // The 25 hours moved day 2 to 3. The second start sees one hour, less than a day, so the day
    // does not move again.
    EXPECT_EQ(again.DayForEverydayGifts, 3);
    // Taken (the panel stores 0): the next start has none.
    store.SetInt(kTakeGift, 0);
    EXPECT_EQ(Restart().TakeGift, 0);
}

// With no gift day stored, the first load saves day 0 and a stamp of the present time. Later
// starts measure from that stamp, so without it no day could ever pass.
TEST_F(InitializerTest, AFirstStartBeginsTheGiftCycleSoTheNextDayHasAGift) {
    Initializer& first = Boot();
    EXPECT_EQ(first.DayForEverydayGifts, 0);
    EXPECT_EQ(first.TakeGift, 0);
    EXPECT_EQ(first.MinuteForGifts, 0);
    EXPECT_EQ(store.GetInt(kDayForEverydayGifts, -1), 0);
    EXPECT_EQ(store.GetString(kMiniteForGifts), std::to_string(clock.NowTicks()));

    clock.Advance(Hours(20));
    EXPECT_EQ(Restart().TakeGift, 0);

    // This makes 25 hours since the first start. The start after 20 hours must leave the stamp
    // where it was: had it moved, only 5 hours would count and no gift would fall due.
    clock.Advance(Hours(5));
    Initializer& nextDay = Restart();
    EXPECT_EQ(nextDay.DayForEverydayGifts, 1);
    EXPECT_EQ(nextDay.TakeGift, 1);
}

TEST_F(InitializerTest, AGiftDayWithoutAStampKeepsTheDayAndStampsNow) {
    store.SetInt(kDayForEverydayGifts, 4);
    Initializer& s = Boot();
    EXPECT_EQ(s.DayForEverydayGifts, 4);
    EXPECT_EQ(s.TakeGift, 0);
    EXPECT_EQ(store.GetString(kMiniteForGifts), std::to_string(clock.NowTicks()));
    EXPECT_TRUE(Log::LastContaining(kMiniteForGifts));

    // The 26 hours count from the stamp written by the first load, which moves day 4 on to 5.
    clock.Advance(Hours(26));
    EXPECT_EQ(Restart().DayForEverydayGifts, 5);
}

// The key names the setting that the log line must mention. A case may store other valid settings
// beside the bad one to show what the load does with them.
struct BadValueCase {
    const char* name;
    std::function<void(SettingsStore&)> put;
    std::string_view key;
    std::function<void(const Initializer&)> check;
};

TEST_F(InitializerTest, UnusableStoredValuesCountAsAbsentWithALogLine) {
    const std::int64_t now = clock.NowTicks();
    const std::vector<BadValueCase> cases = {
        {"flag that is not a bool", [](auto& s) { s.SetString(kFirstStart, "yes"); }, kFirstStart,
         [](auto& st) { EXPECT_TRUE(st.first_start); }},
        {"flag stored as a number", [](auto& s) { s.SetInt(kSecondStart, 1); }, kSecondStart,
         [](auto& st) { EXPECT_FALSE(st.second_start); }},
        {"energy stored as text",
         [](auto& s) {
             s.SetString(kEnergy, "40");
             // The bonus must not be added here: energy stored as text counts as absent and gives
             // 100, not 120.
             s.SetInt(kBonusEnergy, 20);
         },
         kEnergy, [](auto& st) { EXPECT_EQ(st.energy, 100); }},
        {"money stored as a float", [](auto& s) { s.SetFloat(kMoney, 5.5f); }, kMoney,
         [](auto& st) { EXPECT_EQ(st.money, 0); }},
        {"energy stamp with letters",
         [](auto& s) {
             s.SetInt(kEnergy, 10);
             s.SetString(kMiniteForEnergy, "12ab");
         },
         kMiniteForEnergy,
         [](auto& st) {
             EXPECT_EQ(st.energy, 10);
             EXPECT_EQ(st.MinuteForEnergy, 0);
         }},
        {"stamp too long for 64 bits", [](auto& s) { s.SetString(kMiniteForEnergy, "99999999999999999999"); },
         kMiniteForEnergy, [](auto& st) { EXPECT_EQ(st.MinuteForEnergy, 0); }},
        {"negative stamp", [](auto& s) { s.SetString(kMiniteForEnergy, "-5"); }, kMiniteForEnergy,
         [](auto& st) { EXPECT_EQ(st.MinuteForEnergy, 0); }},
        {"stamp stored as a number",
         [](auto& s) {
             s.SetInt(kMiniteForRullet, 5);
             s.SetInt(kRunTimer, 1);
             s.SetInt(kHoursTimer, 4);
         },
         kMiniteForRullet,
         [](auto& st) {
             // The running flag and the 4 hours are valid, yet an unusable stamp makes the
             // countdown load as zero and ended, the same as no stamp at all.
             EXPECT_EQ(st.MinuteForRullet, 0);
             EXPECT_EQ(st.RunTimer, 0);
             EXPECT_EQ(st.HoursTimer, 0);
         }},
        {"gift day stored as text", [](auto& s) { s.SetString(kDayForEverydayGifts, "3"); },
         kDayForEverydayGifts,
         [&](auto& st) {
             EXPECT_EQ(st.DayForEverydayGifts, 0);
             // The unusable text is replaced in the store by the number 0, so the next start reads
             // a proper day.
             EXPECT_EQ(store.GetInt(kDayForEverydayGifts, -1), 0);
         }},
        {"gift stamp that is blank",
         [](auto& s) {
             s.SetInt(kDayForEverydayGifts, 2);
             s.SetString(kMiniteForGifts, "");
         },
         kMiniteForGifts,
         [&](auto& st) {
             EXPECT_EQ(st.DayForEverydayGifts, 2);
             EXPECT_EQ(st.TakeGift, 0);
             EXPECT_EQ(store.GetString(kMiniteForGifts), std::to_string(now));
         }},
        {"trait stored as text", [](auto& s) { s.SetString("cat_eat4", "0.5"); }, "cat_eat4",
         [&](auto& st) {
             EXPECT_GE(st.CatEat[4], 0.0f);
             // The trait is drawn anew and saved as a float over the bad text.
             EXPECT_EQ(store.GetFloat("cat_eat4", -1), st.CatEat[4]);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a new store empties the same object, so the cases do not see each other's
        // values. The log is cleared for the same reason: a line from an earlier case could
        // otherwise satisfy the check below.
        store = RecordingStore();
        Log::ClearRecent();
        c.put(store);
        const Initializer& s = Restart();
        EXPECT_TRUE(s.Loaded());
        c.check(s);
        // The quotes are part of the search, so a line about "total_money" does not pass for one
        // about "money".
        EXPECT_TRUE(Log::LastContaining("\"" + std::string(c.key) + "\"")) << "no log line names " << c.key;
    }
}

TEST_F(InitializerTest, ASecondInitializerDestroysItselfAndWritesNothing) {
    Initializer& first = Boot();
    first.money = 77;  // a screen's change the second one must not reload over
    // These three changes would show up if the second instance loaded: the energy would be read as
    // 3 and refilled for an hour, and the missing trait would be drawn and written. Forget follows
    // them so that the test's own writes are not counted.
    store.SetInt(kEnergy, 3);
    StoreStamp(kMiniteForEnergy, clock.NowTicks() - Hours(1));
    store.DeleteKey(IndexedKey(kCatLove, 0));
    Forget();
    platform.sleepNever = false;

    GameObject& other = engine->CreateObject("Initializer");
    engine->AddBehaviour<Initializer>(other);
    // The second object is gone by the end of this frame: one root is left, and the lookup by
    // their shared name finds the first instance.
    engine->RunFrame(1.0f / 60);

    EXPECT_EQ(Initializer::Instance, &first);
    EXPECT_EQ(engine->Find("Initializer")->GetBehaviour<Initializer>(), &first);
    EXPECT_EQ(engine->roots().size(), 1u);
    EXPECT_EQ(store.writes, 0);
    EXPECT_FALSE(platform.sleepNever);
    EXPECT_EQ(first.money, 77);
    EXPECT_EQ(first.energy, 100);
}

// The balances as fields and as stored, in one comparable row.
struct Balances {
    int money, totalMoney, crystals, energy, totalEnergy;
    // Comparing all five members at once also catches an operation that changes a balance it
    // should leave alone.
    bool operator==(const Balances&) const = default;
};

Balances Held(const Initializer& s) {
    return {s.money, s.total_money, s.Brilliant, s.energy, s.total_energy};
}

// A missing key reads as -1, a value that no case expects of a written balance.
Balances Stored(const SettingsStore& st) {
    return {st.GetInt(kMoney, -1), st.GetInt(kTotalMoney, -1), st.GetInt(kBrilliant, -1),
            st.GetInt(kEnergy, -1), st.GetInt(kTotalEnergy, -1)};
}

// GoogleTest picks this up and prints named amounts when a row differs.
void PrintTo(const Balances& b, std::ostream* os) {
    *os << "{money " << b.money << ", total " << b.totalMoney << ", crystals " << b.crystals << ", energy "
        << b.energy << ", total energy " << b.totalEnergy << "}";
}

TEST_F(InitializerTest, EachBalanceOperationChangesItsBalanceItsTotalAndTheirKeysTogether) {
    // The written set must match exactly, so a key saved without need fails just like one left
    // unsaved. A refused operation has an empty set and an after row equal to the start.
    struct Case {
        const char* name;
        std::function<bool(Initializer&)> run;  // false: the operation refused
        bool done;
        Balances after;  // from money 100, total 500, crystals 5, energy 40, total energy 300
        std::set<std::string> written;
    };
    const std::vector<Case> cases = {
        {"earn coins",
         [](Initializer& s) {
             s.EarnMoney(30);
             return true;
         },
         true,
         {130, 530, 5, 40, 300},
         {"money", "total_money"}},
        {"spend coins",
         [](Initializer& s) { return s.SpendMoney(60); },
         true,
         {40, 500, 5, 40, 300},
         {"money"}},
        {"spend exactly all coins",
         [](Initializer& s) { return s.SpendMoney(100); },
         true,
         {0, 500, 5, 40, 300},
         {"money"}},
        {"short of coins",
         [](Initializer& s) { return s.SpendMoney(101); },
         false,
         {100, 500, 5, 40, 300},
         {}},
        {"spend coins and total",
         [](Initializer& s) { return s.SpendMoneyAndTotal(100); },
         true,
         {0, 400, 5, 40, 300},
         {"money", "total_money"}},
        {"short of coins, total kept",
         [](Initializer& s) { return s.SpendMoneyAndTotal(101); },
         false,
         {100, 500, 5, 40, 300},
         {}},
        {"earn crystals",
         [](Initializer& s) {
             s.EarnCrystals(2);
             return true;
         },
         true,
         {100, 500, 7, 40, 300},
         {"brilliant"}},
        {"spend all crystals",
         [](Initializer& s) { return s.SpendCrystals(5); },
         true,
         {100, 500, 0, 40, 300},
         {"brilliant"}},
        {"short of crystals",
         [](Initializer& s) { return s.SpendCrystals(6); },
         false,
         {100, 500, 5, 40, 300},
         {}},
        {"earn energy",
         [](Initializer& s) {
             s.EarnEnergy(25);
             return true;
         },
         true,
         {100, 500, 5, 65, 325},
         {"energy", "total_energy"}},
        {"earn energy up to a cap",
         [](Initializer& s) {
             // The cap cuts the balance but not the total: 40 and 25 make 65, held at 50, while
             // the total rises by the full 25 to 325.
             s.EarnEnergy(25, 50);
             return true;
         },
         true,
         {100, 500, 5, 50, 325},
         {"energy", "total_energy"}},
        {"use energy",
         [](Initializer& s) {
             // Using energy raises the total: the balance falls from 40 to 30 and the total goes
             // from 300 to 310.
             s.UseEnergy(10, false);
             return true;
         },
         true,
         {100, 500, 5, 30, 310},
         {"energy", "total_energy"}},
        {"use energy for free",
         [](Initializer& s) {
             // With true the balance stays at 40 but the total still rises by 10, and both keys
             // are saved.
             s.UseEnergy(10, true);
             return true;
         },
         true,
         {100, 500, 5, 40, 310},
         {"energy", "total_energy"}},
        {"buy energy",
         [](Initializer& s) { return s.BuyEnergy(100, 10); },
         true,
         {0, 500, 5, 50, 300},
         {"money", "energy"}},
        {"short of coins for energy",
         [](Initializer& s) { return s.BuyEnergy(101, 10); },
         false,
         {100, 500, 5, 40, 300},
         {}},
        {"save the balances",
         [](Initializer& s) {
             s.SaveBalances();
             return true;
         },
         true,
         {100, 500, 5, 40, 300},
         {"money", "total_money", "brilliant", "energy", "total_energy"}},
    };
    // One instance serves all the cases, so its five fields are set back before each of them.
    Initializer& s = Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.money = 100;
        s.total_money = 500;
        s.Brilliant = 5;
        s.energy = 40;
        s.total_energy = 300;
        // The keys are deleted so that one an operation did not write reads as absent. Forget
        // comes after this, which leaves only the operation's own writes in the record.
        for (auto key : {kMoney, kTotalMoney, kBrilliant, kEnergy, kTotalEnergy}) store.DeleteKey(key);
        Forget();

        EXPECT_EQ(c.run(s), c.done);
        EXPECT_EQ(Held(s), c.after);
        EXPECT_EQ(store.written, c.written);
        // A written key holds the new value; the others stay absent.
        auto expect = [&](const char* key, int value) { return c.written.contains(key) ? value : -1; };
        EXPECT_EQ(Stored(store),
                  (Balances{expect("money", c.after.money), expect("total_money", c.after.totalMoney),
                            expect("brilliant", c.after.crystals), expect("energy", c.after.energy),
                            expect("total_energy", c.after.totalEnergy)}));
    }
}

TEST_F(InitializerTest, BalancesAndTotalsStopAtTheLargestIntInsteadOfOverflowing) {
    Initializer& s = Boot();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Each value is so near the limit that the plain sum would overflow, which is undefined for a
    // signed int. Balance and total stop separately: 10 coins take money from 5 below the limit
    // and the total from 1 below it, and both end exactly on it.
    s.money = kMax - 5;
    s.total_money = kMax - 1;
    s.Brilliant = kMax;
    s.energy = kMax - 2;
    s.total_energy = kMax;
    s.EarnMoney(10);
    s.EarnCrystals(1);
    s.EarnEnergy(10);
    EXPECT_EQ(Held(s), (Balances{kMax, kMax, kMax, kMax, kMax}));
    // The three calls together write all five keys, so the stored row can be compared in full.
    EXPECT_EQ(Stored(store), Held(s));
}

TEST_F(InitializerTest, TheStateSurvivesASceneLoad) {
    // The new scene has no Initializer of its own, so the instance found after the load can only
    // be the one from before.
    dir.Write("scenes/next.json", R"({"objects": [{"name": "plain"}]})");
    Initializer& s = Boot();
    engine->LoadScene("next");
    engine->RunFrame(1.0f / 60);
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(engine->CurrentScene(), "next");
    EXPECT_EQ(Initializer::Instance, &s);
    EXPECT_NE(engine->Find("plain"), nullptr);
}

}  // namespace
}  // namespace purrlens::state_test
