#include "localisation/privacy_localized_text.hpp"

#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"
#include "localisation/privacy_localizator.hpp"

namespace purrlens {

void PrivacyLocalizedText::Configure(const SceneFields& fields) {
    key = fields.String("key");
}

void PrivacyLocalizedText::Start() {
    if (!key.empty()) setKey(key);
}

void PrivacyLocalizedText::setKey(const std::string& textKey) {
    // Looked up even without a label, so the first use still settles the language.
    std::string text = PrivacyLocalizator::GetTextValue(textKey, platform());
    if (gameObject().text) gameObject().text->text = std::move(text);
}

}  // namespace purrlens
