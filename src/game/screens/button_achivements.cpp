/*
 * Runs the achievements screen: ten achievements, five to a page, each with stages that pay coins
 * or crystals. Start reads the stored stages and draws the rows. A tap on a row goes from OnTap
 * through PlayClick to TakeReward, which pays, moves the stage on, stores it and starts an
 * animation that one of the end routines stops later. Rules() supplies targets and prizes, while
 * the counters come from the Initializer game state. Achievements n and n + 5 share a slot on
 * screen, so medals and marks are redrawn when the page turns.
 */
#include "game/screens/button_achivements.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

namespace {

constexpr double kActionDelay = 0.5;
// The long delay goes with anim_money_1, the short one with the other reward animations.
constexpr double kShortAnimation = 1.4;
constexpr double kLongAnimation = 1.9;
// Every basic cat promoted to one metal completes a stage of achievement 3.
constexpr int kWholeCollection = 48;
// Achievement 4 asks for every roulette cat.
constexpr int kRulletCats = Initializer::kRulletCatCount;

struct Reward {
    int coins = 0;
    int crystals = 0;
};
Reward Coins(int c) {
    return {c, 0};
}
Reward Crystals(int c) {
    return {0, c};
}

// Both lists run in parallel and must have equal length: TakeReward bounds the stage by the
// targets and then indexes the rewards. Stages count from 1, and the number one past the last
// entry means that everything is paid.
struct Rule {
    std::vector<int> targets;
    std::vector<Reward> rewards;  // one per stage
};

// Entry 0 belongs to achievement 1. The order must match the cases in Counter, which supplies the
// number compared with these targets.
const std::array<Rule, button_achivements::kCount>& Rules() {
    static const std::array<Rule, button_achivements::kCount> rules = {{
        {{1, 25, 48}, {Coins(100), Coins(500), Coins(1000)}},
        {{1, 50, 100, 500}, {Coins(10), Coins(100), Coins(500), Coins(1000)}},
        {{1, 1, 1}, {Crystals(1), Crystals(5), Crystals(10)}},
        {{kRulletCats}, {Crystals(5)}},
        {{1, 25, 48}, {Coins(10), Coins(100), Coins(500)}},
        {{1, 25, 48}, {Coins(50), Coins(500), Coins(1000)}},
        {{1, 25, 48}, {Crystals(1), Crystals(2), Crystals(5)}},
        {{1000, 10000, 100000}, {Crystals(1), Crystals(2), Crystals(5)}},
        {{100, 1000, 10000}, {Coins(10), Coins(100), Crystals(1)}},
        {{1}, {Crystals(1)}},
    }};
    return rules;
}

// There is no range check, so n has to be 1 to kCount.
const Rule& RuleOf(int n) {
    return Rules()[static_cast<std::size_t>(n - 1)];
}

// Maps an achievement to its place on the page: 3 and 8 both give slot 3.
int SlotOf(int n) {
    return n <= button_achivements::kSlots ? n : n - button_achivements::kSlots;
}

std::string Num(int n) {
    return std::to_string(n);
}

// The first slot's object carries no number, unlike the others.
std::string MedalAnimation(int slot) {
    return slot == 1 ? "anim_medal" : "anim_medal_" + Num(slot);
}

// Achievement 3: every basic cat promoted to the metal of the stage.
bool AllPromoted(int phase, const Initializer& s) {
    switch (phase) {
        case 1:
            return s.cat_silver >= kWholeCollection;
        case 2:
            return s.cat_gold >= kWholeCollection;
        case 3:
            return s.cat_platinum >= kWholeCollection;
        default:
            return false;
    }
}

}  // namespace

// Gives access by number to the flag saying that a reward can be collected. A number outside 1 to
// 10 gets a scratch flag that is cleared on each such call, so it reads as false and a write to it
// has no effect.
bool& button_achivements::TakeFlag(int n) {
    static bool none = false;
    switch (n) {
        case 1:
            return take_gift_1;
        case 2:
            return take_gift_2;
        case 3:
            return take_gift_3;
        case 4:
            return take_gift_4;
        case 5:
            return take_gift_5;
        case 6:
            return take_gift_6;
        case 7:
            return take_gift_7;
        case 8:
            return take_gift_8;
        case 9:
            return take_gift_9;
        case 10:
            return take_gift_10;
        default:
            none = false;
            return none;
    }
}

bool button_achivements::AnyTakeFlag() {
    for (int n = 1; n <= kCount; ++n)
        if (TakeFlag(n)) return true;
    return false;
}

