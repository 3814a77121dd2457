#pragma once

#include "engine/engine.hpp"
#include "platform/camera/camera_feed.hpp"
#include "platform/sdl/canvas_painter.hpp"

namespace purrlens {

// Draws the engine's object tree onto the canvas: every active object in tree order (parents
// under their children), each as camera picture, image, slider, toggle, then text. A slider on an
// image of its own is a switch: the image is its track and a knob shows the value. Toggles are
// check boxes.
class SceneRenderer final {
public:
    static constexpr const char* kCheckedSprite = "ui/checkbox_checked";
    static constexpr const char* kUncheckedSprite = "ui/checkbox_empty";
    static constexpr const char* kKnobSprite = "ui/toggle_knob";

    SceneRenderer(CanvasPainter& painter, CameraFeed& camera) : _painter(painter), _camera(camera) {}

    void Draw(const Engine& engine, bool cameraRunning);
    // Where an object lands on the canvas (its rectangle before rotation); negative scales flip.
    static CanvasRect CanvasRectOf(const WorldRect& world);

    int ObjectsDrawn() const { return _drawn; }

private:
    void DrawTree(const Engine& engine, const GameObject& object, bool animatedAbove);
    // steadySize: no animator above or on it changes its size from frame to frame.
    void DrawObject(const Engine& engine, const GameObject& object, bool steadySize);
    void DrawCamera(const CanvasRect& rect, float alpha);
    void DrawText(const GameObject& object, const WorldRect& world, const CanvasRect& rect, float alpha,
                  float angle);
    void DrawCheckBox(const CanvasRect& rect, bool checked, float alpha);
    void DrawSwitchKnob(const CanvasRect& track, float value, float alpha);

    CanvasPainter& _painter;
    CameraFeed& _camera;
    bool _cameraRunning = false;
    TexturePtr _cameraTexture;
    CameraFeed::Frame _cameraFrame;
    std::uint64_t _cameraPictures = 0;  // pictures put in the camera's texture
    int _drawn = 0;
};

}  // namespace purrlens
