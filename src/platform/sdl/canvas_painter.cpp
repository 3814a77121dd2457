/*
 * Turns canvas-level calls into SDL drawing, with the same methods serving three modes. Drawing
 * goes straight to the renderer, recording stores the arguments as ops in a DrawList, and a
 * rehearsal only asks the sprite cache to prepare pictures. Replay unpacks an op and calls the
 * matching method again, so layout is worked out twice from the same arguments and must happen at
 * the same pixel scale. Recording has to be ended before a replay, or the replayed calls would be
 * added to the list instead of drawn. Sprites and texts are requested in device pixels, while
 * positions stay in canvas pixels.
 */
#include "platform/sdl/canvas_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/radial_fill.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"

namespace purrlens {
namespace {

// Rounds to the nearest step, so an alpha of 0.999 gives 254.7 and becomes 255. Opacity is
// therefore tested on the converted channel, not on the float.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// With y pointing down a positive angle turns clockwise: a point 10 to the right of the centre
// ends up 10 below it at 90 degrees. Angle 0 returns the point untouched, free of rounding.
SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint centre, float angle) {
    if (angle == 0) return p;
    const float r = angle * std::numbers::pi_v<float> / 180, c = std::cos(r), s = std::sin(r);
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// Each triangle shares vertex 0, so n vertices give n - 2 triangles: four corners become 0,1,2 and
// 0,2,3. The other vertices must go round the outline in order, and a closed shape has to repeat
// its first rim vertex, because nothing joins the last one back to it.
void Fan(SDL_Renderer& renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() < 3) return;
    std::vector<int> indices;
    indices.reserve((vertices.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(&renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// The bounding box of the rectangle turned about `pivot` (its centre by default).
CanvasRect Turned(const CanvasRect& r, float angle, std::optional<SDL_FPoint> pivot = std::nullopt) {
    if (angle == 0) return r;
    const SDL_FPoint centre = pivot.value_or(SDL_FPoint{r.x + r.width / 2, r.y + r.height / 2});
    // Starts inside out, so that the first corner sets all four limits. A 100 x 20 rectangle
    // turned by 90 degrees about its centre comes out as 20 x 100.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (SDL_FPoint corner : {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.width, r.y},
                              SDL_FPoint{r.x, r.y + r.height}, SDL_FPoint{r.x + r.width, r.y + r.height}}) {
        const SDL_FPoint p = Rotate(corner, centre, angle);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A copy of a w x h picture onto `dst` is at whole pixels, unturned and unflipped: clipping it
// only leaves pixels out.
bool CopiesExactly(int w, int h, const CanvasRect& dst, float scale, float angle, int flip) {
    // The casts cut fractions off, so a size that comes out a hair under a whole number, 100.9999
    // for a 101-pixel picture, would fail the test. DrawText pads its size on scaled targets for
    // this reason.
    return angle == 0 && flip == SDL_FLIP_NONE && w == static_cast<int>(dst.width * scale) &&
           h == static_cast<int>(dst.height * scale);
}

}  // namespace

// Only a pointer to the list is kept, so the list must live until EndRecording. What it held
// before is dropped.
void CanvasPainter::BeginRecording(DrawList& list) {
    list.Clear();
    _recording = &list;
}

void CanvasPainter::Replay(const DrawOp& op) {
    // Bits 0 and 1 hold the flip, 4 the aspect, 8 the steady size, 16 bold, and the text alignment
    // starts at bit 5. Bold text with alignment value 2 is stored as 16 + 64 = 80, and 80 >> 5
    // gives 2 back. The recording methods must pack them the same way.
    const bool aspect = (op.flags & 4) != 0, steady = (op.flags & 8) != 0, bold = (op.flags & 16) != 0;
    switch (op.kind) {
        case DrawOp::Kind::Fill:
            FillRect(op.rect, op.color, op.angle);
            break;
        case DrawOp::Kind::RoundedFill:
            FillRoundedRect(op.rect, op.extra, op.color);
            break;
        case DrawOp::Kind::Ellipse:
            // The op holds the bounding box, so the centre and radii are worked back from it.
            FillEllipse(op.rect.x + op.rect.width / 2, op.rect.y + op.rect.height / 2, op.rect.width / 2,
                        op.rect.height / 2, op.color);
            break;
        case DrawOp::Kind::Image:
            // The rectangle is the one the caller gave, before any aspect fit, and the sprite is
            // looked up again by name.
            DrawImage(op.name, op.rect, op.color, op.angle, aspect,
                      static_cast<SDL_RendererFlip>(op.flags & 3), steady);
            break;
        case DrawOp::Kind::Radial:
            DrawRadial(op.name, op.rect, op.color, op.extra, op.angle);
            break;
        case DrawOp::Kind::Text:
            DrawText(op.name, op.rect, op.extra, op.color, static_cast<TextAlign>(op.flags >> 5), bold,
                     op.angle);
            break;
        case DrawOp::Kind::Covering:
            // This op refers to the texture itself, so the texture must still exist at replay. The
            // version is not passed on, since drawing does not use it.
            DrawCovering(*op.texture, op.pictureWidth, op.pictureHeight, op.rect, op.color,
                         static_cast<SDL_RendererFlip>(op.flags & 3));
            break;
    }
}

namespace {

// Adds an op with neutral values, after which each method fills in what its kind needs. An op is
// not opaque until its method has shown that it covers its whole bounds.
DrawOp& Recorded(DrawList& list, DrawOp::Kind kind, const CanvasRect& rect, const Color& color,
                 float angle = 0) {
    DrawOp& op = list.Add();
    op.kind = kind;
    op.name.clear();
    op.rect = rect;
    op.color = color;
    op.angle = angle;
    op.extra = 0;
    op.flags = 0;
    op.pictureWidth = op.pictureHeight = 0;
    op.version = 0;
    op.texture = nullptr;
    op.bounds = Turned(rect, angle);
    op.clipExact = true;
    op.opaque = false;
    return op;
}

}  // namespace

SDL_Color CanvasPainter::ToSdl(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void CanvasPainter::FillRect(const CanvasRect& rect, const Color& color, float angle) {
    if (_rehearsal || color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    if (_recording) {
        // Uses the same rounded alpha as the direct path below, so both agree on what is opaque. A
        // turned fill leaves the corners of its bounds uncovered and does not count.
        Recorded(*_recording, DrawOp::Kind::Fill, rect, color, angle).opaque =
            angle == 0 && Channel(color.a) == 255;
        return;
    }
    const SDL_Color c = ToSdl(color);
    if (angle == 0) {
        // An opaque fill needs no blending, which the software renderer does pixel by pixel.
        SDL_SetRenderDrawBlendMode(&_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&_renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
        SDL_RenderFillRectF(&_renderer, &r);
        return;
    }
    const SDL_FPoint centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // Listed in order round the outline; a crossed order would make the two triangles overlap and
    // leave a gap.
    const std::array<SDL_FPoint, 4> corners{
        SDL_FPoint{rect.x, rect.y}, SDL_FPoint{rect.x + rect.width, rect.y},
        SDL_FPoint{rect.x + rect.width, rect.y + rect.height}, SDL_FPoint{rect.x, rect.y + rect.height}};
    std::vector<SDL_Vertex> quad;
    for (const auto& p : corners) quad.push_back({Rotate(p, centre, angle), c, {0, 0}});
    Fan(_renderer, nullptr, quad);
}

void CanvasPainter::FillEllipse(float cx, float cy, float rx, float ry, const Color& color) {
    if (_rehearsal || color.a <= 0 || rx <= 0 || ry <= 0) return;
    if (_recording) {
        Recorded(*_recording, DrawOp::Kind::Ellipse, {cx - rx, cy - ry, 2 * rx, 2 * ry}, color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    constexpr int kSegments = 40;
    // The centre comes first, then 41 rim points of which the last repeats the first, giving 40
    // triangles that close the ellipse.
    std::vector<SDL_Vertex> fan{{{cx, cy}, c, {0, 0}}};
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / kSegments;
        fan.push_back({{cx + rx * std::cos(a), cy + ry * std::sin(a)}, c, {0, 0}});
    }
    Fan(_renderer, nullptr, fan);
}

void CanvasPainter::FillRoundedRect(const CanvasRect& rect, float radius, const Color& color) {
    if (_rehearsal) return;
    // At most half the shorter side, so corners never overlap: a 100 x 30 rectangle asked for
    // radius 40 gets 15 and has half-round ends.
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    // Comes before the recording branch because FillRect does its own recording; such a shape is
    // stored as a plain fill.
    if (radius < 1) return FillRect(rect, color);
    if (_recording) {
        if (color.a > 0) Recorded(*_recording, DrawOp::Kind::RoundedFill, rect, color).extra = radius;
        return;
    }
    const SDL_Color c = ToSdl(color);
    // One convex outline: a quarter circle at each corner.
    constexpr int kSteps = 8;
    const float x0 = rect.x + radius, x1 = rect.x + rect.width - radius;
    const float y0 = rect.y + radius, y1 = rect.y + rect.height - radius;
    // The order must match the angles below: corner 0 sweeps from straight up to right about the
    // top right centre, corner 1 from right to down about the bottom right one, and so on
    // clockwise.
    const std::array<SDL_FPoint, 4> centres{SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1},
                                            SDL_FPoint{x0, y0}};
    std::vector<SDL_Vertex> fan{{{rect.x + rect.width / 2, rect.y + rect.height / 2}, c, {0, 0}}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            const float a = std::numbers::pi_v<float> * (-0.5f + 0.5f * corner + 0.5f * i / kSteps);
            fan.push_back(
                {{centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)},
                 c,
                 {0, 0}});
        }
    // Closes the outline from the end of the top left corner to the start of the top right one.
    // Entry 0 is the centre, so the first rim point is entry 1.
    fan.push_back(fan[1]);
    Fan(_renderer, nullptr, fan);
}

bool CanvasPainter::DrawImage(const std::string& sprite, const CanvasRect& rect, const Color& color,
                              float angle, bool preserveAspect, SDL_RendererFlip flip, bool steadySize) {
    // Nothing to draw counts as success; false is kept for a missing sprite.
    if (rect.width <= 0 || rect.height <= 0) return true;
    if (sprite.empty()) {
        FillRect(rect, color, angle);
        return true;
    }
    CanvasRect target = rect;
    if (preserveAspect)
        if (const auto natural = _sprites.NaturalSize(sprite)) {
            // The smaller ratio wins, so the whole picture fits: a 200 x 100 sprite in a 100 x 100
            // rectangle is drawn 100 x 50, starting 25 down. Without a known natural size the
            // sprite fills the rectangle.
            const float scale = std::min(rect.width / natural->x, rect.height / natural->y);
            target.width = natural->x * scale;
            target.height = natural->y * scale;
            target.x = rect.x + (rect.width - target.width) / 2;
            target.y = rect.y + (rect.height - target.height) / 2;
        }
    const auto fit = steadySize ? SpriteCache::Fit::Exact : SpriteCache::Fit::Animated;
    if (_rehearsal) {
        // Adds one when the picture is not ready. The size and fit must equal those of the Get
        // below, or the rehearsal would prepare a different picture from the one drawn.
        _unready += !_sprites.Prepare(sprite, target.width * _scale, target.height * _scale, fit);
        return true;
    }
    // Fetched before the alpha test, so a missing sprite is reported even when it would be fully
    // transparent.
    SDL_Texture* texture = _sprites.Get(sprite, target.width * _scale, target.height * _scale, fit);
    if (!texture) return false;
    if (color.a <= 0) return true;
    if (_recording) {
        DrawOp& op = Recorded(*_recording, DrawOp::Kind::Image, rect, color, angle);
        op.name.assign(sprite);
        op.flags = static_cast<int>(flip) | (preserveAspect ? 4 : 0) | (steadySize ? 8 : 0);
        SDL_QueryTexture(texture, nullptr, nullptr, &op.pictureWidth, &op.pictureHeight);
        // The bounds come from the fitted target, which can be smaller than the rectangle stored
        // for replay.
        op.bounds = Turned(target, angle);
        op.clipExact = CopiesExactly(op.pictureWidth, op.pictureHeight, target, _scale, angle, flip);
        op.opaque = angle == 0 && Channel(color.a) == 255 && _sprites.IsOpaque(texture);
        return true;
    }
    const SDL_Color c = ToSdl(color);
    // Tint, alpha and blend mode stay on the texture after the draw, and the cache can return the
    // same texture again, so they are set for each copy.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // A turned copy has empty corners that must not be copied over what is below.
    const bool copy = c.a == 255 && angle == 0 && _sprites.IsOpaque(texture);
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{target.x, target.y, target.width, target.height};
    // With no centre given SDL turns the copy about the middle of dst, which is also the
    // rectangle's middle, as the fitted target is centred in it.
    SDL_RenderCopyExF(&_renderer, texture, nullptr, &dst, angle, nullptr, flip);
    return true;
}

bool CanvasPainter::HasSprite(const std::string& sprite) const {
    return _sprites.Has(sprite);
}

bool CanvasPainter::DrawRadial(const std::string& sprite, const CanvasRect& rect, const Color& color,
                               float amount, float angle) {
    if (rect.width <= 0 || rect.height <= 0) return true;
    SDL_Texture* texture = nullptr;
    if (_rehearsal) {
        if (!sprite.empty()) _unready += !_sprites.Prepare(sprite, rect.width * _scale, rect.height * _scale);
        return true;
    }
    if (!sprite.empty()) {
        texture = _sprites.Get(sprite, rect.width * _scale, rect.height * _scale);
        if (!texture) return false;
        // Geometry takes its tint from the vertices.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        // An earlier DrawImage of the same texture may have left its own tint and alpha on it,
        // which would multiply with the vertex colours.
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (color.a <= 0) return true;
    if (_recording) {
        // The bounds cover the full rectangle whatever the amount, and the op stays non-opaque
        // because the pie may leave part of it bare.
        DrawOp& op = Recorded(*_recording, DrawOp::Kind::Radial, rect, color, angle);
        op.name.assign(sprite);
        op.extra = amount;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &op.pictureWidth, &op.pictureHeight);
        return true;
    }
    const SDL_Color c = ToSdl(color);
    const SDL_FPoint centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    std::vector<SDL_Vertex> fan;
    // The fan's points are relative to the rectangle's corner. Texture coordinates are taken
    // before turning, so the picture turns with the shape: point (50, 0) of a 100 x 100 rectangle
    // reads the texture at (0.5, 0).
    for (const Vec2& p : RadialFill::Fan(rect.width, rect.height, amount))
        fan.push_back(
            {Rotate({rect.x + p.x, rect.y + p.y}, centre, angle), c, {p.x / rect.width, p.y / rect.height}});
    Fan(_renderer, texture, fan);
    return true;
}

std::optional<Vec2> CanvasPainter::MeasureText(const std::string& text, float fontSize, bool bold,
                                               float wrapWidth, TextAlign align) {
    // Measures at the size asked for, without the shrinking DrawText may apply, and does so in
    // rehearsal and recording too.
    const auto rendered = _texts.Get(text, static_cast<int>(std::lround(fontSize * _scale)), bold,
                                     static_cast<int>(std::lround(wrapWidth * _scale)), align);
    if (!rendered) return std::nullopt;
    return Vec2{rendered->width / _scale, rendered->height / _scale};
}

std::optional<float> CanvasPainter::MeasureTextHeight(const std::string& text, float fontSize, bool bold,
                                                      float wrapWidth, TextAlign align) {
    // Centred text is padded out to its wrap width. A wrap past the longest line wraps nothing, so
    // it is cut back to that line (and a font size of slack) before anything is rendered.
    const int size = static_cast<int>(std::lround(fontSize * _scale));
    // At scale 2, a widest line of 300 pixels in size 40 gives (300 + 40) / 2 = 170, so a wrap of
    // 10000 is cut to 170. A wrap of 0 stays 0 and still breaks only at newlines.
    const float unwrapped =
        static_cast<float>(_texts.WidestLine(text, size, bold) + std::max(size, 1)) / _scale;
    const auto measured = MeasureText(text, fontSize, bold, std::min(wrapWidth, unwrapped), align);
    if (!measured) return std::nullopt;
    return measured->y;
}

int CanvasPainter::FittedSize(const std::string& text, int pixelSize, bool bold, int wrapWidth, int height,
                              TextAlign align) {
    // Sizes in the key are device pixels, so a change of pixel scale leads to new entries rather
    // than wrong answers.
    const FitKey key{text, pixelSize, bold, wrapWidth, height, static_cast<int>(align)};
    if (const auto it = _fitted.find(key); it != _fitted.end()) return it->second;
    // Fits: inside the rectangle (a pixel of slack, so rounding never shrinks a text that fills it
    // exactly), and no word broken in the middle for being wider than a line.
    const auto fits = [&](int size) {
        const auto r = _texts.Get(text, size, bold, wrapWidth, align);
        // A text that cannot be rendered counts as fitting, which ends the search at once.
        return !r || (r->height <= height + 1 && r->width <= wrapWidth + 1 &&
                      _texts.WidestWord(text, size, bold) <= wrapWidth + 1);
    };
    const int smallest = std::max(1, pixelSize / 2);
    int size = pixelSize;
    // Shrinks by about 8% a step, so sizes in between are skipped: from 40 it tries 36, 33, 30,
    // 27, 24 and 22, then settles for 20 without testing it. Each size tested renders the text
    // through the cache.
    while (size > smallest && !fits(size))
        size = std::max(smallest, std::min(size - 1, static_cast<int>(size * 0.92f)));
    // Bounded: a screen has a few dozen labels, but texts that change every frame must not pile up.
    if (_fitted.size() >= 1024) _fitted.clear();
    // Texts that fit at their own size are stored too, which spares them the check next time.
    _fitted.emplace(key, size);
    return size;
}

void CanvasPainter::DrawText(const std::string& text, const CanvasRect& rect, float fontSize,
                             const Color& color, TextAlign align, bool bold, float angle) {
    // Texts play no part in a rehearsal, so Unready does not count them.
    if (_rehearsal || color.a <= 0 || rect.width <= 0) return;
    // Laid out in device pixels; on a scaled target a hundredth more keeps the copy at whole pixels.
    const int wrap = std::max(1, static_cast<int>(std::lround(rect.width * _scale)));
    const int size = FittedSize(text, static_cast<int>(std::lround(fontSize * _scale)), bold, wrap,
                                static_cast<int>(std::lround(rect.height * _scale)), align);
    const auto rendered = _texts.Get(text, size, bold, wrap, align);
    if (!rendered) return;
    const float pad = _scale == 1 ? 0.0f : 0.01f;
    const float w = (rendered->width + pad) / _scale, h = (rendered->height + pad) / _scale;
    float x = rect.x + (rect.width - w) / 2;
    // The alignment given to the text cache places lines within the picture; here the picture
    // itself is placed, as it can be narrower than the rectangle.
    if (align == TextAlign::Left) x = rect.x;
    if (align == TextAlign::Right) x = rect.x + rect.width - w;
    const SDL_FRect dst{x, rect.y + (rect.height - h) / 2, w, h};
    if (_recording) {
        // Stores the caller's rectangle and font size, not the fitted ones, so that Replay repeats
        // the same layout. The bounds follow the placed text instead, which can overflow the
        // rectangle.
        DrawOp& op = Recorded(*_recording, DrawOp::Kind::Text, rect, color, angle);
        op.name.assign(text);
        op.extra = fontSize;
        op.flags = (bold ? 16 : 0) | (static_cast<int>(align) << 5);
        op.pictureWidth = rendered->width;
        op.pictureHeight = rendered->height;
        const CanvasRect placed{dst.x, dst.y, dst.w, dst.h};
        op.bounds = Turned(placed, angle, SDL_FPoint{rect.x + rect.width / 2, rect.y + rect.height / 2});
        op.clipExact = CopiesExactly(rendered->width, rendered->height, placed, _scale, angle, SDL_FLIP_NONE);
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(rendered->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(rendered->texture, c.a);
    // Rotated text turns about the rectangle's centre, with the rest of its object.
    const SDL_FPoint pivot{rect.x + rect.width / 2 - dst.x, rect.y + rect.height / 2 - dst.y};
    // SDL counts the pivot from the top left of dst. Left-aligned text 80 wide in a rectangle 200
    // wide turns about x = 100, outside its own picture.
    SDL_RenderCopyExF(&_renderer, rendered->texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
}

void CanvasPainter::DrawCovering(SDL_Texture& texture, int width, int height, const CanvasRect& rect,
                                 const Color& color, SDL_RendererFlip flip, std::uint64_t version) {
    if (_rehearsal || width <= 0 || height <= 0 || rect.width <= 0 || rect.height <= 0) return;
    if (_recording) {
        DrawOp& op = Recorded(*_recording, DrawOp::Kind::Covering, rect, color);
        op.flags = static_cast<int>(flip);
        op.pictureWidth = width;
        op.pictureHeight = height;
        op.version = version;
        op.texture = &texture;
        // The crop is stretched to the rectangle, so a copy cut by a clip may not match the same
        // pixels of a full one.
        op.clipExact = false;
        return;
    }
    const float rectAspect = rect.width / rect.height, aspect = static_cast<float>(width) / height;
    SDL_Rect src{0, 0, width, height};
    if (aspect > rectAspect) {
        // A picture too wide loses its sides equally: 640 x 480 into 300 x 400 keeps 480 * 0.75 =
        // 360 columns, starting at 140. At least one column stays, so the source is never empty.
        src.w = std::max(1, static_cast<int>(height * rectAspect));
        src.x = (width - src.w) / 2;
    } else {
        // A picture too tall loses top and bottom: 480 x 640 into a square keeps 480 rows,
        // starting at 80.
        src.h = std::max(1, static_cast<int>(width / rectAspect));
        src.y = (height - src.h) / 2;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(&texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(&texture, c.a);
    const SDL_FRect dst{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopyExF(&_renderer, &texture, &src, &dst, 0, nullptr, flip);
}

}  // namespace purrlens
