#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"

namespace purrlens {

// Steps shared by the collection screens (mode select, gallery, roulette, achievements, shop).

// Reward animations restart from their first frame every time: their clip runs on the animator
// parameter "play", which Start sets and Stop clears (a clip whose parameter is clear rewinds).
// An animator without that parameter is simply enabled and disabled.
void StartAnimation(GameObject* object);
void StopAnimation(GameObject* object);
bool AnimationPlaying(const GameObject* object);
// The same for the object named `name`, plus its own sound.
void StartAnimationAndSound(const Engine& engine, const std::string& name);
void StopAnimationAndSound(const Engine& engine, const std::string& name);

void ShowImages(const std::vector<GameObject*>& objects, bool shown);
void ShowTexts(const std::vector<GameObject*>& objects, bool shown);

// The index in a name like "basic_cat_12": the prefix, then decimal digits without leading zeros,
// below `count`. -1 for any other name.
int IndexAfter(std::string_view name, std::string_view prefix, int count);

// Every object of a screen carries the screen's behaviour; the first active one answers the
// device's back key, so one press acts once.
template <typename T>
bool AnswersBackKey(const T& self) {
    Engine& engine = self.engine();
    if (!engine.input().BackDown()) return false;
    const T* first = nullptr;
    engine.Walk([&](GameObject& o) {
        if (first || o.IsDestroyed() || !o.activeInHierarchy()) return;
        for (const auto& b : o.behaviours())
            if (auto* t = dynamic_cast<const T*>(b.get()); t && t->enabled) {
                first = t;
                return;
            }
    });
    return first == &self;
}

}  // namespace purrlens
