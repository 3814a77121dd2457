/*
 * Moves and scales the scan frame towards the detected face, or towards its layout place when
 * there is none. Each update picks a target, lets ReticleMotion step towards it and writes the
 * resulting pose to the object's rectangle. The change from not following to following triggers
 * the sound and the note, while the time without a face brings up the hint. The layout rectangle
 * saved in Start is the reference for all of it.
 */
#include "game/screens/face_reticle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/screen_objects.hpp"

namespace purrlens {
namespace {

// The frame is drawn around the face with room for the hair and chin.
constexpr float kFaceToFrame = 1.9f;
constexpr float kMinScale = 0.3f;
// Detections of a still face wander by a few pixels: smaller changes leave the target alone.
constexpr float kStillPixels = 6;
constexpr float kStillScale = 0.03f;

}  // namespace

void FaceReticle::Configure(const SceneFields& fields) {
    hint = fields.Object("hint");
    found = fields.Object("found");
    sound = fields.Audio("sound");
}

void FaceReticle::Start() {
    _home = gameObject().rect;
    // Motion and target both begin at the layout place, so the frame does not move until a face is
    // found.
    _motion = ReticleMotion({_home.position.x, _home.position.y, 1});
    _target = _motion.pose();
    _started = true;
    SetTextShown(hint, false);
    SetTextShown(found, false);
}

ReticleMotion::Pose FaceReticle::TargetAround(float x, float y, float width, float height) const {
    // Canvas pixels (top left, y down) to the frame's place under its parent (centre, y up).
    float parentX = 0, parentY = 0;
    if (const GameObject* parent = gameObject().parent()) {
        const WorldRect world = engine().WorldRectOf(*parent);
        parentX = world.cx;
        parentY = world.cy;
    }
    const float cx = x + width / 2 - Engine::kCanvasWidth / 2 - parentX;
    const float cy = Engine::kCanvasHeight / 2 - (y + height / 2) - parentY;
    // The larger ratio wins, so the face fits in both directions. For a 400 by 400 frame and a
    // face 100 wide and 120 high, the ratios are 0.475 and 0.57, giving 0.57. The floor of 1 on
    // the size prevents division by zero, and the clamp keeps the frame from outgrowing its layout
    // size.
    const float scale = std::max(height * kFaceToFrame / std::max(1.0f, _home.size.y),
                                 width * kFaceToFrame / std::max(1.0f, _home.size.x));
    return {cx, cy, std::clamp(scale, kMinScale, 1.0f)};
}

void FaceReticle::Update() {
    if (!_started) return;
    const float dt = time().deltaTime;
    const auto face = platform().CameraFace();
    const bool following = face && face->secondsAgo <= kLostSeconds;
    ReticleMotion::Pose target{_home.position.x, _home.position.y, 1};
    if (following) {
        target = TargetAround(face->x, face->y, face->width, face->height);
        // Compared with the last accepted target, not the last detection, so a slow drift still
        // moves the frame once it adds up to 6 pixels. The first detection after a loss is always
        // accepted.
        const bool still = _following && std::abs(target.x - _target.x) < kStillPixels &&
                           std::abs(target.y - _target.y) < kStillPixels &&
                           std::abs(target.scale - _target.scale) < kStillScale;
        if (still) target = _target;
    }
    _target = target;
    _motion.Step(target, following ? kFollowStiffness : kReturnStiffness, dt);

    RectTransform& rect = gameObject().rect;
    rect.position = {_motion.pose().x, _motion.pose().y};
    rect.scale = {_home.scale.x * _motion.pose().scale, _home.scale.y * _motion.pose().scale};

    if (following && !_following) {
        _foundLeft = kFoundSeconds;
        if (sound) sound->Play();
    }
    // Updated only now, because the stillness test and the found note above need the previous
    // frame's value.
    _following = following;
    _noFaceSeconds = following ? 0 : _noFaceSeconds + dt;
    _foundLeft = std::max(0.0f, _foundLeft - dt);
    // The count starts once following ends, so after a lost face the hint comes about a second
    // after the last detection: 0.5 seconds of grace plus 0.5 of delay.
    SetTextShown(hint, !following && _noFaceSeconds >= kHintDelay);
    SetTextShown(found, _foundLeft > 0);
}

}  // namespace purrlens
