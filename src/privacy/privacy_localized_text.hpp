#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour.hpp"

namespace purrlens {

// Puts a privacy text, in the device's language, into its object's label (the English text
// where the language's table lacks the key).
class PrivacyLocalizedText final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Awake() override;

    void setKey(std::string_view key);

    std::string key;
};

}  // namespace purrlens
