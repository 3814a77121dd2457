#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/singleton.hpp"

namespace purrlens {

// The game state: one instance for the whole run, loaded from the settings store on its first
// frame. Screens read the fields directly. Balances (coins, crystals, energy) change only through
// the operations below, which keep a balance, its running total and their keys together; other
// fields are assigned by the screens, which write each changed value under its key (GameKeys) at
// once. Nothing here saves on exit.
class Initializer final : public Singleton<Initializer> {
public:
    static constexpr int kBreedCount = 48;
    static constexpr int kRulletCatCount = 18;
    // Energy refills up to this, plus BonusEnergy at start-up.
    static constexpr int kEnergyCap = 100;

    bool SoundON = true;
    bool StartON = false;
    bool face_unlock = true;
    bool anim_on_catface = false;
    bool first_start = false;
    bool second_start = false;
    bool first_start_gallery = false;
    bool first_start_achiv = false;
    bool first_start_shop = false;
    bool first_start_rullet = false;
    std::string Page = "first";
    std::string mode_ADV;  // empty: no reward pending
    int Brilliant = 0;
    int money = 0;
    int cat_in_collection = 0;
    int scan_count = 0;
    int total_money = 0;
    int cat_in_rullet = 0;
    int total_energy = 0;
    int cat_silver = 0;
    int cat_gold = 0;
    int cat_platinum = 0;
    int energy = 100;
    int FonScore = 0;
    int CountAdv1 = 1;
    int CountAdv2 = 2;
    int CountAdv3 = 3;
    int CountAdv4 = 1;
    int CountAdv5 = 1;
    std::int64_t MinuteForEnergy = 0;
    std::int64_t MinuteForRullet = 0;
    std::int64_t MinuteForGifts = 0;
    int BonusEnergy = 0;
    int DayForEverydayGifts = 0;
    int TakeGift = 0;
    int SoundEnd = 0;
    int CountShop2 = 0;
    int CountShop3 = 0;
    int RunTimer = 0;
    int HoursTimer = 0;
    int MinutesTimer = 0;
    int SecondsTimer = 0;
    int MinutesLeft = 0;
    int SecondsLeft = 0;
    int HoursLeft = 0;
    std::array<int, kBreedCount> CatNewGallery{};
    std::array<int, kRulletCatCount> CatNewRulletGallery{};
    std::array<int, kRulletCatCount> CatRulletUnlocked{};
    std::array<int, kBreedCount> CatUnlocked{};
    std::array<int, kBreedCount> CatLevels{};
    std::array<int, kBreedCount> CatSilverUnlock{};
    std::array<int, kBreedCount> CatGoldUnlock{};
    std::array<int, kBreedCount> CatDiamondUnlock{};
    std::array<float, kBreedCount> CatSleeper{};
    std::array<float, kBreedCount> CatAnger{};
    std::array<float, kBreedCount> CatEat{};
    std::array<float, kBreedCount> CatLove{};
    int CoinsForBuyCat = 0;
    int NominalX2 = 0;

    // Registration: the first instance stays across scene loads and keeps the display awake;
    // a later one destroys its object and loads nothing.
    void Awake() override;
    // Loads every persisted value, in an order that matters: the offline refill builds on the
    // energy and bonus that LoadResources loaded.
    void Start() override;
    bool Loaded() const { return _loaded; }

    // Balances. Each operation writes the keys it changes at once; sums stay within int.
    // Coins earned also count in total_money, which the achievements measure.
    void EarnMoney(int coins);
    // With at least `price` coins, pays it and returns true; short of it changes nothing.
    // A cat's or energy's price leaves total_money as it is ...
    bool SpendMoney(int price);
    // ... a re-spin's price comes off total_money too.
    bool SpendMoneyAndTotal(int price);
    void EarnCrystals(int crystals);
    // With at least `price` crystals, pays them and returns true; short of them changes nothing.
    bool SpendCrystals(int price);
    // Energy earned counts in total_energy; energy ends at most at `cap`.
    void EarnEnergy(int amount, int cap = std::numeric_limits<int>::max());
    // Energy a scan uses counts in total_energy even when the scan is free (the tutorial's).
    void UseEnergy(int amount, bool free);
    // Energy bought with coins: at least `price` coins pay for `amount` energy, neither counting
    // in a total; short of the price nothing changes and this returns false.
    bool BuyEnergy(int price, int amount);
    // Writes every balance and total as they stand, for a screen that hands them on as a whole
    // (a payout, a reward, leaving a screen).
    void SaveBalances();

    void LoadTutorial();
    void LoadResources();
    void ADV_block();
    void LoadCats();
    void LoadAchivments();
    void LoadEmotion();
    void LoadTime_for_Energy();
    void Load_everyday_gifts();
    void Load_timer_rullet();
    void Load_coins_for_buy();

    // Re-bases the roulette countdown on the stored shown values, less the time away; a countdown
    // that ran out meanwhile ends.
    void RebaseRulletCountdown(std::int64_t elapsedTicks);
    // The countdown's hours, minutes and seconds as seconds left (never below 0), and back.
    static std::int64_t CountdownSeconds(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);
    static void SetCountdown(std::int64_t secondsLeft, int& hours, int& minutes, int& seconds);

    // The status strip moves the clock stamps (and a running countdown's shown values) every
    // frame, but they reach the store only now and then: with any other change of the store, at
    // least every kClockSaveSeconds, and when the game pauses, hides, loses focus or quits. A
    // crash misjudges the time away by at most that; an idle game writes twice a minute.
    static constexpr std::int64_t kClockSaveSeconds = 30;
    // A strip set the clock fields to `now` this frame, and ran the countdown when `countdown`.
    void ClocksMoved(bool countdown) {
        _clocksMoved = true;
        _countdownMoved = _countdownMoved || countdown;
    }
    // Writes the clock fields as a strip last set them, when they moved since the last write.
    void SaveClocks();
    // The wall-clock ticks the clocks were last written at (0: not yet in this run).
    std::int64_t ClocksSavedAt() const { return _clocksSavedAt; }

private:
    bool _loaded = false;
    bool _clocksMoved = false;
    bool _countdownMoved = false;
    std::int64_t _clocksSavedAt = 0;
};

}  // namespace purrlens
