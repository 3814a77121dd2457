#include "privacy/privacy_consent_gate.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "privacy/consent_keys.hpp"

namespace purrlens {

void PrivacyConsentGate::Configure(const SceneFields& fields) {
    Template = fields.String("Template", "PrivacyApplyWindow");
}

void PrivacyConsentGate::Awake() {
    // Only a root survives scene loads on its own; a child would take its whole tree along.
    if (gameObject().parent())
        Log::Warning("PrivacyConsentGate on " + gameObject().Path() +
                     " is not a root object; it stays with its scene");
    else
        engine().DontDestroyOnLoad(gameObject());
}

bool PrivacyConsentGate::WindowOpen() const {
    if (_windowName.empty()) return false;
    for (const auto& root : engine().roots())
        if (!root->IsDestroyed() && root->name() == _windowName) return true;
    return false;
}

void PrivacyConsentGate::Update() {
    if (ConsentKeys::Answered(store())) {
        engine().Destroy(gameObject());
        return;
    }
    if (_failed || WindowOpen()) return;
    // Opened as the last root, so it is drawn over the scene and hit first by taps.
    if (GameObject* window = engine().Instantiate(Template)) {
        _windowName = window->name();
    } else {
        _failed = true;
        Log::Error("PrivacyConsentGate: the template \"" + Template + "\" cannot be opened");
    }
}

}  // namespace purrlens
