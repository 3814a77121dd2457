#include "privacy/policy_scroll.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void PolicyScroll::Configure(const SceneFields& fields) {
    Content = fields.Object("Content");
    Anchor = fields.Object("Anchor");
    UpArrow = fields.Object("UpArrow");
    DownArrow = fields.Object("DownArrow");
    Step = fields.Float("Step", 160);
    if (!(Step > 0)) {
        Log::Warning("PolicyScroll: Step must be above 0; using 160");
        Step = 160;
    }
    if (!Content || !Anchor) Log::Error("PolicyScroll: the scene sets no Content or Anchor; nothing scrolls");
}

void PolicyScroll::OnEnable() {
    Place();
}
// The wheel and a drag over the text scroll it too, unless something drawn on top of the viewport
// takes the pointer there (the window under it does not).
void PolicyScroll::LateUpdate() {
    for (const Input::Scroll& scroll : input().Scrolls())
        if (Reaches(scroll.at)) _offset += scroll.amount;
    Place();
}

bool PolicyScroll::Reaches(Vec2 canvasPixel) const {
    const Engine& e = engine();
    const Vec2 p{canvasPixel.x - Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - canvasPixel.y};
    if (!e.WorldRectOf(gameObject()).Contains(p)) return false;
    const GameObject* hit = e.HitTest(canvasPixel);
    if (!hit) return true;
    // The tree is drawn in walk order: what comes after the viewport, outside it, lies on top.
    bool seenViewport = false, covered = false;
    e.Walk([&](GameObject& o) {
        if (&o == &gameObject()) seenViewport = true;
        if (&o != hit || !seenViewport) return;
        const GameObject* up = hit;
        while (up && up != &gameObject()) up = up->parent();
        covered = up == nullptr;
    });
    return !covered;
}

bool PolicyScroll::RunCommand(std::string_view command) {
    if (command == "ScrollUp")
        ScrollBy(-Step);
    else if (command == "ScrollDown")
        ScrollBy(Step);
    else
        return false;
    return true;
}

float PolicyScroll::MaxOffset() const {
    if (!Content) return 0;
    return std::max(0.0f, Content->rect.size.y - gameObject().rect.size.y);
}

void PolicyScroll::ScrollBy(float delta) {
    _offset += delta;
    Place();
}

void PolicyScroll::Place() {
    if (!Content || !Anchor) return;
    const float max = MaxOffset();
    _offset = std::clamp(_offset, 0.0f, max);
    Anchor->rect.position.y = gameObject().rect.size.y * 0.5f + _offset;
    if (UpArrow) UpArrow->SetActive(_offset > 0);
    if (DownArrow) DownArrow->SetActive(_offset < max);
}

}  // namespace purrlens
