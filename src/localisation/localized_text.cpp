/*
 * Supplies the two steps the shared base leaves open: the lookup, in the UI tables, and the
 * missing label, which logs a warning.
 */
#include "localisation/localized_text.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

std::string LocalizedText::Lookup(const std::string& textKey) {
    return Localizator::GetTextValue(textKey);
}

void LocalizedText::NoLabel(const std::string& textKey) {
    Log::Warning(gameObject().Path() + ": LocalizedText needs a text label to show \"" + textKey + "\"");
}

}  // namespace purrlens