void button_achivements::ResetTakeFlags() {
    for (int n = 1; n <= kCount; ++n) TakeFlag(n) = false;
}

// Stage of achievement n, as a reference so that callers can advance it. A number out of range is
// clamped, so 0 reaches the first field and 11 the last.
int& button_achivements::fase_gift(int n) {
    static constexpr std::array<int button_achivements::*, kCount> kFields = {
        &button_achivements::fase_gift_1, &button_achivements::fase_gift_2, &button_achivements::fase_gift_3,
        &button_achivements::fase_gift_4, &button_achivements::fase_gift_5, &button_achivements::fase_gift_6,
        &button_achivements::fase_gift_7, &button_achivements::fase_gift_8, &button_achivements::fase_gift_9,
        &button_achivements::fase_gift_10};
    return this->*kFields[static_cast<std::size_t>(std::clamp(n, 1, kCount) - 1)];
}

int& button_achivements::total(int n) {
    static constexpr std::array<int button_achivements::*, kCount> kFields = {
        &button_achivements::total_1, &button_achivements::total_2, &button_achivements::total_3,
        &button_achivements::total_4, &button_achivements::total_5, &button_achivements::total_6,
        &button_achivements::total_7, &button_achivements::total_8, &button_achivements::total_9,
        &button_achivements::total_10};
    return this->*kFields[static_cast<std::size_t>(std::clamp(n, 1, kCount) - 1)];
}

// The stage that stands for "all paid": achievement 2 has four targets, so its final stage is 5.
int button_achivements::FinalPhase(int n) {
    return static_cast<int>(RuleOf(n).targets.size()) + 1;
}

// The clamp keeps the last target for a finished achievement: number 1 at stage 4 still gives 48,
// so its row has a figure to show.
int button_achivements::Target(int n, int phase) {
    const auto& targets = RuleOf(n).targets;
    const int stage = std::clamp(phase, 1, static_cast<int>(targets.size()));
    return targets[static_cast<std::size_t>(stage - 1)];
}

bool button_achivements::Reached(int n, int phase, const Initializer& state) {
    // The final stage pays nothing, so its counter never makes a reward takeable.
    return phase < FinalPhase(n) && Counter(n, phase, state) >= Target(n, phase);
}

// Progress as one number to compare with Target. Achievements 3 and 10 are yes-or-no conditions,
// so they give 1 or 0 against a target of 1; only achievement 3 depends on the stage.
int button_achivements::Counter(int n, int phase, const Initializer& s) {
    switch (n) {
        case 1:
            return s.cat_in_collection;
        case 2:
            return s.scan_count;
        case 3:
            return AllPromoted(phase, s) ? 1 : 0;
        case 4:
            // The roulette cats won so far, from the stored collection, so a restart keeps them.
            return static_cast<int>(std::count(s.CatRulletUnlocked.begin(), s.CatRulletUnlocked.end(), 1));
        case 5:
            return s.cat_silver;
        case 6:
            return s.cat_gold;
        case 7:
            return s.cat_platinum;
        case 8:
            return s.total_money;
        case 9:
            return s.total_energy;
        case 10:
            return s.CatUnlocked[47] == 1 ? 1 : 0;
        default:
            return 0;
    }
}

void button_achivements::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
}

void button_achivements::Start() {
    const Engine& e = engine();
    _anim1 = e.FindGameObjectsWithTag("money_for_anim");
    _anim2 = e.FindGameObjectsWithTag("money_for_anim_2");
    _anim3 = e.FindGameObjectsWithTag("money_for_anim_3");
    anim_1 = e.FindGameObjectsWithTag("crystal_anim_1");
    anim_2 = e.FindGameObjectsWithTag("crystal_anim_2");
    anim_3 = e.FindGameObjectsWithTag("crystal_anim_3");
    anim_4 = e.FindGameObjectsWithTag("crystal_anim_4");

    // The stages are loaded before the rows are drawn, because SetUpRow takes target, progress and
    // flag from them.
    for (int n = 1; n <= kCount; ++n) {
        const auto key = std::string(GameKeys::kFaseGiftPrefix) + Num(n);
        int phase = GameKeys::ReadInt(store(), key, 1);
        // The final stage is valid here, since it is what a finished achievement stores: number 4
        // may hold 1 or 2. Anything else would index past the reward table.
        if (phase < 1 || phase > FinalPhase(n)) {
            Log::Warning("button_achivements: \"" + key + "\" holds stage " + Num(phase) +
                         ", which achievement " + Num(n) + " does not have; stage 1 is used");
            phase = 1;
        }
        fase_gift(n) = phase;
    }

    Initializer* s = GameState("button_achivements");
    if (!s) return;
    for (int n = 1; n <= kCount; ++n) SetUpRow(n, *s);
    if (s->first_start_achiv) {
        ShowImage(e, "Tutorial_achiv", true);
        ShowText(e, "Text_tutorial_achiv", true);
    }
}

