/*
 * Runs the cat roulette from spin to prize. Spin picks the winning field before anything moves,
 * Update then lowers the strip a step per frame, and Payout credits and stores the prize and
 * starts the countdown. Foo follows after a delay, clears the prize effect and, for prizes other
 * than energy, offers to double it. While RunTimer is not 0 a spin only brings up the re-spin
 * offer, which can be met with coins or a video. Taps are told apart by the object's name.
 */
#include "game/screens/button_rullet.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

namespace {
constexpr double kActionDelay = 0.5;
// Counted from the payout; it leaves the prize effect on screen before Foo removes it and opens
// the offer.
constexpr double kOfferDelay = 4;
constexpr double kNoticeSeconds = 1.5;
// The countdown a payout starts: 11:59:60.
constexpr int kHours = 11, kMinutes = 59, kSeconds = 60;
// Prizes of fewer than this many are crystals in the double-it offer, more are coins.
constexpr int kCoinNominal = 50;
constexpr const char* kCrystalPicture = "ui/crystal";

std::string Num(int n) {
    return std::to_string(n);
}

// Every field two digits wide (11:58:09), from the shown values taken
// together, so a stored seconds value of 60 still reads as a clock.
std::string CountdownText(const Initializer& s) {
    int hours = 0, minutes = 0, seconds = 0;
    Initializer::SetCountdown(Initializer::CountdownSeconds(s.HoursLeft, s.MinutesLeft, s.SecondsLeft), hours,
                              minutes, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

// The countdown and its caption come and go together.
void ShowTimer(const Engine& engine, bool shown) {
    ShowText(engine, "Timer", shown);
    ShowText(engine, "Timer_caption", shown);
}
}  // namespace

// A row holds the strip position to stop at, the distance moved per Update, the kind of prize and
// its amount; for a cat the amount is its index, 0 to 17. Row numbers matter, since Substitute
// names them outright: inserting or moving a row means renumbering its cases. The strip's position
// falls during a spin, so a higher stop is reached sooner.
const std::array<button_rullet::Outcome, button_rullet::kOutcomes>& button_rullet::Outcomes() {
    using P = Prize;
    static const std::array<Outcome, kOutcomes> table = {{
        {190, 65, P::Coins, 1000}, {660, 55, P::Cat, 0},       {1120, 53, P::Cat, 1},
        {1585, 51, P::Cat, 2},     {2030, 49, P::Coins, 500},  {2515, 47, P::Cat, 3},
        {3005, 44, P::Cat, 4},     {3445, 43, P::Cat, 5},      {3880, 43, P::Crystal, 1},
        {4370, 43, P::Cat, 6},     {4790, 41, P::Energy, 100}, {5255, 38, P::Cat, 7},
        {5730, 37, P::Cat, 8},     {6215, 36, P::Coins, 100},  {6700, 35, P::Cat, 9},
        {7185, 34, P::Cat, 10},    {7690, 33, P::Cat, 11},     {8220, 32, P::Energy, 50},
        {8680, 31, P::Cat, 12},    {9175, 30, P::Cat, 13},     {9720, 39, P::Energy, 50},
        {10175, 27, P::Cat, 14},   {10680, 25, P::Cat, 15},    {11170, 24, P::Cat, 16},
        {11680, 23, P::Cat, 17},
    }};
    return table;
}

// Swaps a cat the player already owns for a field with another prize, so a spin does not land on a
// cat that pays nothing. Drawing row 12, cat 8, when it is owned gives row 0: the strip stops at
// 190 and pays 1000 coins.
int button_rullet::Substitute(int drawn, const Initializer& s) {
    const Outcome& o = Outcomes()[static_cast<std::size_t>(drawn)];
    if (o.prize != Prize::Cat || s.CatRulletUnlocked[static_cast<std::size_t>(o.amount)] == 0) return drawn;
    switch (drawn) {
        case 1:
        case 2:
        case 12:
        case 19:
            return 0;  // 1000 coins
        case 7:
        case 9:
        case 16:
            return 4;  // 500 coins
        case 3:
        case 11:
        case 21:
            return 13;  // 100 coins
        case 14:
        case 22:
            return 8;  // 1 crystal
        case 5:
        case 18:
            return 10;  // 100 energy
        case 6:
        case 23:
            return 17;  // 50 energy
        // A cat row added to the table also ends up here unless it gets a case of its own.
        default:
            return 20;  // 15, 24: 50 energy
    }
}

void button_rullet::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
    x2_window = fields.String("x2_window", x2_window);
    money = fields.String("money", money);
    crystal = fields.String("crystal", crystal);
}

void button_rullet::Start() {
    // Looked up once because Update uses them every frame; each may be null and is tested where it
    // is used.
    _timer = FindObject(engine(), "Timer");
    _moneyText = FindObject(engine(), "Text_money");
    _crystalText = FindObject(engine(), "Text_crystal");
    _strip = FindObject(engine(), "rullet_line");
    rullet_again = engine().FindGameObjectsWithTag("rullet_again");
    rullet_again_text = engine().FindGameObjectsWithTag("rullet_again_text");
    Initializer* s = GameState("button_rullet");
    if (!s) return;
    ShowTimer(engine(), s->RunTimer == 1);
    if (s->first_start_rullet) {
        ShowImage(engine(), "Tutorial_rullet", true);
        ShowText(engine(), "Text_tutorial_rullet", true);
    }
    // The gallery reads this: opened from here it starts on the roulette collection, and its back
    // button returns here.
    s->Page = "rullet";
}

// Uses the state without a null test, so call it only after Instance has been checked, as Update
// does before it calls this or Payout.
void button_rullet::WriteBalances() {
    const Initializer& s = *Initializer::Instance;
    if (_moneyText && _moneyText->text) _moneyText->text->text = Num(s.money);
    if (_crystalText && _crystalText->text) _crystalText->text->text = Num(s.Brilliant);
}

void button_rullet::Update() {
    Initializer* s = Initializer::Instance;
    if (!s) return;
    if (_timer && _timer->text) _timer->text->text = CountdownText(*s);
    WriteBalances();
    if (!rullet_play) return;
    // The strip is drawn before the position drops, so the last step may overshoot. With stop 190
    // and step 65, a position of 200 is drawn, then falls to 135; the next frame goes to Payout,
    // which puts it back to 190.
    if (Y_rullet > static_cast<float>(win_line)) {
        MoveStrip();
        Y_rullet -= static_cast<float>(step);
    } else {
        // Also when the strip already stands exactly at the stop (a re-spin to the same field),
        // so every spin ends.
        Payout();
    }
}

void button_rullet::MoveStrip() {
    if (_strip) _strip->rect.position = {kStripX, Y_rullet};
}

GameObject* button_rullet::Canvas() const {
    return FindObject(engine(), "Canvas");
}

void button_rullet::Spin() {
    Initializer* s = GameState("button_rullet");
    // A tap during a running spin is ignored; otherwise it could change rnd and the stop while the
    // strip is moving.
    if (!s || rullet_play) return;
    if (s->RunTimer != 0) {
        ShowRespinOffer(true);
        return;
    }
    rullet_play = true;
    // Hidden until Foo shows it again after the payout.
    ShowImage(engine(), "Go_Role", false);
    // The prize is settled here and the movement only displays it. The result indexes the table,
    // so it must stay below kOutcomes.
    rnd = Substitute(engine().random().Range(0, kOutcomes), *s);
    const Outcome& o = Outcomes()[static_cast<std::size_t>(rnd)];
    win_line = o.stop;
    step = o.step;
}

// Runs once per spin, from Update, and ends the spin by clearing rullet_play; left set, it would
// pay again on the next frame.
void button_rullet::Payout() {
    Initializer& s = *Initializer::Instance;
    const Engine& e = engine();
    SettingsStore& st = store();
    Invoke([this] { Foo(); }, kOfferDelay, "Foo");
    const Outcome& o = Outcomes()[static_cast<std::size_t>(rnd)];
    switch (o.prize) {
        case Prize::Coins:
            s.EarnMoney(o.amount);
            s.mode_ADV = "x2money";
            // Kept for Foo, which names this amount in the offer and judges from its size whether
            // it was coins or crystals.
            s.NominalX2 = o.amount;
            SetText(e, "Text_winner", Localizator::GetTextValue("cat_ruller_money"));
            if (o.amount >= 500) engine().Instantiate(money, Canvas());
            break;
        case Prize::Crystal:
            s.EarnCrystals(o.amount);
            s.mode_ADV = "x2crystal";
            s.NominalX2 = o.amount;
            SetText(e, "Text_winner", Localizator::GetTextValue("cat_ruller_crystal"));
            engine().Instantiate(crystal, Canvas());
            break;
        case Prize::Energy:
            // Raised before the call below, so the value passed to EarnEnergy already includes
            // this prize: a win of 50 on a bonus of 100 passes 150 plus kEnergyCap.
            s.BonusEnergy += o.amount;
            s.EarnEnergy(o.amount, s.BonusEnergy + Initializer::kEnergyCap);
            SetText(e, "Text_winner", Localizator::GetTextValue("cat_ruller_energy"));
            break;
        case Prize::Cat: {
            const auto k = static_cast<std::size_t>(o.amount);
            // A new cat also brings one crystal, and it is that crystal the later offer doubles.
            // The new mark set here makes the gallery point the cat out.
            if (s.CatRulletUnlocked[k] == 0) {
                s.CatRulletUnlocked[k] = 1;
                s.CatNewRulletGallery[k] = 1;
                s.cat_in_rullet += 1;
                s.EarnCrystals(1);
                s.mode_ADV = "x2crystal";
                s.NominalX2 = 1;
                SetText(e, "Text_winner", Localizator::GetTextValue("cat_ruller_" + Num(o.amount)));
                engine().Instantiate(crystal, Canvas());
            }
            break;
        }
    }
    // Both arrays are written whole, whatever the prize. The gallery reloads CatRulletUnlocked
    // from these keys when it starts, so a cat kept only in memory would be lost there.
    for (int i = 0; i < Initializer::kRulletCatCount; ++i) {
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatUnlockedRullet, i), s.CatRulletUnlocked[i]);
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatNewRulletGallery, i), s.CatNewRulletGallery[i]);
    }
    WriteBalances();
    s.SaveBalances();
    st.SetInt(GameKeys::kBonusEnergy, s.BonusEnergy);
    // Takes back any overshoot of the last step, so the strip rests exactly on the winning field.
    Y_rullet = static_cast<float>(win_line);
    MoveStrip();
    ShowTimer(e, true);
    // From now on Spin shows the re-spin offer. The flag is stored as well, a few lines down.
    s.RunTimer = 1;
    s.HoursTimer = kHours;
    s.MinutesTimer = kMinutes;
    s.SecondsTimer = kSeconds;
    st.SetInt(GameKeys::kRunTimer, 1);
    rullet_play = false;
}

