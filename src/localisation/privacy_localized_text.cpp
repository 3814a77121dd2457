#include "localisation/privacy_localized_text.hpp"

#include "localisation/privacy_localizator.hpp"

namespace purrlens {

std::string PrivacyLocalizedText::Lookup(const std::string& textKey) {
    return PrivacyLocalizator::GetTextValue(textKey, platform());
}

// Looked up all the same, so the first use still settles the language.
void PrivacyLocalizedText::NoLabel(const std::string& textKey) {
    Lookup(textKey);
}

}  // namespace purrlens