void button_achivements::SetUpRow(int n, const Initializer& s) {
    const int phase = fase_gift(n);
    // Has to come before WriteProgress, which reads the target back from total(n).
    total(n) = Target(n, phase);
    WriteProgress(n, s);
    const bool reached = Reached(n, phase, s);
    if (n == 3) cat_total_3 = reached;
    // Recomputed on every visit, so a counter that fell back (the roulette re-spin lowers the coin
    // total) clears its flag again, and a finished achievement has nothing left to take.
    TakeFlag(n) = reached;
    // Marks and medals exist per slot, and the screen opens on the first page, so only
    // achievements 1 to 5 may draw theirs here; next_previous draws those of the others.
    if (n <= kSlots) {
        if (reached) {
            ShowImage(engine(), "take_win_" + Num(n), true);
            EnableAnimator(engine(), "new_win", true);
        }
        if (phase >= FinalPhase(n)) ShowImage(engine(), "medal_screen_" + Num(n), true);
    }
}

// The counter is capped at the target, so 30 against a target of 25 is written as "25/25".
void button_achivements::WriteProgress(int n, const Initializer& s) {
    const int target = total(n);
    const int counter = Counter(n, fase_gift(n), s);
    SetText(engine(), "Text_a_" + Num(n),
            (counter < target ? Num(counter) : Num(target)) + "/" + Num(target));
    WriteReward(n);
}

// The prize of the stage being worked on, beside its coin or crystal; nothing once all are paid.
void button_achivements::WriteReward(int n) {
    const auto& rewards = RuleOf(n).rewards;
    const int phase = fase_gift(n);
    if (phase > static_cast<int>(rewards.size())) {
        SetText(engine(), "Text_r_" + Num(n), "");
        return;
    }
    // Each prize is in one currency, and crystals above zero decide which. Achievement 9 shows a
    // coin for stages 1 and 2, then "+1" beside a crystal for stage 3.
    const Reward reward = rewards[static_cast<std::size_t>(phase - 1)];
    std::string prize = "+";  // appended, not "+" + ...: GCC 12 warns falsely of an overlap there
    prize += Num(reward.crystals > 0 ? reward.crystals : reward.coins);
    SetText(engine(), "Text_r_" + Num(n), prize);
    SetSprite(engine(), "Fill_" + Num(n), reward.crystals > 0 ? "ui/crystal" : "ui/coin");
}

bool button_achivements::OnTap() {
    // Back and reward taps do their work in PlayClick, which is handed over with a delay; the code
    // below gives the sound and handles paging and the tutorial. If the action is not accepted,
    // none of that runs.
    if (!InvokeTapAction([this] { PlayClick(); }, kActionDelay, PaysOrCharges(gameObject().name())))
        return true;
    const auto& name = gameObject().name();
    if (name == "Back" || IndexAfter(name, "Achiv_", kCount + 1) >= 1) {
        if (click) click->Play();
    } else if (name == "Forward_page" || name == "Back_page") {
        if (click) click->Play();
        next_previous();
    } else if (name == "Tutorial_achiv") {
        if (click) click->Play();
        ShowImage(engine(), "Tutorial_achiv", false);
        ShowText(engine(), "Text_tutorial_achiv", false);
        // Stored at once, so the tutorial does not come back on the next visit.
        if (Initializer* s = GameState("button_achivements")) {
            s->first_start_achiv = false;
            GameKeys::WriteBool(store(), GameKeys::kFirstStartAchiv, false);
        }
    }
    return true;
}

void button_achivements::PlayClick() {
    Initializer* s = GameState("button_achivements");
    if (!s) return;
    const auto& name = gameObject().name();
    if (name == "Back") onBack();
    // A result below 1 means that the tapped object is not an achievement row.
    if (const int n = IndexAfter(name, "Achiv_", kCount + 1); n >= 1) TakeReward(n, *s);
    s->SaveBalances();
}

