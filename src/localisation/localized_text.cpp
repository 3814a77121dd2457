#include "localisation/localized_text.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

void LocalizedText::Configure(const SceneFields& fields) {
    key = fields.String("key");
}

void LocalizedText::Start() {
    if (!key.empty()) setKey(key);
}

void LocalizedText::setKey(const std::string& textKey) {
    if (!gameObject().text) {
        Log::Warning(gameObject().Path() + ": LocalizedText needs a text label to show \"" + textKey + "\"");
        return;
    }
    gameObject().text->text = Localizator::GetTextValue(textKey);
}

}  // namespace purrlens
