#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// Puts the privacy text of `key`, in the device's language, into its object's text label on the
// first frame; an empty key leaves the label as laid out.
class PrivacyLocalizedText final : public Behaviour {
public:
    std::string key;  // scene-set

    void Configure(const SceneFields& fields) override;
    void Start() override;
    // Shows the text of `textKey` at once; `key` keeps its value.
    void setKey(const std::string& textKey);
};

}  // namespace purrlens
