#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/components.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace purrlens {

class DrawList;
struct DrawOp;
class SpriteCache;
class TextCache;

// A rectangle on the canvas in pixels, origin top left, y down.
struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Drawing on the 720 x 1280 canvas: what the object tree, the toasts and overlays (adverts) are
// made of. Angles are degrees clockwise on screen, about the rectangle's centre.
class CanvasPainter final {
public:
    CanvasPainter(SDL_Renderer& renderer, SpriteCache& sprites, TextCache& texts)
        : _renderer(renderer), _sprites(sprites), _texts(texts) {}

    SDL_Renderer& renderer() const { return _renderer; }
    // Device pixels per canvas pixel of the target drawn on (the renderer's scale is set to the
    // same): pictures and texts are made at the pixels they cover, so they are copied unscaled.
    void SetPixelScale(float scale) { _scale = scale > 0 ? scale : 1; }
    // A rehearsal draws nothing: it asks the sprite cache to make, on its own threads, each picture
    // the frame would draw and the cache does not keep yet, and counts those (Unready).
    void BeginRehearsal() {
        _rehearsal = true;
        _unready = 0;
    }
    void EndRehearsal() { _rehearsal = false; }
    int Unready() const { return _unready; }
    // While recording nothing is drawn: each call is added to the list, its pictures made or kept
    // in the caches as drawing would, and Replay draws it later (under a clip rectangle, perhaps).
    void BeginRecording(DrawList& list);
    void EndRecording() { _recording = nullptr; }
    void Replay(const DrawOp& op);
    // Seconds of game time at this frame, for animated drawing.
    double Now() const { return _now; }
    void SetNow(double now) { _now = now; }

    void FillRect(const CanvasRect& rect, const Color& color, float angle = 0);
    void FillRoundedRect(const CanvasRect& rect, float radius, const Color& color);
    void FillEllipse(float cx, float cy, float rx, float ry, const Color& color);
    // The sprite stretched over the rectangle (or fitted inside it, keeping its aspect); an empty
    // sprite path draws the plain colour. False when the sprite is missing (drawn as nothing).
    // `steadySize`: the picture keeps this size from frame to frame, so it is worth a raster of
    // exactly its pixels (copied without scaling); animated sizes share size steps instead.
    bool DrawImage(const std::string& sprite, const CanvasRect& rect, const Color& color, float angle = 0,
                   bool preserveAspect = false, SDL_RendererFlip flip = SDL_FLIP_NONE,
                   bool steadySize = false);
    // There is a picture by that name (no warning when there is none).
    bool HasSprite(const std::string& sprite) const;
    // Only the pie of `amount` (0..1) clockwise from the top.
    bool DrawRadial(const std::string& sprite, const CanvasRect& rect, const Color& color, float amount,
                    float angle = 0);
    // Wrapped to the rectangle's width, aligned, centred vertically. Text too big for the
    // rectangle is drawn smaller until it fits, down to half its size; below that it overflows.
    void DrawText(const std::string& text, const CanvasRect& rect, float fontSize, const Color& color,
                  TextAlign align, bool bold, float angle = 0);
    // The size the text takes when wrapped at wrapWidth (0: only at newlines). Measured with the
    // alignment it is drawn with, the picture made for the measure is the one drawn.
    std::optional<Vec2> MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth,
                                    TextAlign align = TextAlign::Center);
    // Only the height of that: any width, however large (a one-line measure), costs a picture no
    // wider than the text.
    std::optional<float> MeasureTextHeight(const std::string& text, float fontSize, bool bold,
                                           float wrapWidth, TextAlign align = TextAlign::Center);
    // A texture filling the rectangle, cropped to its aspect (the camera picture); `version` counts
    // the pictures put in it, so a frame with a new one differs from the last.
    void DrawCovering(SDL_Texture& texture, int width, int height, const CanvasRect& rect, const Color& color,
                      SDL_RendererFlip flip, std::uint64_t version = 0);

    static SDL_Color ToSdl(const Color& color);

private:
    using FitKey = std::tuple<std::string, int, bool, int, int, int>;
    // The largest pixel size, from `pixelSize` down, at which the text fits the rectangle.
    int FittedSize(const std::string& text, int pixelSize, bool bold, int wrapWidth, int height,
                   TextAlign align);

    SDL_Renderer& _renderer;
    SpriteCache& _sprites;
    TextCache& _texts;
    double _now = 0;
    float _scale = 1;
    bool _rehearsal = false;
    int _unready = 0;
    DrawList* _recording = nullptr;
    std::map<FitKey, int> _fitted;  // sizes found for texts that did not fit at their own
};

}  // namespace purrlens
