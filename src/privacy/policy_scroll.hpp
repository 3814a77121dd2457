#pragma once

#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/components.hpp"
#include "privacy/privacy_command_target.hpp"

namespace purrlens {

// A scrolling viewport, on the viewport object: `Anchor` (the content's parent) sits at the
// viewport's top edge raised by the scroll offset, which the up and down arrows move by `Step`,
// the mouse wheel and a drag over the viewport move as far as they go, and which stays between
// the top and the content's end. Arrows show only where there is more.
// The engine draws no clipping: the window covers what lies outside the viewport.
class PolicyScroll final : public Behaviour, public PrivacyCommandTarget {
public:
    void Configure(const SceneFields& fields) override;
    void OnEnable() override;
    void LateUpdate() override;
    bool RunCommand(std::string_view command) override;

    void ScrollBy(float delta);
    float Offset() const { return _offset; }
    float MaxOffset() const;

    GameObject* Content = nullptr;
    GameObject* Anchor = nullptr;
    GameObject* UpArrow = nullptr;
    GameObject* DownArrow = nullptr;
    float Step = 160;

private:
    void Place();
    // A wheel or drag at this canvas pixel is over the viewport, with nothing on top of it there.
    bool Reaches(Vec2 canvasPixel) const;
    float _offset = 0;
};

}  // namespace purrlens
