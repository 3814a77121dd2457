#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/sdl/sprite_cache.hpp"

namespace purrlens {

// The pictures a scene file draws in its first frame, at the sizes the scene renderer will ask the
// sprite cache for: the images of objects active in the file, sized by their rectangles and the
// scales above them, in target pixels (pixelScale per canvas pixel). What the screen's behaviours
// change in their first steps is not foreseen; those pictures are made when drawn.
class SceneSprites final {
public:
    static std::vector<SpriteCache::Want> Drawn(const nlohmann::json& scene, float pixelScale);
};

}  // namespace purrlens
