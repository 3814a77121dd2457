#include "game/screens/reticle_motion.hpp"

#include <cmath>

namespace purrlens {
namespace {

// The exact solution of x'' = -w^2 x - 2w x' over one step, so the frame rate changes nothing.
void Spring(float& value, float& velocity, float target, float w, float dt) {
    const float offset = value - target;
    const float c = velocity + w * offset;
    const float decay = std::exp(-w * dt);
    value = target + (offset + c * dt) * decay;
    velocity = (c - w * (offset + c * dt)) * decay;
}

}  // namespace

void ReticleMotion::Step(const Pose& target, float stiffness, float seconds) {
    if (!(seconds > 0) || !(stiffness > 0)) return;
    Spring(_pose.x, _velocity.x, target.x, stiffness, seconds);
    Spring(_pose.y, _velocity.y, target.y, stiffness, seconds);
    Spring(_pose.scale, _velocity.scale, target.scale, stiffness, seconds);
}

bool ReticleMotion::Moving() const {
    return std::abs(_velocity.x) > 0.5f || std::abs(_velocity.y) > 0.5f || std::abs(_velocity.scale) > 0.001f;
}

}  // namespace purrlens
