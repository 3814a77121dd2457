#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// A one-paragraph text field, typing while its object is active: committed text goes in, the
// erase key takes the last character out, and the input method's composition (Russian, for one)
// shows after the text until it is committed. `Label` shows it with a caret; `Placeholder` shows
// only while nothing is typed. The text lives in memory only.
class TextField final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;

    const std::string& Text() const { return _text; }
    // Characters (code points), not bytes.
    static int Length(const std::string& utf8);

    GameObject* Label = nullptr;
    GameObject* Placeholder = nullptr;
    int MaxLength = 200;

private:
    void Show();
    std::string _text;
};

}  // namespace purrlens
