#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components.hpp"
#include "platform/sdl/canvas_painter.hpp"

namespace purrlens {

// One drawing call of a frame, as CanvasPainter recorded it: what was asked for (which, with the
// size of the picture it resolved to, decides every pixel it draws), and where it may draw.
struct DrawOp {
    enum class Kind { Fill, RoundedFill, Ellipse, Image, Radial, Text, Covering };
    Kind kind = Kind::Fill;
    std::string name;  // sprite path or text
    CanvasRect rect;   // as asked for (an ellipse's bounding box)
    Color color;
    float angle = 0;
    float extra = 0;  // corner radius, radial amount or font size
    int flags = 0;    // flip, kept aspect, steady size, bold, alignment
    int pictureWidth = 0, pictureHeight = 0;
    std::uint64_t version = 0;       // of a picture whose pixels change (the camera's)
    SDL_Texture* texture = nullptr;  // that picture, for this frame only
    CanvasRect bounds;               // canvas pixels it may touch
    // Drawn under a clip rectangle, it draws the same pixels inside it as without one. Not so for
    // a scaled, turned or flipped copy: SDL re-fits a clipped scaled copy to whole pixels.
    bool clipExact = true;
    // Every pixel of its bounds is replaced, whatever was there (an unturned opaque fill or picture).
    bool opaque = false;

    bool SameDrawing(const DrawOp& other) const {
        return kind == other.kind && name == other.name && rect.x == other.rect.x && rect.y == other.rect.y &&
               rect.width == other.rect.width && rect.height == other.rect.height && color == other.color &&
               angle == other.angle && extra == other.extra && flags == other.flags &&
               pictureWidth == other.pictureWidth && pictureHeight == other.pictureHeight &&
               version == other.version;
    }
};

// A frame's calls in order. Slots are reused from frame to frame, so a steady frame's texts and
// names are copied into memory they already have.
class DrawList final {
public:
    DrawOp& Add() {
        if (_size == _ops.size()) _ops.emplace_back();
        return _ops[_size++];
    }
    void Clear() { _size = 0; }
    std::size_t size() const { return _size; }
    const DrawOp& operator[](std::size_t i) const { return _ops[i]; }
    const DrawOp* begin() const { return _ops.data(); }
    const DrawOp* end() const { return _ops.data() + _size; }
    // Leaves out the calls whose bounds a later opaque call covers: they change no pixel of the
    // frame (the consent window over the whole screen hides the animation of the splash below it),
    // so they are neither compared nor drawn.
    void DropHidden(float scaleX, float scaleY, int width, int height);

private:
    std::vector<DrawOp> _ops;
    std::size_t _size = 0;
};

// The target pixels a canvas rectangle may touch, widened by a few for rounding and filtering, within
// a target of width x height.
SDL_Rect PixelBounds(const CanvasRect& bounds, float scaleX, float scaleY, int width, int height);
bool Overlap(const SDL_Rect& a, const SDL_Rect& b);

// The target's pixels, as rectangles, that may differ between a frame drawn from `shown` and one
// drawn from `next` on a target of width x height pixels, `scale` target pixels per canvas pixel:
// the bounds of every call that is not the same in both, widened until no call that is not clip
// exact crosses an edge, and merged. Empty when the two frames draw the same picture.
std::vector<SDL_Rect> FrameDamage(const DrawList& shown, const DrawList& next, float scaleX, float scaleY,
                                  int width, int height);

}  // namespace purrlens
