#include "game/screens/load_scene_asinc.hpp"

#include "engine/engine.hpp"

namespace purrlens {

void LoadSceneAsinc::LoadScene(const std::string& scene) {
    StartRoutine(LoadAsync(scene));
}

Routine LoadSceneAsinc::LoadAsync(std::string scene) {
    auto load = engine().LoadSceneAsync(scene);
    // A named awaiter: GCC 12 destroys a temporary one twice when the routine is cancelled while
    // it waits, which the scene change here always does.
    WaitUntil loaded{[load] { return load->isDone; }};
    co_await loaded;
    engine().Destroy(gameObject());
}

}  // namespace purrlens
