/*
 * On a tap, plays the click if one is set and instantiates the template, unless a live root
 * already has the copy's name; the tap counts as handled either way.
 */
#include "privacy/privacy_window_opener.hpp"

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void PrivacyWindowOpener::Configure(const SceneFields& fields) {
    Template = fields.String("Template", "PrivacyLookWindow");
    click = fields.Audio("click");
}

bool PrivacyWindowOpener::OnTap() {
    if (click) click->Play();
    // The default template gives "PrivacyLookWindow(Clone)"; a destroyed root of that name does
    // not block a new copy.
    const std::string copy = Template + "(Clone)";
    for (const auto& root : engine().roots())
        if (!root->IsDestroyed() && root->name() == copy) return true;
    engine().Instantiate(Template);
    return true;
}

}  // namespace purrlens
