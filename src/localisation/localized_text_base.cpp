/*
 * Carries the scene's key from Configure to Start and on to setKey, which asks the subclass for a
 * text once a label is known to exist.
 */
#include "localisation/localized_text_base.hpp"

#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void LocalizedTextBase::Configure(const SceneFields& fields) {
    key = fields.String("key");
}

void LocalizedTextBase::Start() {
    if (!key.empty()) setKey(key);
}

void LocalizedTextBase::setKey(const std::string& textKey) {
    if (!gameObject().text) {
        NoLabel(textKey);
        return;
    }
    gameObject().text->text = Lookup(textKey);
}

}  // namespace purrlens
