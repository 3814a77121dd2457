#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

class Initializer;

// Writes the shop's five offer labels when the shop opens: the adverts still to watch, or "take"
// once an offer is ready.
class Start_shop final : public Behaviour {
public:
    // The label of offer `offer` (0 to 4, in the shop's order) for the given state.
    static std::string Label(int offer, const Initializer& state);

    void Configure(const SceneFields& fields) override;
    void Start() override;

    // 1000 coins, 2200 coins, 3500 coins, 1 crystal, 25 energy.
    std::vector<GameObject*> text_1;
};

}  // namespace purrlens
