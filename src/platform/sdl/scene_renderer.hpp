#pragma once

#include "engine/engine.hpp"
#include "platform/sdl/camera_feed.hpp"
#include "platform/sdl/canvas_painter.hpp"

namespace purrlens {

// Draws the engine's object tree onto the canvas: every active object in tree order (parents
// under their children), each as camera picture, image, slider, toggle, then text.
class SceneRenderer final {
public:
    SceneRenderer(CanvasPainter& painter, CameraFeed& camera) : _painter(painter), _camera(camera) {}

    void Draw(const Engine& engine, bool cameraRunning);
    // Where an object lands on the canvas (its rectangle before rotation); negative scales flip.
    static CanvasRect CanvasRectOf(const WorldRect& world);

    int ObjectsDrawn() const { return _drawn; }

private:
    void DrawTree(const Engine& engine, const GameObject& object);
    void DrawObject(const Engine& engine, const GameObject& object);
    void DrawCamera(const CanvasRect& rect, float alpha);

    CanvasPainter& _painter;
    CameraFeed& _camera;
    bool _cameraRunning = false;
    TexturePtr _cameraTexture;
    CameraFeed::Frame _cameraFrame;
    int _drawn = 0;
};

}  // namespace purrlens
