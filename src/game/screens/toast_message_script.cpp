/*
 * Shows short texts through the platform's toast call. Show uses the scene's ToastMessageScript if
 * there is one and otherwise calls the platform directly, so a toast needs no object in the scene.
 */
#include "game/screens/toast_message_script.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void ToastMessageScript::Configure(const SceneFields& fields) {
    toastString = fields.String("toastString");
    input = fields.String("input");
}

void ToastMessageScript::showToastOnUiThread(const std::string& text) {
    // Replaces the configured text, so a later showToast() repeats this one.
    toastString = text;
    showToast();
}

void ToastMessageScript::showToast() {
    Log::Info(gameObject().name() + " (ToastMessageScript): Running on UI thread");
    platform().ShowToast(toastString);
}

void ToastMessageScript::Show(Engine& engine, const std::string& text) {
    if (auto* toast = engine.FindBehaviour<ToastMessageScript>()) {
        toast->showToastOnUiThread(text);
        return;
    }
    engine.platform().ShowToast(text);
}

}  // namespace purrlens
