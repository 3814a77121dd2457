#pragma once

#include "engine/behaviour.hpp"
#include "engine/components.hpp"
#include "game/screens/reticle_motion.hpp"

namespace purrlens {

class AudioSource;
class GameObject;

// The scan frame follows the face the camera finds: it glides onto it and scales to it, and eases
// back to its place once no face has been seen for half a second. Without a face a hint asks the
// player to look into the camera; finding one shows a short "face found" note with a sound.
// Nothing here waits or takes taps: the scan works the same with or without a face.
class FaceReticle final : public Behaviour {
public:
    static constexpr double kLostSeconds = 0.5;    // no face for this long: back to the place
    static constexpr float kHintDelay = 0.5f;      // no face for this long: the hint shows
    static constexpr float kFoundSeconds = 1.2f;   // how long "face found" shows
    static constexpr float kFollowStiffness = 16;  // settles on a face in about 0.4 s
    static constexpr float kReturnStiffness = 6;   // goes back gently, in about a second

    GameObject* hint = nullptr;    // scene-set: "look into the camera"
    GameObject* found = nullptr;   // scene-set: "face found"
    AudioSource* sound = nullptr;  // scene-set: played when a face is found

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;

    const ReticleMotion& motion() const { return _motion; }

private:
    ReticleMotion::Pose TargetAround(float x, float y, float width, float height) const;

    RectTransform _home;
    ReticleMotion _motion;
    ReticleMotion::Pose _target;
    bool _started = false;
    bool _following = false;
    float _noFaceSeconds = 0;
    float _foundLeft = 0;
};

}  // namespace purrlens
