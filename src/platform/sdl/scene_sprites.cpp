/*
 * Works out from a scene's JSON which sprites its first frame draws and how large, so they can be
 * made ahead. Drawn checks the outer shape and starts Visit at each root; Visit multiplies the
 * scales on the way down, carries along whether an animator is above, and appends a want per
 * enabled image with a sprite. Missing or mistyped fields take defaults. The sizes must follow the
 * renderer's arithmetic, or pictures are made at sizes it does not ask for.
 */
#include "platform/sdl/scene_sprites.hpp"

#include <cmath>
#include <string>

namespace purrlens {
namespace {

using nlohmann::json;

float Number(const json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

bool Flag(const json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The same sizes as Engine::WorldRectOf and the scene renderer, with every animator at rest.
void Visit(const json& object, bool root, float scaleX, float scaleY, bool animatedAbove,
           std::vector<SpriteCache::Want>& out) {
    if (!object.is_object() || !Flag(object, "active", true)) return;
    // Gives `rect` something lasting to refer to when the field is absent, so the lookups below
    // fall back to their defaults.
    static const json none = json::object();
    const auto rectIt = object.find("rect");
    const json& rect = rectIt != object.end() && rectIt->is_object() ? *rectIt : none;
    float sx = Number(rect, "sx", 1), sy = Number(rect, "sy", 1);
    if (root) {
        const float canvas = Number(object, "canvasScale", 1);
        sx *= canvas;
        sy *= canvas;
    }
    // With w 100, a scale of 2 from above and an sx of -0.5 the width is 100. Children inherit the
    // signed product.
    const float width = std::abs(Number(rect, "w", 100) * scaleX * sx);
    const float height = std::abs(Number(rect, "h", 100) * scaleY * sy);
    const auto animator = object.find("animator");
    const bool animated = animatedAbove || (animator != object.end() && animator->is_object() &&
                                            Flag(*animator, "enabled", true));
    const auto image = object.find("image");
    if (image != object.end() && image->is_object() && Flag(*image, "enabled", true)) {
        const auto sprite = image->find("sprite");
        if (sprite != image->end() && sprite->is_string() && !sprite->get<std::string>().empty()) {
            // A radial fill below full asks for size steps, as an animated size does.
            const bool radial = Flag(*image, "radial", false) && Number(*image, "fill", 1) < 1;
            out.push_back({sprite->get<std::string>(), width, height,
                           animated || radial ? SpriteCache::Fit::Steps : SpriteCache::Fit::Exact,
                           Flag(*image, "preserveAspect", false)});
        }
    }
    const auto children = object.find("children");
    if (children != object.end() && children->is_array())
        for (const auto& child : *children) Visit(child, false, scaleX * sx, scaleY * sy, animated, out);
}

}  // namespace

std::vector<SpriteCache::Want> SceneSprites::Drawn(const json& scene, float pixelScale) {
    std::vector<SpriteCache::Want> wants;
    const auto objects = scene.is_object() ? scene.find("objects") : scene.end();
    // A file that failed to parse arrives as a discarded value, which is not an object, and gives
    // an empty list.
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) return wants;
    for (const auto& object : *objects) Visit(object, true, pixelScale, pixelScale, false, wants);
    return wants;
}

}  // namespace purrlens
