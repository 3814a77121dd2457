#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// What the UI and privacy text behaviours share: a scene-set key whose text fills the object's text
// label on the first frame; an empty key leaves the label as laid out. Each table says how a key is
// looked up and what a missing label means.
class LocalizedTextBase : public Behaviour {
public:
    std::string key;  // scene-set

    void Configure(const SceneFields& fields) final;
    void Start() final;
    // Shows the text of `textKey` at once; `key` keeps its value.
    void setKey(const std::string& textKey);

protected:
    virtual std::string Lookup(const std::string& textKey) = 0;
    // The object has no text label to show the text of `textKey` in.
    virtual void NoLabel(const std::string& textKey) = 0;
};

}  // namespace purrlens
