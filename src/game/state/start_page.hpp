#pragma once

#include <cstdint>
#include <optional>

#include "engine/behaviour.hpp"

namespace purrlens {

class GameObject;
class Initializer;

// The status strip of a screen: shows coins, crystals, energy and the collection count, and while
// it is active stamps the clocks, adds a point of energy a minute and runs the roulette countdown.
// The stamps and the countdown reach the store as Initializer::SaveClocks says. The energy label
// is its own: it follows the game state at the end of every frame, whoever changed the energy.
class Start_page final : public Behaviour {
public:
    GameObject* money_text = nullptr;
    GameObject* brilliant_text = nullptr;
    GameObject* energy_text = nullptr;
    GameObject* cat_collection_text = nullptr;
    std::int64_t timer_energy = 0;
    // Opens once a frame outside second 0 has been seen since the last refill.
    bool access = false;
    // Time spent on this screen, in ticks; the countdown falls with its whole seconds.
    std::int64_t timer = 0;

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;
    // Writes the clocks when they are due (see Initializer::SaveClocks) and shows the energy, after
    // the frame's other steps.
    void LateUpdate() override;

    // Re-bases the countdown on the time spent away from any status screen.
    void Load_timer_rullet();

private:
    // The state, once it has loaded; null (logged once) while there is none.
    Initializer* State();
    void FirstFrame(Initializer& state);
    void StampClocks(Initializer& state, std::int64_t now);
    void RefillPerMinute(Initializer& state, std::int64_t now);
    void RunCountdown(Initializer& state, std::int64_t frameStart);
    void ShowEnergy(const Initializer& state);

    bool _firstFrameDone = false;
    bool _stampsChecked = false;
    bool _saveNow = false;  // a stamp is missing, or the countdown ended
    bool _reportedMissing = false;
    // `timer` when the running countdown began counting on this screen, and when this frame began.
    std::optional<std::int64_t> _countingSince;
    std::int64_t _frameStart = 0;
    std::optional<int> _shownEnergy;
};

}  // namespace purrlens
