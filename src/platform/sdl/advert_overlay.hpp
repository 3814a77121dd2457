#pragma once

#include <functional>

#include "platform/sdl/advert_view.hpp"
#include "platform/sdl/canvas_overlay.hpp"
#include "platform/sdl/canvas_painter.hpp"

namespace purrlens {

// Draws house adverts over the game: a full-screen card with its countdown and then a close
// control, and a banner strip at the bottom centre. While a card shows it takes every tap, as an
// advert's own screen would; the close control closes it.
class AdvertOverlay final : public CanvasOverlay {
public:
    using Source = std::function<AdvertView()>;
    // The close control was tapped; the provider answers whether the advert closed.
    using CloseControl = std::function<bool()>;

    AdvertOverlay(Source source, CloseControl close) : _source(std::move(source)), _close(std::move(close)) {}

    void Draw(CanvasPainter& painter) override;
    bool Tap(Vec2 canvasPixel) override;

    static constexpr CanvasRect kCard{60, 200, 600, 880};
    static constexpr CanvasRect kClose{560, 220, 80, 80};
    // 320 x 50 points at the canvas's two pixels a point.
    static constexpr CanvasRect kBanner{40, 1180, 640, 100};
    static constexpr const char* kPicture = "ui/logo";

private:
    Source _source;
    CloseControl _close;
};

}  // namespace purrlens
