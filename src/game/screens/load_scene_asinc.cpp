#include "game/screens/load_scene_asinc.hpp"

#include "engine/engine.hpp"

namespace purrlens {

void LoadSceneAsinc::LoadScene(const std::string& scene) {
    StartRoutine(LoadAsync(scene));
}

Routine LoadSceneAsinc::LoadAsync(std::string scene) {
    auto load = engine().LoadSceneAsync(scene);
    // Named, not a temporary (see WaitUntil): the scene change cancels this routine mid-wait.
    WaitUntil loaded{[load] { return load->isDone; }};
    co_await loaded;
    engine().Destroy(gameObject());
}

}  // namespace purrlens
