#include "game/state/start_page.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "game/state/clock_math.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

using namespace GameKeys;

namespace {

void Show(GameObject* label, const std::string& text) {
    if (label && label->text) label->text->text = text;
}

}  // namespace

void Start_page::Configure(const SceneFields& fields) {
    money_text = fields.Object("money_text");
    brilliant_text = fields.Object("brilliant_text");
    energy_text = fields.Object("energy_text");
    cat_collection_text = fields.Object("cat_collection_text");
}

Initializer* Start_page::State() {
    Initializer* state = Initializer::Instance;
    if (state && state->Loaded()) return state;
    if (!state && !_reportedMissing) {
        Log::Error("Start_page: the game state is not loaded; the status strip does nothing");
        _reportedMissing = true;
    }
    return nullptr;
}

void Start_page::Start() {
    // The state may sit later in the same frame's first-frame order; then this waits for Update.
    if (Initializer* state = State()) FirstFrame(*state);
}

void Start_page::FirstFrame(Initializer& state) {
    _firstFrameDone = true;
    // The strip before this one (on the screen left behind) may not have saved its last frame's
    // clocks: the re-base reads them from the store.
    state.SaveClocks();
    if (state.MinuteForRullet != 0) Load_timer_rullet();
    Show(money_text, std::to_string(state.money));
    Show(cat_collection_text, std::to_string(state.cat_in_collection) + "/48");
    ShowEnergy(state);
    Show(brilliant_text, std::to_string(state.Brilliant));
}

void Start_page::Load_timer_rullet() {
    Initializer* state = Initializer::Instance;
    if (!state) return;
    // A missing stamp gives no away time, but the countdown still re-bases on the stored values,
    // since `timer` starts again from zero on this screen.
    std::int64_t elapsed = 0;
    if (const auto stamp = FindStamp(store(), kMiniteForRullet))
        elapsed = ClockMath::ElapsedTicks(wallClock().NowTicks(), *stamp);
    else if (!store().HasKey(kMiniteForRullet))
        Log::Warning("Start_page: \"" + std::string(kMiniteForRullet) + "\" is absent; no away time applied");
    state->RebaseRulletCountdown(elapsed);
}

void Start_page::Update() {
    Initializer* state = State();
    if (!state) return;
    if (!_firstFrameDone) FirstFrame(*state);
    const std::int64_t now = wallClock().NowTicks();
    StampClocks(*state, now);
    RefillPerMinute(*state, now);
    _frameStart = timer;
    timer += std::llround(static_cast<double>(time().deltaTime) * 1000.0) * kTicksPerMillisecond;
    RunCountdown(*state, _frameStart);
}

void Start_page::StampClocks(Initializer& state, std::int64_t now) {
    // A stamp missing from the store is written in the screen's first frame; one deleted later is
    // back with the next save, so a steady frame does not look the keys up.
    if (!_stampsChecked) {
        _stampsChecked = true;
        for (std::string_view key : {kMiniteForEnergy, kMiniteForRullet, kMiniteForGifts})
            _saveNow = _saveNow || !store().HasKey(key);
    }
    state.MinuteForEnergy = now;
    state.MinuteForRullet = now;
    state.MinuteForGifts = now;
    state.ClocksMoved(state.RunTimer == 1);
}

void Start_page::LateUpdate() {
    Initializer* state = State();
    if (!state || !_firstFrameDone) return;
    if (state->RunTimer == 1) {
        // Again after the frame's actions: a spin may have started the countdown since Update.
        RunCountdown(*state, _frameStart);
        state->ClocksMoved(true);
    }
    // Any other change goes to the disk this frame anyway: the stamps ride along, so what is stored
    // always agrees with the time it was stored at. A clock set back is saved at once.
    const std::int64_t sinceSaved = state->MinuteForEnergy - state->ClocksSavedAt();
    const bool due = sinceSaved < 0 || sinceSaved >= Initializer::kClockSaveSeconds * kTicksPerSecond;
    if (_saveNow || due || store().HasUncommittedChanges()) state->SaveClocks();
    _saveNow = false;
    ShowEnergy(*state);
}

void Start_page::ShowEnergy(const Initializer& state) {
    if (_shownEnergy == state.energy) return;
    Show(energy_text, std::to_string(state.energy));
    _shownEnergy = state.energy;
}

void Start_page::RefillPerMinute(Initializer& state, std::int64_t now) {
    const bool secondZero = (now / kTicksPerSecond) % 60 == 0;
    if (secondZero && access && state.energy < Initializer::kEnergyCap) {
        state.BonusEnergy = 0;
        store().SetInt(kBonusEnergy, 0);
        state.EarnEnergy(1);
        access = false;
    } else if (!secondZero && !access) {
        access = true;
    }
}

void Start_page::RunCountdown(Initializer& state, std::int64_t frameStart) {
    if (state.RunTimer != 1) {
        _countingSince.reset();
        return;
    }
    // A countdown armed while this screen is open (the roulette's payout) counts from the frame
    // it was armed in; one running when the screen opened counts from the opening.
    if (!_countingSince) _countingSince = frameStart;
    // What is left is the re-based reference less the whole seconds counted on this screen, shown
    // as a clock (minutes and seconds 0 to 59).
    const std::int64_t reference =
        Initializer::CountdownSeconds(state.HoursTimer, state.MinutesTimer, state.SecondsTimer);
    const std::int64_t left =
        std::max<std::int64_t>(0, reference - (timer - *_countingSince) / kTicksPerSecond);
    Initializer::SetCountdown(left, state.HoursLeft, state.MinutesLeft, state.SecondsLeft);
    if (left == 0) {
        state.RunTimer = 0;
        _saveNow = true;  // the spin is free again: stored at once
    }
}

}  // namespace purrlens
