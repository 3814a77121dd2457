#include "game/screens/fon_sound.hpp"

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

void fon_sound::Configure(const SceneFields& fields) {
    fon = fields.Audio("fon");
}

void fon_sound::Start() {
    Initializer* s = GameState("fon_sound");
    if (!s || s->FonScore != 0) return;
    // Music the player switched off stays off; the switch can start it later.
    if (fon && s->SoundON) fon->Play();
    s->FonScore = 1;
    engine().DontDestroyOnLoad(gameObject());
}

}  // namespace purrlens