// Pays one stage per tap. With 30 cats, achievement 1 at stage 1 pays 100 coins and moves to
// target 25, which is already reached, so the flag goes up again. The next tap pays 500 coins and
// moves to target 48, and the row then reads "30/48". With the flag down nothing is paid, but the
// row is still refreshed.
void button_achivements::TakeReward(int n, Initializer& s) {
    const Engine& e = engine();
    const int slot = SlotOf(n);
    int& phase = fase_gift(n);
    const bool singleStage = n == 4 || n == 10;
    if (TakeFlag(n) && phase < FinalPhase(n)) {
        const Reward reward = RuleOf(n).rewards[static_cast<std::size_t>(phase - 1)];
        s.EarnMoney(reward.coins);
        s.EarnCrystals(reward.crystals);
        // Cleared before the next stage is examined, so the flag stays up only if that stage is
        // reached as well.
        TakeFlag(n) = false;
        // Kept because phase is a reference and advances on the next line, while the animation
        // depends on the stage just paid.
        const int paidPhase = phase;
        phase += 1;
        total(n) = Target(n, phase);
        ShowRewardAnimation(n, paidPhase);
        ShowImage(e, "take_win_" + Num(slot), false);
        StartAnimation(FindObject(e, MedalAnimation(slot)));
    }
    WriteProgress(n, s);
    const bool reached = Reached(n, phase, s);
    if (n == 3) cat_total_3 = reached;
    // The next stage may already be reached; its mark stays hidden, the next tap pays it.
    if (!singleStage && reached) TakeFlag(n) = true;
    SetText(e, "Text_money", Num(s.money));
    SetText(e, "Text_crystal", Num(s.Brilliant));
    // Stores the new stage, so that a paid one is not offered again after a restart.
    store().SetInt(std::string(GameKeys::kFaseGiftPrefix) + Num(n), phase);
}

void button_achivements::ShowRewardAnimation(int n, int paidPhase) {
    const Engine& e = engine();
    // Takes at most count sprites, and fewer if the scene has fewer.
    auto first = [](const std::vector<GameObject*>& all, std::size_t count) {
        return std::vector<GameObject*>(all.begin(),
                                        all.begin() + static_cast<long>(std::min(count, all.size())));
    };
    // A crystal reward of stage 1, 2, 3 flies one sprite, two, then all of them.
    auto growing = [&](const std::vector<GameObject*>& all) {
        return paidPhase >= 3 ? all : first(all, static_cast<std::size_t>(paidPhase));
    };
    // Collects what a reward needs: the sprites to show, the animation to start and the routine
    // that ends it after the delay.
    struct Plan {
        std::vector<GameObject*> sprites;
        const char* animation = nullptr;
        void (button_achivements::*end)() = nullptr;
        double delay = kShortAnimation;
        const char* sound = nullptr;  // another object's sound instead of the animation's own
    };
    Plan plan;
    switch (n) {
        case 1:
        case 6:
            plan = {_anim2, "anim_money_2", &button_achivements::anim_money_2};
            break;
        case 2:
            // Stage 4 shows no sprites and plays only the animation with its sound.
            plan = {paidPhase == 4 ? std::vector<GameObject*>{} : _anim3, "anim_money_3",
                    &button_achivements::anim_money_3};
            break;
        case 3:
            plan = {paidPhase == 1 ? first(anim_2, 1) : anim_2, "anim_crystal_2",
                    &button_achivements::anim_crystal_2};
            break;
        case 4:
            plan = {anim_3, "anim_crystal_3", &button_achivements::anim_crystal_3};
            break;
        case 5:
            plan = {_anim1, "anim_money_1", &button_achivements::anim_money_1, kLongAnimation};
            // anim_money_1 serves two achievements, so the slot is noted here for its end routine
            // to find the right medal.
            _moneyOneSlot = 5;
            break;
        case 7:
            plan = {growing(anim_1), "anim_crystal_1", &button_achivements::anim_crystal_1};
            break;
        case 8:
            plan = {growing(anim_2), "anim_crystal_2", &button_achivements::anim_crystal_2};
            break;
        case 9:
            if (paidPhase <= 2) {
                plan = {_anim1, "anim_money_1", &button_achivements::anim_money_1, kLongAnimation,
                        "anim_crystal_3/sound_2"};
                // Achievement 9 sits in slot 4 of the second page.
                _moneyOneSlot = 4;
            } else {
                plan = {first(anim_3, 1), "anim_crystal_3", &button_achivements::anim_crystal_3};
            }
            break;
        case 10:
            plan = {first(anim_4, 1), "anim_crystal_4", &button_achivements::anim_crystal_4};
            break;
        default:
            return;
    }
    ShowImages(plan.sprites, true);
    if (plan.sound) {
        StartAnimation(FindObject(e, plan.animation));
        if (GameObject* source = FindObject(e, plan.sound); source && source->audio) source->audio->Play();
    } else {
        StartAnimationAndSound(e, plan.animation);
    }
    // The member pointer is copied into the callback because plan is gone by the time it runs.
    Invoke([this, end = plan.end] { (this->*end)(); }, plan.delay, plan.animation);
}

