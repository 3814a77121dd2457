/*
 * Holds small helpers that switch animations, sounds and groups of images or texts, and that read
 * an index out of an object's name. The animation helpers accept a null object or one without an
 * animator and then do nothing, so the result of a failed name lookup can be passed straight in.
 */
#include "game/screens/meta_screen_steps.hpp"

#include <charconv>

#include "game/screens/screen_objects.hpp"

namespace purrlens {

namespace {
constexpr const char* kPlay = "play";
}  // namespace

void StartAnimation(GameObject* object) {
    if (!object || !object->animator) return;
    object->animator->enabled = true;
    if (object->animator->HasParameter(kPlay)) object->animator->SetBool(kPlay, true);
}

void StopAnimation(GameObject* object) {
    if (!object || !object->animator) return;
    // Left enabled, so the cleared clip rewinds on the next frame.
    if (object->animator->HasParameter(kPlay))
        object->animator->SetBool(kPlay, false);
    else
        object->animator->enabled = false;
}

// StopAnimation leaves an animator that has the parameter enabled, so being enabled proves nothing
// there and the parameter decides. Without the parameter, enabled means playing.
bool AnimationPlaying(const GameObject* object) {
    if (!object || !object->animator || !object->animator->enabled) return false;
    return !object->animator->HasParameter(kPlay) || object->animator->GetBool(kPlay);
}

void StartAnimationAndSound(const Engine& engine, const std::string& name) {
    GameObject* o = FindObject(engine, name);
    StartAnimation(o);
    // The sound does not depend on the animator: an object with audio alone still plays it.
    if (o && o->audio) o->audio->Play();
}

void StopAnimationAndSound(const Engine& engine, const std::string& name) {
    GameObject* o = FindObject(engine, name);
    StopAnimation(o);
    if (o && o->audio) o->audio->Stop();
}

void ShowImages(const std::vector<GameObject*>& objects, bool shown) {
    for (GameObject* o : objects) SetImageShown(o, shown);
}

void ShowTexts(const std::vector<GameObject*>& objects, bool shown) {
    for (GameObject* o : objects) SetTextShown(o, shown);
}

int IndexAfter(std::string_view name, std::string_view prefix, int count) {
    if (!name.starts_with(prefix)) return -1;
    const std::string_view digits = name.substr(prefix.size());
    // Testing the first character also rejects a minus sign, which from_chars would accept.
    // "basic_cat_0" gives 0, but "basic_cat_07" gives -1.
    if (digits.empty() || digits[0] < '0' || digits[0] > '9' || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for int reports an error, and trailing text as in "12x" leaves end short
    // of the last character. With a count of 48, 47 passes and 48 does not.
    if (error != std::errc{} || end != digits.data() + digits.size() || value < 0 || value >= count)
        return -1;
    return value;
}

}  // namespace purrlens
