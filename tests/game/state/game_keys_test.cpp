/*
 * Checks the helpers that turn settings into typed values: building indexed key names, and reading
 * and writing flags, numbers, texts and time stamps. The Find functions answer with an empty
 * optional when a value cannot be used, while the Read functions fall back to a default given by
 * the caller. The tests use an in-memory store and put in values of the wrong type or form to see
 * which of them count as absent.
 */
#include "game/state/game_keys.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::GameKeys {
namespace {

TEST(GameKeysTest, IndexedKeysAppendTheIndexWithoutSeparatorOrLeadingZeros) {
    EXPECT_EQ(IndexedKey(kCatUnlocked, 5), "cat_unlocked5");
    EXPECT_EQ(IndexedKey(kCatUnlockedRullet, 17), "cat_unlocked_rullet17");
    EXPECT_EQ(IndexedKey(kCatLvls, 0), "cat_lvls0");
    EXPECT_EQ(IndexedKey(kCatSleeper, 47), "cat_sleeper47");
    // The underscore before the 10 belongs to the prefix; the function itself adds none.
    EXPECT_EQ(IndexedKey(kFaseGiftPrefix, 10), "fase_gift_10");
}

TEST(GameKeysTest, BoolTextReadsCaseInsensitively) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // Spaces around the word are ignored but a space inside it is not. Numbers and other words
    // give no value rather than false, so a caller can tell a bad text from a stored False.
    for (const auto& c : std::vector<Case>{{"True", true},
                                           {"False", false},
                                           {"true", true},
                                           {"FALSE", false},
                                           {" True ", true},
                                           {"", std::nullopt},
                                           {"1", std::nullopt},
                                           {"yes", std::nullopt},
                                           {"Truee", std::nullopt},
                                           {"T rue", std::nullopt}})
        EXPECT_EQ(ParseBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GameKeysTest, WrittenBoolsAreTheCapitalisedTextsAndReadBack) {
    MemorySettingsStore store;
    WriteBool(store, kFirstStart, true);
    WriteBool(store, kSecondStart, false);
    EXPECT_EQ(store.GetString(kFirstStart), "True");
    EXPECT_EQ(store.GetString(kSecondStart), "False");
    // Each default is the opposite of the stored value, so a read that wrongly fell back to it
    // would fail.
    EXPECT_TRUE(ReadBool(store, kFirstStart, false));
    EXPECT_FALSE(ReadBool(store, kSecondStart, true));
    EXPECT_TRUE(ReadBool(store, kFirstStartShop, true));  // absent: the default
}

TEST(GameKeysTest, AValueOfTheWrongTypeIsAbsentAndLogged) {
    MemorySettingsStore store;
    store.SetString(kMoney, "12");
    store.SetInt(kEnergy, 0);
    // The type is right here, but a value that is not a number still counts as absent.
    store.SetFloat(kCatLove, std::numeric_limits<float>::quiet_NaN());
    store.SetInt(kMiniteForGifts, 5);
    Log::ClearRecent();

    EXPECT_EQ(FindInt(store, kMoney), std::nullopt);
    EXPECT_TRUE(Log::LastContaining("\"money\""));
    EXPECT_EQ(FindInt(store, kEnergy), 0);  // a stored zero is there, not absent
    EXPECT_EQ(ReadInt(store, kMoney, 9), 9);
    EXPECT_EQ(FindFloat(store, kCatLove), std::nullopt);
    EXPECT_EQ(FindString(store, kMiniteForGifts), std::nullopt);
    // The failed integer reads left the stored text as it was.
    EXPECT_EQ(FindString(store, kMoney), "12");
    EXPECT_EQ(FindInt(store, kBrilliant), std::nullopt);
}

TEST(GameKeysTest, StampsMustBeDecimalTicksWithinTheCalendar) {
    MemorySettingsStore store;
    // Adding a millisecond's ticks less one to the last millisecond of the year 9999 gives the
    // very last tick a stamp may hold.
    const std::int64_t latest = *ToTicks(DateTime{9999, 12, 31, 23, 59, 59, 999}) + kTicksPerMillisecond - 1;
    EXPECT_EQ(latest, kMaxStampTicks);
    struct Case {
        std::string text;
        std::optional<std::int64_t> expected;
    };
    // A stamp is digits only: no sign, space, separator or hex prefix. One tick past the maximum
    // still fits in 64 bits but is refused by the range, while the twenty nines do not fit at all.
    for (const auto& c : std::vector<Case>{{"638456796300000000", 638456796300000000},
                                           {"0", 0},
                                           {std::to_string(kMaxStampTicks), kMaxStampTicks},
                                           {std::to_string(kMaxStampTicks + 1), std::nullopt},
                                           {"-1", std::nullopt},
                                           {"+5", std::nullopt},
                                           {"12 ", std::nullopt},
                                           {"1,000", std::nullopt},
                                           {"0x10", std::nullopt},
                                           {"", std::nullopt},
                                           {"99999999999999999999", std::nullopt}}) {
        store.SetString(kMiniteForEnergy, c.text);
        EXPECT_EQ(FindStamp(store, kMiniteForEnergy), c.expected) << '"' << c.text << '"';
    }
    WriteStamp(store, kMiniteForRullet, 638456796300000000);
    EXPECT_EQ(store.GetString(kMiniteForRullet), "638456796300000000");
}

}  // namespace
}  // namespace purrlens::GameKeys
