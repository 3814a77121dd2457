#include "privacy/policy_scroll.hpp"

#include <algorithm>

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
void PolicyScroll::LateUpdate() {
    Place();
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
