#include "platform/sdl/camera_stand_in.hpp"

#include <algorithm>
#include <cmath>

namespace purrlens {
namespace {

// The player's picture in the preview: it sways and nods, so the preview reads as live. The face
// is not turned: a turned copy of a picture this size costs the software renderer some 3 ms in
// every frame.
CanvasRect Player(const CanvasRect& rect, float t) {
    const float unit = std::min(rect.width, rect.height);
    const float w = unit * 0.78f, h = w * 1.2f;
    const float cx = rect.x + rect.width / 2 + std::sin(t * 0.7f) * unit * 0.04f;
    const float top = rect.y + rect.height - h + std::sin(t * 1.3f) * unit * 0.015f;
    return {cx - w / 2, top, w, h};
}

// The head within the player's picture (400 x 480 in the art generator: an ellipse around
// 200, 214 of radii 128 and 138).
constexpr float kHeadLeft = 72.0f / 400, kHeadTop = 76.0f / 480;
constexpr float kHeadWidth = 256.0f / 400, kHeadHeight = 276.0f / 480;

}  // namespace

CanvasRect CameraStandIn::Face(const CanvasRect& rect, double now) {
    const CanvasRect player = Player(rect, static_cast<float>(now));
    return {player.x + player.width * kHeadLeft, player.y + player.height * kHeadTop,
            player.width * kHeadWidth, player.height * kHeadHeight};
}

void CameraStandIn::Draw(CanvasPainter& painter, const CanvasRect& rect, float alpha) {
    if (rect.width <= 0 || rect.height <= 0 || alpha <= 0) return;
    SDL_Renderer& renderer = painter.renderer();
    SDL_Rect previousClip;
    SDL_RenderGetClipRect(&renderer, &previousClip);
    const bool hadClip = SDL_RenderIsClipEnabled(&renderer);
    const SDL_Rect clip{static_cast<int>(rect.x), static_cast<int>(rect.y),
                        static_cast<int>(std::ceil(rect.width)), static_cast<int>(std::ceil(rect.height))};
    SDL_RenderSetClipRect(&renderer, &clip);

    const float t = static_cast<float>(painter.Now());
    const Color tint{1, 1, 1, alpha};
    if (!painter.DrawImage("ui/camera_room", rect, tint, 0, false, SDL_FLIP_NONE, true)) {
        painter.FillRect(rect, {0.86f, 0.78f, 0.95f, alpha});
    }
    const CanvasRect player = Player(rect, t);
    const bool blink = std::fmod(t, 3.7f) < 0.15f;
    if (!painter.DrawImage(blink ? "ui/camera_face_blink" : "ui/camera_face", player, tint)) {
        painter.FillEllipse(player.x + player.width / 2, player.y + player.height * 0.45f,
                            player.width * 0.32f, player.height * 0.3f, {1.0f, 0.82f, 0.69f, alpha});
    }

    // Scan lines, and a brighter band sweeping down every two and a half seconds.
    const int lines = static_cast<int>(rect.height / 6) + 1;
    for (int i = 0; i < lines; ++i)
        painter.FillRect({rect.x, rect.y + i * 6.0f, rect.width, 2}, {0, 0, 0, alpha * 0.05f});
    const float sweep = std::fmod(t / 2.5f, 1.0f);
    painter.FillRect({rect.x, rect.y + sweep * rect.height - 20, rect.width, 40},
                     {0.6f, 0.9f, 1.0f, alpha * 0.12f});
    painter.FillRect({rect.x, rect.y + sweep * rect.height - 2, rect.width, 4},
                     {0.7f, 0.95f, 1.0f, alpha * 0.35f});

    SDL_RenderSetClipRect(&renderer, hadClip ? &previousClip : nullptr);
}

}  // namespace purrlens
