#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// Puts the localised text of `key` into its object's text label on the first frame; an empty key
// leaves the label as laid out.
class LocalizedText final : public Behaviour {
public:
    std::string key;  // scene-set

    void Configure(const SceneFields& fields) override;
    void Start() override;
    // Shows the text of `textKey` at once; `key` keeps its value.
    void setKey(const std::string& textKey);
};

}  // namespace purrlens
