#include "privacy/control_state.hpp"

#include <algorithm>

#include "engine/game_object.hpp"

namespace purrlens {

void ControlState::SetInteractable(GameObject* control, bool interactable) {
    if (!control) return;
    // A control without a picture still needs somewhere to keep its state: an image not drawn.
    if (!control->image) {
        control->image = Image{};
        control->image->enabled = false;
    }
    Image& image = *control->image;
    if (image.raycastTarget == interactable) return;
    image.raycastTarget = interactable;
    // Halving and doubling are exact, so the scene's alpha comes back unchanged.
    image.color.a = interactable ? std::min(1.0f, image.color.a * 2) : image.color.a / 2;
}

bool ControlState::IsInteractable(const GameObject& control) {
    return !control.image || control.image->raycastTarget;
}

}  // namespace purrlens
