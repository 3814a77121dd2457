#include "game/screens/coins_double.hpp"

#include "engine/engine.hpp"
#include "game/screens/ads.hpp"

namespace purrlens {

bool CoinsDouble::OnTap() {
    const auto& name = gameObject().name();
    if (name == "yes") Yes();
    if (name == "no") No();
    return true;
}

void CoinsDouble::Yes() {
    PlayOwnSound();
    if (Ads::Instance) Ads::Instance->ShowVideoAds("");
    CloseWindow();
}

void CoinsDouble::No() {
    PlayOwnSound();
    CloseWindow();
}

void CoinsDouble::PlayOwnSound() {
    if (gameObject().audio) gameObject().audio->Play();
}

// The behaviour sits on a button; the whole window copy goes, not the button alone.
void CoinsDouble::CloseWindow() {
    GameObject* target = &gameObject();
    for (GameObject* o = target; o; o = o->parent())
        if (o->name().ends_with("(Clone)")) {
            target = o;
            break;
        }
    engine().Destroy(*target);
}

}  // namespace purrlens