void button_rullet::Foo() {
    Initializer* s = Initializer::Instance;
    Engine& e = engine();
    // Payout may have created one of these or neither; a win of 100 coins or of energy has no
    // effect object.
    for (const char* clone : {"money_obj(Clone)", "crystal_obj(Clone)"})
        if (GameObject* o = e.Find(clone)) e.Destroy(*o);
    ShowImage(e, "Go_Role", true);
    const Prize prize = Outcomes()[static_cast<std::size_t>(rnd)].prize;
    // Energy leaves NominalX2 untouched, so without this test the offer would quote the amount of
    // an earlier prize.
    if (!s || gameObject().name() != "Go_Role" || prize == Prize::Energy) return;
    // Has to come before the calls below, which reach into the window by its path.
    e.Instantiate(x2_window, Canvas());
    // The table pays 1 crystal or at least 100 coins, so 50 separates them. A crystal prize of 50
    // or more would be shown as coins.
    const bool crystals = s->NominalX2 < kCoinNominal;
    SetText(e, "wind_x2(Clone)/txt_x2",
            Localizator::GetTextValue("ads_text_2") + "\n" + Num(s->NominalX2) + " " +
                Localizator::GetTextValue(crystals ? "crystal_x2" : "money_x2"));
    // The window's picture is a coin stack; a crystal prize shows a crystal.
    if (crystals) SetSprite(e, "wind_x2(Clone)/x2_icon", kCrystalPicture);
}

