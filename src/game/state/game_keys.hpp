#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace purrlens {

class SettingsStore;

// Every settings-store key of the game and the helpers that read and write them, so no screen
// spells a key twice. Reads are validated: a value of the wrong type or text that does not parse
// counts as absent, with one log line naming the key.
namespace GameKeys {

// Tutorials (bool text).
inline constexpr std::string_view kFirstStart = "first_start";
inline constexpr std::string_view kSecondStart = "second_start";
inline constexpr std::string_view kFirstStartGallery = "first_start_gallery";
inline constexpr std::string_view kFirstStartAchiv = "first_start_achiv";
inline constexpr std::string_view kFirstStartShop = "first_start_shop";
inline constexpr std::string_view kFirstStartRullet = "first_start_rullet";

// The music switch of the main menu (bool text), kept across starts.
inline constexpr std::string_view kSoundOn = "sound_on";

// Resources and counters (int).
inline constexpr std::string_view kMoney = "money";
inline constexpr std::string_view kTotalMoney = "total_money";
inline constexpr std::string_view kBrilliant = "brilliant";
inline constexpr std::string_view kEnergy = "energy";
inline constexpr std::string_view kBonusEnergy = "bonus_energy";
inline constexpr std::string_view kTotalEnergy = "total_energy";
inline constexpr std::string_view kScanCount = "scan_count";
inline constexpr std::string_view kCatInCollection = "cat_in_collection";
inline constexpr std::string_view kCatSilver = "cat_silver";
inline constexpr std::string_view kCatGold = "cat_gold";
inline constexpr std::string_view kCatPlatinum = "cat_platinum";
inline constexpr std::string_view kAdv1 = "ADV_1";
inline constexpr std::string_view kAdv2 = "ADV_2";
inline constexpr std::string_view kAdv3 = "ADV_3";
inline constexpr std::string_view kAdv4 = "ADV_4";
inline constexpr std::string_view kAdv5 = "ADV_5";
inline constexpr std::string_view kCountShop2 = "count_shop_2";
inline constexpr std::string_view kCountShop3 = "count_shop_3";
inline constexpr std::string_view kCoinsForBuyCat = "coins_for_buy_cat";

// Clocks: stamps are decimal tick text, the rest int.
inline constexpr std::string_view kMiniteForEnergy = "minite_for_energy";
inline constexpr std::string_view kMiniteForRullet = "minite_for_rullet";
inline constexpr std::string_view kMiniteForGifts = "minite_for_gifts";
inline constexpr std::string_view kDayForEverydayGifts = "Day_for_everyday_gifts";
inline constexpr std::string_view kTakeGift = "take_gift";
inline constexpr std::string_view kRunTimer = "run_timer";
inline constexpr std::string_view kHoursTimer = "hoursTimer";
inline constexpr std::string_view kMinutesTimer = "minutesTimer";
inline constexpr std::string_view kSecondsTimer = "secondsTimer";
// What Initializer::SaveClocks writes by itself while the game idles: the store may keep commits
// of these alone out of its database's log.
inline constexpr std::string_view kClockKeys[] = {kMiniteForEnergy, kMiniteForRullet, kMiniteForGifts,
                                                  kRunTimer,        kHoursTimer,      kMinutesTimer,
                                                  kSecondsTimer};

// Not mirrored by a field.
inline constexpr std::string_view kRateOn = "rate_on";
inline constexpr std::string_view kFaseGiftPrefix = "fase_gift_";  // + 1..10
inline constexpr std::string_view kPrivacyAccepted = "PrivacyPolicyApplyWindow.Appear";

// Per-index prefixes: breeds 0..47, roulette cats 0..17.
inline constexpr std::string_view kCatUnlocked = "cat_unlocked";
inline constexpr std::string_view kCatLvls = "cat_lvls";
inline constexpr std::string_view kCatNewGallery = "cat_new_gallery";
inline constexpr std::string_view kCatSilverUnlock = "cat_silver_unlock";
inline constexpr std::string_view kCatGoldUnlock = "cat_gold_unlock";
inline constexpr std::string_view kCatDiamondUnlock = "cat_diamond_unlock";
inline constexpr std::string_view kCatUnlockedRullet = "cat_unlocked_rullet";
inline constexpr std::string_view kCatNewRulletGallery = "cat_newrullet_gallery";
inline constexpr std::string_view kCatSleeper = "cat_sleeper";
inline constexpr std::string_view kCatAnger = "cat_anger";
inline constexpr std::string_view kCatEat = "cat_eat";
inline constexpr std::string_view kCatLove = "cat_love";

// The prefix followed directly by the index in decimal: ("cat_unlocked", 5) -> "cat_unlocked5".
std::string IndexedKey(std::string_view prefix, int index);

// "True"/"False" read case-insensitively (surrounding spaces ignored); nullopt for anything else.
std::optional<bool> ParseBool(std::string_view text);
std::string_view BoolText(bool value);

// Typed reads: nullopt when the key is absent or its value is unusable (logged).
std::optional<int> FindInt(const SettingsStore& store, std::string_view key);
std::optional<float> FindFloat(const SettingsStore& store, std::string_view key);
std::optional<std::string> FindString(const SettingsStore& store, std::string_view key);
std::optional<bool> FindBool(const SettingsStore& store, std::string_view key);
// A stamp must be decimal tick text within the calendar's range (year 1 to 9999).
std::optional<std::int64_t> FindStamp(const SettingsStore& store, std::string_view key);

int ReadInt(const SettingsStore& store, std::string_view key, int defaultValue);
bool ReadBool(const SettingsStore& store, std::string_view key, bool defaultValue);

void WriteBool(SettingsStore& store, std::string_view key, bool value);
void WriteStamp(SettingsStore& store, std::string_view key, std::int64_t ticks);

// The last tick of 9999-12-31, the latest stamp the calendar can hold.
inline constexpr std::int64_t kMaxStampTicks = 3'155'378'975'999'999'999;

}  // namespace GameKeys
}  // namespace purrlens
