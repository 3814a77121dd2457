/*
 * Keeps the player's balances, collection, tutorial flags and clocks in fields and mirrors them in
 * the settings store. Start loads everything once, in an order that matters because the energy
 * clock adds to balances read before it. The loaders turn the time since the saved stamps into
 * energy, a due daily gift and a shorter roulette countdown. Afterwards the earn and spend methods
 * change a field and store it in the same call, while SaveClocks writes the clocks only when they
 * have moved.
 */
#include "game/state/initializer.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/settings_store.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "game/state/clock_math.hpp"
#include "game/state/game_keys.hpp"

namespace purrlens {

using namespace GameKeys;
using ClockMath::ClampToInt;

namespace {

// Entry i comes from the prefix followed by i, counted from 0; an absent or unusable value loads
// as 0.
template <std::size_t N>
void LoadInts(const SettingsStore& store, std::string_view prefix, std::array<int, N>& into) {
    for (std::size_t i = 0; i < N; ++i) into[i] = ReadInt(store, IndexedKey(prefix, static_cast<int>(i)), 0);
}

// Adding in 64 bits and then clamping makes a balance stop at the int limit. A plain int sum past
// that limit would be undefined behaviour.
int Sum(int a, int b) {
    return ClampToInt(std::int64_t{a} + b);
}

}  // namespace

// Earned coins raise both the balance and the running total. SpendMoney lowers the balance alone,
// so the two drift apart as the player buys things.
void Initializer::EarnMoney(int coins) {
    money = Sum(money, coins);
    total_money = Sum(total_money, coins);
    store().SetInt(kMoney, money);
    store().SetInt(kTotalMoney, total_money);
}

// A price above the balance returns false with nothing changed or stored; a price equal to it is
// accepted and leaves 0. Callers must check the result before handing anything over.
bool Initializer::SpendMoney(int price) {
    if (money < price) return false;
    money -= price;
    store().SetInt(kMoney, money);
    return true;
}

// The total is touched only once the payment has gone through, so a refused purchase leaves both
// values as they were.
bool Initializer::SpendMoneyAndTotal(int price) {
    if (!SpendMoney(price)) return false;
    total_money = Sum(total_money, -price);
    store().SetInt(kTotalMoney, total_money);
    return true;
}

void Initializer::EarnCrystals(int crystals) {
    Brilliant = Sum(Brilliant, crystals);
    store().SetInt(kBrilliant, Brilliant);
}

bool Initializer::SpendCrystals(int price) {
    if (Brilliant < price) return false;
    Brilliant -= price;
    store().SetInt(kBrilliant, Brilliant);
    return true;
}

void Initializer::EarnEnergy(int amount, int cap) {
    // The cap limits only the energy held; the total below still grows by the full amount. With
    // energy 95, amount 10 and cap 100, energy becomes 100 and the total rises by 10.
    energy = std::min(Sum(energy, amount), cap);
    total_energy = Sum(total_energy, amount);
    store().SetInt(kEnergy, energy);
    store().SetInt(kTotalEnergy, total_energy);
}

// A free use leaves the energy alone but still counts in the total. The balance is not checked
// here, so the caller must make sure that there is enough energy.
void Initializer::UseEnergy(int amount, bool free) {
    if (!free) energy = Sum(energy, -amount);
    total_energy = Sum(total_energy, amount);
    store().SetInt(kEnergy, energy);
    store().SetInt(kTotalEnergy, total_energy);
}

// Unlike EarnEnergy, this applies no cap and leaves total_energy unchanged. The payment comes
// first, so a refused one adds no energy.
bool Initializer::BuyEnergy(int price, int amount) {
    if (!SpendMoney(price)) return false;
    energy = Sum(energy, amount);
    store().SetInt(kEnergy, energy);
    return true;
}

void Initializer::SaveBalances() {
    SettingsStore& s = store();
    s.SetInt(kMoney, money);
    s.SetInt(kTotalMoney, total_money);
    s.SetInt(kBrilliant, Brilliant);
    s.SetInt(kEnergy, energy);
    s.SetInt(kTotalEnergy, total_energy);
}

void Initializer::Awake() {
    Singleton::Awake();
    // A duplicate that is not the accepted instance stops here, and the same test in Start keeps
    // it from loading or storing anything.
    if (!IsInstance()) return;
    platform().SetSleepTimeoutNever();
}

void Initializer::Start() {
    // The _loaded flag keeps a second Start from reading the store over live values and crediting
    // the time away again.
    if (!IsInstance() || _loaded) return;
    LoadTutorial();
    LoadResources();
    ADV_block();
    LoadCats();
    LoadAchivments();
    LoadEmotion();
    // This must follow LoadResources and LoadAchivments, as it adds to energy, BonusEnergy and
    // total_energy and stores the sums. Run before them, it would overwrite the saved totals with
    // the minutes away alone.
    LoadTime_for_Energy();
    Load_everyday_gifts();
    Load_coins_for_buy();
    Load_timer_rullet();
    _loaded = true;
}

void Initializer::LoadTutorial() {
    const SettingsStore& s = store();
    first_start = ReadBool(s, kFirstStart, true);
    second_start = ReadBool(s, kSecondStart, false);
    first_start_gallery = ReadBool(s, kFirstStartGallery, true);
    first_start_achiv = ReadBool(s, kFirstStartAchiv, true);
    first_start_shop = ReadBool(s, kFirstStartShop, true);
    first_start_rullet = ReadBool(s, kFirstStartRullet, true);
    SoundON = ReadBool(s, kSoundOn, true);
}

void Initializer::LoadResources() {
    const SettingsStore& s = store();
    // The bonus is read before the energy because the energy sum below uses it.
    BonusEnergy = ReadInt(s, kBonusEnergy, 0);
    Brilliant = ReadInt(s, kBrilliant, 0);
    money = ReadInt(s, kMoney, 0);
    // The bonus is added to stored energy only: a first start begins at a flat 100. Energy never
    // loads below 0, whatever an earlier run stored.
    if (const auto stored = FindInt(s, kEnergy))
        energy = ClampToInt(std::max<std::int64_t>(0, std::int64_t{*stored} + BonusEnergy));
    else
        energy = kEnergyCap;
    cat_in_collection = ReadInt(s, kCatInCollection, 0);
}

void Initializer::ADV_block() {
    const SettingsStore& s = store();
    // The defaults are the full advert counts of the offers, and those of the second and third
    // match the 2 and 3 in Start_shop::Label. A new player therefore sees "0/2" and "0/3".
    CountAdv1 = ReadInt(s, kAdv1, 1);
    CountAdv2 = ReadInt(s, kAdv2, 2);
    CountAdv3 = ReadInt(s, kAdv3, 3);
    CountAdv4 = ReadInt(s, kAdv4, 1);
    CountAdv5 = ReadInt(s, kAdv5, 1);
    CountShop2 = ReadInt(s, kCountShop2, 0);
    CountShop3 = ReadInt(s, kCountShop3, 0);
}

void Initializer::LoadCats() {
    const SettingsStore& s = store();
    for (int i = 0; i < kBreedCount; ++i) {
        CatUnlocked[i] = ReadInt(s, IndexedKey(kCatUnlocked, i), 0);
        CatLevels[i] = ReadInt(s, IndexedKey(kCatLvls, i), 0);
        CatNewGallery[i] = ReadInt(s, IndexedKey(kCatNewGallery, i), 0);
    }
    LoadInts(s, kCatSilverUnlock, CatSilverUnlock);
    LoadInts(s, kCatGoldUnlock, CatGoldUnlock);
    LoadInts(s, kCatDiamondUnlock, CatDiamondUnlock);
    for (int i = 0; i < kRulletCatCount; ++i) {
        CatRulletUnlocked[i] = ReadInt(s, IndexedKey(kCatUnlockedRullet, i), 0);
        CatNewRulletGallery[i] = ReadInt(s, IndexedKey(kCatNewRulletGallery, i), 0);
    }
}

void Initializer::LoadAchivments() {
    const SettingsStore& s = store();
    total_energy = ReadInt(s, kTotalEnergy, 0);
    total_money = ReadInt(s, kTotalMoney, 0);
    scan_count = ReadInt(s, kScanCount, 0);
    cat_silver = ReadInt(s, kCatSilver, 0);
    cat_gold = ReadInt(s, kCatGold, 0);
    cat_platinum = ReadInt(s, kCatPlatinum, 0);
}

void Initializer::LoadEmotion() {
    SettingsStore& s = store();
    // Each trait is drawn once per installation and kept from then on.
    const std::pair<std::string_view, std::array<float, kBreedCount>*> traits[] = {
        {kCatSleeper, &CatSleeper}, {kCatAnger, &CatAnger}, {kCatEat, &CatEat}, {kCatLove, &CatLove}};
    for (const auto& [prefix, values] : traits)
        for (int i = 0; i < kBreedCount; ++i) {
            const std::string key = IndexedKey(prefix, i);
            // An unusable stored value counts as absent, so that trait is drawn again and the new
            // value replaces it.
            if (const auto stored = FindFloat(s, key)) {
                (*values)[i] = *stored;
            } else {
                (*values)[i] = engine().random().Value();
                s.SetFloat(key, (*values)[i]);
            }
        }
}

void Initializer::LoadTime_for_Energy() {
    SettingsStore& s = store();
    const auto stamp = FindStamp(s, kMiniteForEnergy);
    // Without a usable stamp the time away is unknown, so no energy is credited and the balances
    // stay as loaded.
    if (!stamp) {
        MinuteForEnergy = 0;
        return;
    }
    // After loading, this field holds elapsed ticks, whereas SaveClocks writes it as a stamp. It
    // must hold a time stamp again before _clocksMoved is set.
    MinuteForEnergy = ClockMath::ElapsedTicks(wallClock().NowTicks(), *stamp);
    // A clock set back gives no energy and takes none away.
    const std::int64_t minutes = std::max<std::int64_t>(0, ClockMath::WholeMinutes(MinuteForEnergy));
    // Each whole minute away gives one energy. With 90 energy, no bonus and 30 minutes away, the
    // sum of 120 is cut to the cap of 100 below, while total_energy still rises by 30.
    energy = ClampToInt(std::max<std::int64_t>(0, std::int64_t{energy} + minutes));
    total_energy = ClampToInt(total_energy + minutes);
    const std::int64_t cap = std::int64_t{kEnergyCap} + BonusEnergy;
    if (energy >= cap) energy = ClampToInt(cap);
    s.SetInt(kEnergy, energy);
    s.SetInt(kBonusEnergy, BonusEnergy);
    s.SetInt(kTotalEnergy, total_energy);
}

void Initializer::Load_everyday_gifts() {
    SettingsStore& s = store();
    const std::int64_t now = wallClock().NowTicks();
    const auto day = FindInt(s, kDayForEverydayGifts);
    // No stored day means that the gift cycle has never begun, so nothing is due yet.
    if (!day) {
        MinuteForGifts = 0;
        DayForEverydayGifts = 0;
        // Day 0 with a stamp starts the cycle, so the next day's start makes day 1 due.
        s.SetInt(kDayForEverydayGifts, 0);
        WriteStamp(s, kMiniteForGifts, now);
        return;
    }
    DayForEverydayGifts = *day;
    // A gift that fell due on an earlier start and was not taken is still due.
    TakeGift = ReadInt(s, kTakeGift, 0) == 1 ? 1 : 0;
    const auto stamp = FindStamp(s, kMiniteForGifts);
    if (!stamp) {
        // FindStamp has already logged a stamp that is present but unusable; only a missing one
        // still needs a line. In both cases the count restarts from now and the day is kept.
        if (!s.HasKey(kMiniteForGifts))
            Log::Warning("Daily gift: \"" + std::string(kMiniteForGifts) + "\" is absent; the day is kept");
        MinuteForGifts = 0;
        WriteStamp(s, kMiniteForGifts, now);
        return;
    }
    MinuteForGifts = ClockMath::ElapsedTicks(now, *stamp);
    // Part days are dropped: 23 hours give 0, 47 hours give 1 and 48 hours give 2.
    const std::int64_t days = ClockMath::WholeDays(MinuteForGifts);
    if (days == 1) {
        TakeGift = 1;
        // One whole day away moves the cycle on by one, so day 3 becomes day 4; a stored day above
        // 7 goes back to 1.
        DayForEverydayGifts = DayForEverydayGifts <= 7 ? DayForEverydayGifts + 1 : 1;
    } else if (days >= 2) {
        // Two or more whole days break the run, and the cycle begins again at day 1 with a gift
        // due.
        TakeGift = 1;
        DayForEverydayGifts = 1;
    } else {
        // Less than a day, or a clock set back, changes nothing: the stored day and a gift still
        // waiting stay as loaded above.
        return;
    }
    s.SetInt(kDayForEverydayGifts, DayForEverydayGifts);
    s.SetInt(kTakeGift, TakeGift);
}

void Initializer::Load_timer_rullet() {
    const auto stamp = FindStamp(store(), kMiniteForRullet);
    if (!stamp) {
        MinuteForRullet = 0;
        return;
    }
    RebaseRulletCountdown(ClockMath::ElapsedTicks(wallClock().NowTicks(), *stamp));
}

// The 64-bit parameters keep hours * 3600 from overflowing for any int read from the store. 1
// hour, 2 minutes and 3 seconds give 3723; a negative sum counts as 0.
std::int64_t Initializer::CountdownSeconds(std::int64_t hours, std::int64_t minutes, std::int64_t seconds) {
    return std::max<std::int64_t>(0, hours * 3600 + minutes * 60 + seconds);
}

// Reverses CountdownSeconds: 3723 becomes 1, 2 and 3. The input must not be negative, or the
// remainders would be negative too. Hours are not wrapped at 24.
void Initializer::SetCountdown(std::int64_t secondsLeft, int& hours, int& minutes, int& seconds) {
    hours = ClampToInt(secondsLeft / 3600);
    minutes = static_cast<int>(secondsLeft / 60 % 60);
    seconds = static_cast<int>(secondsLeft % 60);
}

void Initializer::RebaseRulletCountdown(std::int64_t elapsedTicks) {
    SettingsStore& s = store();
    MinuteForRullet = elapsedTicks;
    RunTimer = ReadInt(s, kRunTimer, 0);
    // The whole time away comes off what is left; a clock set back gives no time back.
    const std::int64_t away = std::max<std::int64_t>(0, elapsedTicks / kTicksPerSecond);
    // Working in total seconds lets the time away borrow across minutes and hours: 1:00:05 is 3605
    // seconds, and 10 seconds away leave 3595, shown as 0:59:55.
    std::int64_t left = CountdownSeconds(ReadInt(s, kHoursTimer, 0), ReadInt(s, kMinutesTimer, 0),
                                         ReadInt(s, kSecondsTimer, 0));
    left = std::max<std::int64_t>(0, left - away);
    SetCountdown(left, HoursTimer, MinutesTimer, SecondsTimer);
    // Only a running countdown is ended here; a stopped one may also have nothing left and needs
    // no write.
    if (RunTimer == 1 && left == 0) {
        // The countdown ran out while away: the spin is free again.
        RunTimer = 0;
        s.SetInt(kRunTimer, 0);
    }
}

void Initializer::SaveClocks() {
    // Without movement since the last save nothing is written, so repeated calls cost no store
    // writes. It also keeps the elapsed spans left by loading from being stored as stamps.
    if (!_clocksMoved) return;
    _clocksMoved = false;
    SettingsStore& s = store();
    WriteStamp(s, kMiniteForEnergy, MinuteForEnergy);
    WriteStamp(s, kMiniteForRullet, MinuteForRullet);
    WriteStamp(s, kMiniteForGifts, MinuteForGifts);
    // The countdown is written only when it has moved. The next start subtracts the time since the
    // roulette stamp from these values, so they must belong to the same moment as that stamp.
    if (_countdownMoved) {
        // The shown values are the next re-base's references: written with the stamp they go with.
        _countdownMoved = false;
        s.SetInt(kRunTimer, RunTimer);
        s.SetInt(kHoursTimer, HoursLeft);
        s.SetInt(kMinutesTimer, MinutesLeft);
        s.SetInt(kSecondsTimer, SecondsLeft);
    }
    // Records the clock value of this save, taken from the energy stamp just written.
    _clocksSavedAt = MinuteForEnergy;
}

void Initializer::Load_coins_for_buy() {
    // The price is 100 coins until another value has been stored.
    CoinsForBuyCat = ReadInt(store(), kCoinsForBuyCat, 100);
}

}  // namespace purrlens
