#include "platform/sdl/camera_stand_in.hpp"

#include <algorithm>
#include <cmath>

namespace purrlens {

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
    // A dim room: a vertical gradient in a few bands.
    constexpr int kBands = 12;
    for (int i = 0; i < kBands; ++i) {
        const float k = static_cast<float>(i) / (kBands - 1);
        painter.FillRect({rect.x, rect.y + rect.height * i / kBands, rect.width, rect.height / kBands + 1},
                         {0.16f + 0.10f * k, 0.18f + 0.08f * k, 0.24f + 0.04f * k, alpha});
    }
    // The face drifts and breathes a little; soft edges from a few stacked ellipses.
    const float unit = std::min(rect.width, rect.height);
    const float cx = rect.x + rect.width / 2 + std::sin(t * 0.6f) * unit * 0.05f;
    const float cy = rect.y + rect.height * 0.42f + std::sin(t * 0.9f) * unit * 0.02f;
    const float rx = unit * 0.24f, ry = unit * 0.31f;
    for (int ring = 3; ring >= 0; --ring) {
        const float grow = 1 + ring * 0.05f;
        const Color skin{0.78f, 0.62f, 0.52f, alpha * (ring == 0 ? 0.9f : 0.18f)};
        painter.FillEllipse(cx, cy + ry * 1.75f, rx * 1.9f * grow, ry * 0.8f * grow, skin);  // shoulders
        painter.FillEllipse(cx, cy, rx * grow, ry * grow, skin);
    }
    const Color feature{0.32f, 0.24f, 0.22f, alpha * 0.8f};
    const float blink = std::fmod(t, 4.0f) < 0.12f ? 0.15f : 1.0f;
    painter.FillEllipse(cx - rx * 0.38f, cy - ry * 0.12f, rx * 0.12f, ry * 0.07f * blink, feature);
    painter.FillEllipse(cx + rx * 0.38f, cy - ry * 0.12f, rx * 0.12f, ry * 0.07f * blink, feature);
    painter.FillEllipse(cx, cy + ry * 0.45f, rx * 0.28f, ry * 0.06f, feature);

    // Scan lines, and a brighter band sweeping down every two and a half seconds.
    const int lines = static_cast<int>(rect.height / 6) + 1;
    for (int i = 0; i < lines; ++i)
        painter.FillRect({rect.x, rect.y + i * 6.0f, rect.width, 2}, {0, 0, 0, alpha * 0.12f});
    const float sweep = std::fmod(t / 2.5f, 1.0f);
    painter.FillRect({rect.x, rect.y + sweep * rect.height - 20, rect.width, 40},
                     {0.6f, 0.9f, 1.0f, alpha * 0.12f});
    painter.FillRect({rect.x, rect.y + sweep * rect.height - 2, rect.width, 4},
                     {0.7f, 0.95f, 1.0f, alpha * 0.35f});

    SDL_RenderSetClipRect(&renderer, hadClip ? &previousClip : nullptr);
}

}  // namespace purrlens
