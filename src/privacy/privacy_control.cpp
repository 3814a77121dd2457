/*
 * Handles a tap in a fixed order: interactable check, click sound, check box, visibility, then the
 * named operation, which Dispatch looks up among the behaviours. The operation therefore runs with
 * the box and objects already changed.
 */
#include "privacy/privacy_control.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "privacy/control_state.hpp"
#include "privacy/privacy_command_target.hpp"

namespace purrlens {

void PrivacyControl::Configure(const SceneFields& fields) {
    Target = fields.Object("Target");
    Call = fields.String("Call");
    Toggle = fields.Object("Toggle");
    Show = fields.Object("Show");
    Hide = fields.Object("Hide");
    click = fields.Audio("click");
}

bool PrivacyControl::OnTap() {
    if (!ControlState::IsInteractable(gameObject())) return true;
    if (click) click->Play();
    GameObject* box = Toggle ? Toggle : &gameObject();
    if (box->toggle) box->toggle->isOn = !box->toggle->isOn;
    // Hiding comes first, so an object set as both Hide and Show ends up active.
    if (Hide) Hide->SetActive(false);
    if (Show) Show->SetActive(true);
    if (!Call.empty()) Dispatch();
    return true;
}

void PrivacyControl::Dispatch() {
    // With a Target only that object is searched. A behaviour that returns false for the name does
    // not end the search.
    for (GameObject* o = Target ? Target : &gameObject(); o; o = Target ? nullptr : o->parent())
        for (std::size_t i = 0; i < o->behaviours().size(); ++i)
            if (auto* target = dynamic_cast<PrivacyCommandTarget*>(o->behaviours()[i].get()))
                if (target->RunCommand(Call)) return;
    if (!_reported) {
        _reported = true;
        Log::Warning("PrivacyControl on " + gameObject().Path() + ": no window operation \"" + Call + "\"");
    }
}

}  // namespace purrlens
