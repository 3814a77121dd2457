#include "game/screens/quit_window.hpp"

#include "engine/engine.hpp"
#include "engine/platform.hpp"

namespace purrlens {

bool quit_window::OnTap() {
    const auto& name = gameObject().name();
    if (gameObject().audio) gameObject().audio->Play();
    if (name == "quit_yes") {
        platform().Quit();
    } else if (name == "quit_no") {
        // The behaviour sits on a button; the whole dialog goes.
        GameObject* dialog = &gameObject();
        while (dialog->parent() && !dialog->name().ends_with("(Clone)")) dialog = dialog->parent();
        engine().Destroy(*dialog);
    }
    return true;
}

}  // namespace purrlens
