#pragma once

#include <map>
#include <string>
#include <vector>

namespace purrlens {

class Platform;

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

// A rectangle in pixels of the drawn frame (the canvas), origin top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Position is the centre relative to the parent's centre, y pointing up (canvas units; the canvas is
// 720 x 1280). Scale multiplies the size and every child.
struct RectTransform {
    Vec2 position;
    Vec2 size{100, 100};
    Vec2 scale{1, 1};
};

struct Image {
    std::string sprite;  // resource path under assets/sprites, without extension ("cats/5")
    bool enabled = true;
    Color color;
    bool radial = false;  // filled clockwise from the top by fillAmount
    float fillAmount = 1.0f;
    bool raycastTarget = true;  // receives (and blocks) taps
    bool preserveAspect = false;
};

enum class TextAlign { Left, Center, Right };

struct TextLabel {
    std::string text;
    bool enabled = true;
    float fontSize = 36;
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

struct Slider {
    float value = 0;  // 0..1
    bool interactable = true;
};

struct Toggle {
    bool isOn = false;
};

// One animated property of an animator clip, sampled linearly between keys.
struct AnimTrack {
    enum class Property { X, Y, ScaleX, ScaleY, Scale, Alpha, Rotation, Fill } property = Property::Y;
    std::vector<std::pair<float, float>> keys;  // (time in seconds, value)
    float Sample(float t) const;
};

// A clip plays while its bool parameter is true (an empty parameter: always while enabled).
struct AnimClip {
    std::string parameter;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    float Duration() const;
};

// What an animator adds to its object this frame; the renderer applies it over the rectangle.
struct AnimPose {
    Vec2 offset;
    Vec2 scale{1, 1};
    float alpha = 1;
    float rotation = 0;
    float fill = -1;  // < 0: leave the image's fill amount alone
};

class Animator final {
public:
    bool enabled = true;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return _params.contains(name); }
    void DeclareParameter(const std::string& name, bool value) { _params[name] = value; }
    void AddClip(AnimClip clip);
    void Advance(float dt);
    const AnimPose& Pose() const { return _pose; }

private:
    std::map<std::string, bool> _params;
    std::vector<AnimClip> _clips;
    std::vector<float> _clipTime;
    AnimPose _pose;
};

// Plays a clip through the platform's mixer; one channel per source.
class AudioSource final {
public:
    std::string clip;  // path under assets/, e.g. "sounds/click.wav"
    bool enabled = true;
    bool loop = false;
    bool playOnStart = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    int PlayCount() const { return _playCount; }
    // The mixer it plays through; a source without one only counts its plays.
    void Attach(Platform& platform) { _platform = &platform; }

private:
    Platform* _platform = nullptr;
    bool _playing = false;
    int _playCount = 0;
};

}  // namespace purrlens