void button_rullet::ShowRespinOffer(bool shown) {
    ShowImages(rullet_again, shown);
    ShowTexts(rullet_again_text, shown);
}

bool button_rullet::OnTap() {
    // The paying, spinning and leaving is in PlayClick, handed over with a delay; what follows
    // here is the immediate part, the sound and closing the tutorial.
    if (!InvokeTapAction([this] { PlayClick(); }, kActionDelay, PaysOrCharges(gameObject().name())))
        return true;
    const auto& name = gameObject().name();
    Initializer* s = GameState("button_rullet");
    if (name == "close" || name == "Go_Gallery" || name == "coins" || name == "reklama" || name == "Back") {
        if (click) click->Play();
    } else if (name == "Go_Role") {
        // Silent while the countdown runs, when the tap only opens the re-spin offer.
        if (click && s && s->RunTimer == 0) click->Play();
    } else if (name == "Tutorial_rullet") {
        if (click) click->Play();
        ShowImage(engine(), "Tutorial_rullet", false);
        ShowText(engine(), "Text_tutorial_rullet", false);
        if (s) {
            s->first_start_rullet = false;
            GameKeys::WriteBool(store(), GameKeys::kFirstStartRullet, false);
        }
    }
    return true;
}

// The tutorial has no branch here because OnTap deals with it completely.
void button_rullet::PlayClick() {
    const auto& name = gameObject().name();
    if (name == "Back") {
        onBack();
    } else if (name == "Go_Role") {
        Spin();
    } else if (name == "Go_Gallery") {
        if (Ads::Instance) Ads::Instance->Show("gallery");
    } else if (name == "close") {
        ShowRespinOffer(false);
    } else if (name == "reklama") {
        ShowRespinOffer(false);
        // Set before the video is requested, replacing the doubling mode left by the last payout.
        if (Initializer* s = GameState("button_rullet")) s->mode_ADV = "reset_rullet";
        if (Ads::Instance) Ads::Instance->ShowVideoAds("reset_rullet");
    } else if (name == "coins") {
        BuyRespin();
    }
}

void button_rullet::BuyRespin() {
    Initializer* s = GameState("button_rullet");
    if (!s) return;
    // The price shown buys; short of it the offer stays open and says so.
    if (!s->SpendMoneyAndTotal(kRespinPrice)) {
        ShowImage(engine(), "Message", true);
        ShowText(engine(), "Text_no_money", true);
        StartRoutine(HideNoMoneyNotice());
        return;
    }
    ShowRespinOffer(false);
    // Cleared in memory for the next Spin and in the store for later runs. Buying does not spin by
    // itself; the player taps "Go_Role" again.
    s->RunTimer = 0;
    store().SetInt(GameKeys::kRunTimer, 0);
    ShowTimer(engine(), false);
}

// A coroutine: it gives control back at the wait, so the screen goes on running while the notice
// is up.
Routine button_rullet::HideNoMoneyNotice() {
    co_await WaitSeconds{kNoticeSeconds};
    ShowImage(engine(), "Message", false);
    ShowText(engine(), "Text_no_money", false);
}

void button_rullet::onBack() {
    if (Ads::Instance) Ads::Instance->Show("selected");
}

void button_rullet::LateUpdate() {
    if (AnswersBackKey(*this)) onBack();
}

}  // namespace purrlens
