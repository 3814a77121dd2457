#include "privacy/privacy_localized_text.hpp"

#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"
#include "localisation/privacy_localizator.hpp"
#include "privacy/plain_text.hpp"

namespace purrlens {

void PrivacyLocalizedText::Configure(const SceneFields& fields) { key = fields.String("key"); }

void PrivacyLocalizedText::Awake() {
    if (!key.empty()) setKey(key);
}

void PrivacyLocalizedText::setKey(std::string_view textKey) {
    if (!gameObject().text) return;
    std::string text = PrivacyLocalizator::GetTextValue(textKey, platform());
    // The smaller tables lack the last keys; a button or line in English beats a blank one.
    if (text.empty() && PrivacyLocalizator::activeLanguage != PrivacyLocalizator::Language::English)
        text = PrivacyLocalizator::GetTextValueForLanguage(textKey, PrivacyLocalizator::Language::English);
    gameObject().text->text = PlainText::FromTable(text);
}

}  // namespace purrlens
