/*
 * Turns keyed clips into one pose per frame and passes sound requests to the platform. Advance
 * moves each playing clip's clock, samples its tracks at that time and folds the values into a
 * pose rebuilt from neutral on every call. Parameters set beforehand decide which clips play.
 */
#include "engine/components.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform.hpp"

namespace purrlens {

// Needs keys in ascending time. Outside their range the nearest end value holds. With keys (0, 0)
// and (2, 10), t = 0.5 gives 0 + 10 * 0.5 / 2 = 2.5.
float AnimTrack::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t <= t1) {
            const auto& [t0, v0] = keys[i - 1];
            // The test keeps two keys at one time from dividing by zero.
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    }
    return keys.back().second;
}

float AnimClip::Duration() const {
    float d = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().first);
    return d;
}

void Animator::SetBool(const std::string& name, bool value) {
    _params[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    // Looking up with find, not [], keeps a query from declaring the parameter.
    auto it = _params.find(name);
    return it != _params.end() && it->second;
}

void Animator::AddClip(AnimClip clip) {
    _clips.push_back(std::move(clip));
    // _clipTime runs parallel to _clips, so both must grow together.
    _clipTime.push_back(0);
}

void Animator::Advance(float dt) {
    _pose = AnimPose{};
    // Disabled, the object gets the neutral pose while the clip clocks stand still, so enabling it
    // resumes where it stopped.
    if (!enabled) return;
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        const AnimClip& clip = _clips[i];
        const bool playing = clip.parameter.empty() || GetBool(clip.parameter);
        if (!playing) {
            // A clip whose parameter is off rewinds, so it starts from its first key next time.
            _clipTime[i] = 0;
            continue;
        }
        _clipTime[i] += dt;
        const float duration = clip.Duration();
        float t = _clipTime[i];
        // With a duration of 2, a clock of 4.5 samples at 0.5. A zero duration would make fmod
        // return NaN. A clip that doesn't loop runs past its end and holds its last values.
        if (clip.loop && duration > 0) t = std::fmod(t, duration);
        for (const auto& track : clip.tracks) {
            const float v = track.Sample(t);
            using P = AnimTrack::Property;
            // Clips playing together combine: offsets and rotation add, scale and alpha multiply
            // (1.5 and 2 give 3), and for fill the last track wins.
            switch (track.property) {
                case P::X:
                    _pose.offset.x += v;
                    break;
                case P::Y:
                    _pose.offset.y += v;
                    break;
                case P::ScaleX:
                    _pose.scale.x *= v;
                    break;
                case P::ScaleY:
                    _pose.scale.y *= v;
                    break;
                case P::Scale:
                    _pose.scale.x *= v;
                    _pose.scale.y *= v;
                    break;
                case P::Alpha:
                    _pose.alpha *= v;
                    break;
                case P::Rotation:
                    _pose.rotation += v;
                    break;
                case P::Fill:
                    _pose.fill = v;
                    break;
            }
        }
    }
}

void AudioSource::Play() {
    _playing = true;
    // Counted even when disabled or without a platform. The playing flag then stays set until
    // Stop, whatever the clip's length.
    ++_playCount;
    if (_platform && enabled) _platform->PlaySound(this, clip, loop);
}

void AudioSource::Stop() {
    _playing = false;
    // Doesn't look at enabled, so a source disabled while sounding can still be silenced.
    if (_platform) _platform->StopSound(this);
}

}  // namespace purrlens
