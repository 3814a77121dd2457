#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

// The roulette-cat viewer of the gallery. Each roulette cat's picture carries one with its
// `number`; the viewer's close button carries one whose `on_tap` is "click_rullet_cat_close".
class Click_cat_rullet final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Start() override;
    bool OnTap() override;

    void click_rullet_cat();
    void click_rullet_cat_close();

    int number = 0;
    // The operation a tap runs, as bound in the scene: "click_rullet_cat" or "click_rullet_cat_close".
    std::string on_tap = "click_rullet_cat";
    std::vector<GameObject*> cat_open;
};

}  // namespace purrlens
