#pragma once

namespace purrlens {

class GameObject;

// Whether a window control takes taps. Our engine has no button component, so a control is its
// image: an interactable one catches taps and is drawn fully, a disabled one lets taps through and
// is drawn at half its alpha. Named taps reach an object whatever its image says, so controls also
// ask IsInteractable before acting.
class ControlState final {
public:
    ControlState() = delete;

    static void SetInteractable(GameObject* control, bool interactable);
    static bool IsInteractable(const GameObject& control);
};

}  // namespace purrlens