// Hides the full sprite list although a stage may have shown only some of it, so none stays behind
// whichever stage was paid.
void button_achivements::EndRoutine(std::vector<GameObject*>& sprites, const char* animation, int slot) {
    ShowImages(sprites, false);
    StopAnimationAndSound(engine(), animation);
    StopAnimation(FindObject(engine(), MedalAnimation(slot)));
    ShowImage(engine(), "medal_screen_" + Num(slot), true);
}

void button_achivements::anim_money_1() {
    // Shared by slot 5 (achievement 5) and slot 4 (achievement 9): both medal animations stop.
    StopAnimation(FindObject(engine(), MedalAnimation(4)));
    StopAnimation(FindObject(engine(), MedalAnimation(5)));
    if (GameObject* second = engine().Find("anim_crystal_3/sound_2"); second && second->audio)
        second->audio->Stop();
    EndRoutine(_anim1, "anim_money_1", _moneyOneSlot);
}
// The fixed slot is right for both users of this animation, achievements 1 and 6, which share slot
// 1.
void button_achivements::anim_money_2() {
    EndRoutine(_anim2, "anim_money_2", 1);
}
void button_achivements::anim_money_3() {
    EndRoutine(_anim3, "anim_money_3", 2);
}
void button_achivements::anim_crystal_1() {
    EndRoutine(anim_1, "anim_crystal_1", 2);
}
// Serves achievements 3 and 8, both in slot 3.
void button_achivements::anim_crystal_2() {
    EndRoutine(anim_2, "anim_crystal_2", 3);
}
// Serves achievement 4 and the crystal stage of achievement 9, both in slot 4.
void button_achivements::anim_crystal_3() {
    EndRoutine(anim_3, "anim_crystal_3", 4);
}
void button_achivements::anim_crystal_4() {
    EndRoutine(anim_4, "anim_crystal_4", 5);
}

void button_achivements::ShowRow(int n, bool shown) {
    const Engine& e = engine();
    for (const char* part : {"Achiv_", "Background_", "Fill_"}) ShowImage(e, part + Num(n), shown);
    for (const char* part : {"Text_a_", "Text_d_", "Text_r_"}) ShowText(e, part + Num(n), shown);
}

// Both paging buttons turn the one page of the screen, kept by the screen's first behaviour, so
// each tap shows the page other than the one shown now.
void button_achivements::next_previous() {
    button_achivements* keeper = engine().FindBehaviour<button_achivements>();
    // A reference, so the assignment at the end updates the keeper's page and not a copy.
    int& page = keeper ? keeper->_page : _page;
    const Engine& e = engine();
    // The marks belong to slots and not to achievements, so those of the old page are hidden
    // first; otherwise they would appear beside the new page's rows.
    for (int s = 1; s <= kSlots; ++s) {
        ShowImage(e, "medal_screen_" + Num(s), false);
        ShowImage(e, "take_win_" + Num(s), false);
    }
    const bool toFirst = page == 2;
    // From page 1 this gives 6, so rows 6 to 10 are shown and 1 to 5 hidden; slot 2 then stands
    // for achievement 7.
    const int shownFrom = toFirst ? 1 : kSlots + 1;
    for (int n = 1; n <= kCount; ++n) ShowRow(n, n >= shownFrom && n < shownFrom + kSlots);
    for (int s = 1; s <= kSlots; ++s) {
        const int n = shownFrom + s - 1;
        if (fase_gift(n) >= FinalPhase(n)) ShowImage(e, "medal_screen_" + Num(s), true);
        if (TakeFlag(n)) {
            ShowImage(e, "take_win_" + Num(s), true);
            EnableAnimator(e, "new_win", true);
        }
    }
    page = toFirst ? 1 : 2;
    SetText(e, "Text_page", Num(page) + "/" + Num(kCount / kSlots));
}

void button_achivements::onBack() {
    // Leaving goes through Ads::Show, so an interstitial and the loading screen may come before
    // the next scene.
    if (Ads::Instance) Ads::Instance->Show("selected");
}

void button_achivements::LateUpdate() {
    // The back key leaves at once, without the delay that a tap on the Back button has.
    if (AnswersBackKey(*this)) onBack();
}

}  // namespace purrlens
