#pragma once

namespace purrlens {

// A critically damped spring on the scan frame's centre and scale: it moves to its target as fast
// as it can without overshooting, so a face that holds still gets a frame that holds still.
class ReticleMotion final {
public:
    struct Pose {
        float x = 0, y = 0, scale = 1;
    };

    ReticleMotion() = default;
    explicit ReticleMotion(Pose start) : _pose(start) {}

    // Moves `seconds` on towards `target` with the given stiffness (per second: about 6 over it
    // settles the frame within 2 % of the way).
    void Step(const Pose& target, float stiffness, float seconds);
    const Pose& pose() const { return _pose; }
    bool Moving() const;

private:
    Pose _pose;
    Pose _velocity{0, 0, 0};
};

}  // namespace purrlens
