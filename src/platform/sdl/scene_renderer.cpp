/*
 * Turns the engine's object tree into painter calls. Draw walks the roots depth first; DrawObject
 * places each object on the canvas, drops what would not show and takes alpha, angle and fill from
 * an enabled animator. Later calls paint over earlier ones, so the order of the walk and of the
 * steps in DrawObject is the stacking order. The camera's texture, frame and picture count outlive
 * a Draw, so the last picture can be drawn again when no new one has come.
 */
#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/camera_stand_in.hpp"

namespace purrlens {
namespace {

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Entirely off the canvas, however it is turned.
bool Offscreen(const CanvasRect& r) {
    // Half the diagonal is the farthest a corner gets from the centre at any angle. A 300 x 400
    // rectangle reaches 250: centred at x = -251 it is skipped, at -249 it is kept.
    const float reach = std::hypot(r.width, r.height) / 2;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    return cx + reach < 0 || cy + reach < 0 || cx - reach > Engine::kCanvasWidth ||
           cy - reach > Engine::kCanvasHeight;
}

}  // namespace

// World coordinates start at the canvas centre with y up, canvas ones at the top left with y down.
// On a 720 x 1280 canvas, a centre of (100, 200) and a size of 80 x 40 give x = 360 + 100 - 40 =
// 420 and y = 640 - 200 - 20 = 420. The scale's sign is lost here, so DrawObject reads it from the
// world rectangle to flip images.
CanvasRect SceneRenderer::CanvasRectOf(const WorldRect& world) {
    const float w = std::abs(world.width * world.scaleX), h = std::abs(world.height * world.scaleY);
    return {Engine::kCanvasWidth / 2 + world.cx - w / 2, Engine::kCanvasHeight / 2 - world.cy - h / 2, w, h};
}

void SceneRenderer::Draw(const Engine& engine, bool cameraRunning) {
    _drawn = 0;
    _cameraRunning = cameraRunning;
    if (!cameraRunning) _cameraTexture.reset();  // no stale picture when the preview comes back
    for (const auto& root : engine.roots()) DrawTree(engine, *root, false);
}

void SceneRenderer::DrawTree(const Engine& engine, const GameObject& object, bool animatedAbove) {
    // An inactive or destroyed object takes its whole subtree with it.
    if (object.IsDestroyed() || !object.activeSelf()) return;
    // An animator may change the size of its object and all below it every frame.
    const bool animated = animatedAbove || (object.animator && object.animator->enabled);
    DrawObject(engine, object, !animated);
    for (const auto& child : object.children()) DrawTree(engine, *child, animated);
}

void SceneRenderer::DrawObject(const Engine& engine, const GameObject& object, bool steadySize) {
    const bool hasContent =
        object.image || object.text || object.slider || object.toggle || object.cameraView;
    // This return and those below skip only this object: DrawTree still visits its children, which
    // may show where the parent does not.
    if (!hasContent) return;
    const WorldRect world = engine.WorldRectOf(object);
    const CanvasRect rect = CanvasRectOf(world);
    if (rect.width <= 0 || rect.height <= 0 || Offscreen(rect)) return;

    float alpha = 1, angle = 0, fill = -1;
    if (object.animator && object.animator->enabled) {
        const AnimPose& pose = object.animator->Pose();
        alpha = std::clamp(pose.alpha, 0.0f, 1.0f);
        angle = -pose.rotation;  // counter-clockwise in the scene, clockwise on screen
        fill = pose.fill;
    }
    if (alpha <= 0) return;
    ++_drawn;

    // Comes first, so an image on the same object lies over the camera picture.
    if (object.cameraView && _cameraRunning) DrawCamera(rect, alpha);

    if (object.image && object.image->enabled) {
        const Image& image = *object.image;
        const Color color = WithAlpha(image.color, alpha);
        // A pose fill of 0 or more overrides the image's own amount; a negative one, also the
        // start value without an animator, leaves it in force.
        const float amount = std::clamp(fill >= 0 ? fill : image.fillAmount, 0.0f, 1.0f);
        // A full radial image is drawn as a plain one, and only that path applies flips and
        // preserveAspect. For an image that is not radial the amount has no effect.
        if (image.radial && amount < 1) {
            _painter.DrawRadial(image.sprite, rect, color, amount, angle);
        } else {
            // Kept as an int because combining SDL_RendererFlip values gives an int, which is cast
            // back for the call.
            int flip = SDL_FLIP_NONE;
            if (world.scaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
            if (world.scaleY < 0) flip |= SDL_FLIP_VERTICAL;
            _painter.DrawImage(image.sprite, rect, color, angle, image.preserveAspect,
                               static_cast<SDL_RendererFlip>(flip), steadySize);
        }
    }

    if (object.slider) {
        const float value = std::clamp(object.slider->value, 0.0f, 1.0f);
        const float radius = rect.height / 2;
        if (object.image && object.image->enabled && !object.image->sprite.empty()) {
            DrawSwitchKnob(rect, value, alpha);
        } else {
            // Any image component, even a disabled one or one without a sprite, suppresses this
            // dark track.
            if (!object.image) _painter.FillRoundedRect(rect, radius, {0, 0, 0, 0.25f * alpha});
            if (value > 0) {
                // Never narrower than the bar is high, so both rounded ends fit: a 200 x 20 bar at
                // 0.05 is filled 20 wide, not 10.
                const CanvasRect filled{rect.x, rect.y, std::max(rect.height, rect.width * value),
                                        rect.height};
                _painter.FillRoundedRect(filled, radius, {0.35f, 0.78f, 0.38f, alpha});
            }
        }
    }

    if (object.toggle) DrawCheckBox(rect, object.toggle->isOn, alpha);
    DrawText(object, world, rect, alpha, angle);
}

void SceneRenderer::DrawText(const GameObject& object, const WorldRect& world, const CanvasRect& rect,
                             float alpha, float angle) {
    if (!object.text || !object.text->enabled || object.text->text.empty()) return;
    const TextLabel& label = *object.text;
    // The rectangle already includes the object's scale but the font size does not: size 30 at
    // scaleY -2 is drawn at 60, unflipped.
    _painter.DrawText(label.text, rect, label.fontSize * std::abs(world.scaleY),
                      WithAlpha(label.color, alpha), label.align, label.bold, angle);
}

void SceneRenderer::DrawCheckBox(const CanvasRect& rect, bool checked, float alpha) {
    // At the left end of the rectangle.
    const float side = std::min(rect.width, rect.height);
    const CanvasRect box{rect.x, rect.y + (rect.height - side) / 2, side, side};
    const char* picture = checked ? kCheckedSprite : kUncheckedSprite;
    // Without the sprite, or when DrawImage returns false, the box is painted from shapes: a white
    // square and, inset in it, one coloured by the state.
    if (_painter.HasSprite(picture) && _painter.DrawImage(picture, box, {1, 1, 1, alpha})) return;
    _painter.FillRoundedRect(box, side * 0.2f, {1, 1, 1, 0.9f * alpha});
    const float inset = side * 0.12f;
    _painter.FillRoundedRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, side * 0.15f,
                             checked ? Color{0.35f, 0.78f, 0.38f, alpha} : Color{0.85f, 0.85f, 0.85f, alpha});
}

void SceneRenderer::DrawSwitchKnob(const CanvasRect& track, float value, float alpha) {
    // The knob fills the track's height but for a rim, and slides between its two rounded ends.
    const float side = track.height * 0.89f;
    // On a 100 x 40 track the knob's centre runs from 20 to 80. A track narrower than it is high
    // has no travel, so the knob stays put.
    const float travel = std::max(0.0f, track.width - track.height);
    const float cx = track.x + track.height / 2 + travel * value, cy = track.y + track.height / 2;
    const CanvasRect knob{cx - side / 2, cy - side / 2, side, side};
    if (_painter.HasSprite(kKnobSprite) && _painter.DrawImage(kKnobSprite, knob, {1, 1, 1, alpha})) return;
    _painter.FillEllipse(cx, cy, side / 2, side / 2, {1, 1, 1, alpha});
}

void SceneRenderer::DrawCamera(const CanvasRect& rect, float alpha) {
    if (_camera.state() == CameraFeed::State::Live && _camera.TakeFrame(_cameraFrame)) {
        int w = 0, h = 0;
        if (_cameraTexture) SDL_QueryTexture(_cameraTexture.get(), nullptr, nullptr, &w, &h);
        if (!_cameraTexture || w != _cameraFrame.width || h != _cameraFrame.height)
            _cameraTexture.reset(SDL_CreateTexture(&_painter.renderer(), SDL_PIXELFORMAT_YUY2,
                                                   SDL_TEXTUREACCESS_STREAMING, _cameraFrame.width,
                                                   _cameraFrame.height));
        if (_cameraTexture) {
            SDL_UpdateTexture(_cameraTexture.get(), nullptr, _cameraFrame.yuyv.data(), _cameraFrame.pitch);
            // The texture stays the same object while its content changes; this number, handed to
            // DrawCovering, tells one picture from the next.
            ++_cameraPictures;
        }
    }
    if (_camera.state() == CameraFeed::State::Live && _cameraTexture) {
        // A webcam mirrored, as a front camera preview is; a picture file as it is.
        _painter.DrawCovering(*_cameraTexture, _cameraFrame.width, _cameraFrame.height, rect,
                              {1, 1, 1, alpha}, _cameraFrame.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE,
                              _cameraPictures);
        return;
    }
    CameraStandIn::Draw(_painter, rect, alpha);
}

}  // namespace purrlens
