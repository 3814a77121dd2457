#pragma once

#include "localisation/localized_text_base.hpp"

namespace purrlens {

// Puts the privacy text of `key`, in the device's language, into its object's text label.
class PrivacyLocalizedText final : public LocalizedTextBase {
protected:
    std::string Lookup(const std::string& textKey) override;
    void NoLabel(const std::string& textKey) override;
};

}  // namespace purrlens
