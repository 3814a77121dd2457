#pragma once

#include "localisation/localized_text_base.hpp"

namespace purrlens {

// Puts the localised text of `key`, in the game's active language, into its object's text label.
class LocalizedText final : public LocalizedTextBase {
protected:
    std::string Lookup(const std::string& textKey) override;
    void NoLabel(const std::string& textKey) override;
};

}  // namespace purrlens
