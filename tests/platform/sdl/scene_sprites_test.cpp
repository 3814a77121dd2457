#include "platform/sdl/scene_sprites.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

using Fit = SpriteCache::Fit;

// What a scene file foresees: sizes through nested scales and the root's canvas scale, fits as the
// scene renderer asks for them, and nothing for what its first frame does not draw.
TEST(SceneSprites, ForeseesTheFirstFramesPicturesAtTheirDrawnSizes) {
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Canvas", "canvasScale": 2, "rect": {"w": 720, "h": 1280}, "image": {"sprite": "bg"}, "children": [
            {"name": "panel", "rect": {"w": 100, "h": 50, "sx": 0.5, "sy": -1}, "image": {"sprite": "panel"}, "children": [
                {"name": "icon", "rect": {"w": 10, "h": 10}, "image": {"sprite": "icon", "preserveAspect": true}}]},
            {"name": "bouncing", "rect": {"w": 30, "h": 30}, "animator": {}, "children": [
                {"name": "star", "rect": {"w": 20, "h": 20}, "image": {"sprite": "star"}}]},
            {"name": "timer", "rect": {"w": 40, "h": 40}, "image": {"sprite": "ring", "radial": true, "fill": 0.5}},
            {"name": "hidden", "active": false, "image": {"sprite": "never"}},
            {"name": "off", "image": {"sprite": "never", "enabled": false}},
            {"name": "plain", "image": {"color": "#ff0000"}},
            {"name": "bad", "rect": "wide", "image": {"sprite": "defaults"}}]},
        {"name": "Other", "rect": {"w": 10, "h": 20}, "image": {"sprite": "other"}}]})");
    const auto wants = SceneSprites::Drawn(scene, 1.5f);
    struct Expected {
        const char* sprite;
        float width, height;
        Fit fit;
        bool preserveAspect;
    };
    const Expected expected[] = {
        {"bg", 720 * 3, 1280 * 3, Fit::Exact, false},
        {"panel", 150, 150, Fit::Exact, false},  // 100 x 0.5 x 2 x 1.5; a flip is no smaller
        {"icon", 15, 30, Fit::Exact, true},
        {"star", 60, 60, Fit::Steps, false},        // under an animator
        {"ring", 120, 120, Fit::Steps, false},      // a part-filled radial
        {"defaults", 300, 300, Fit::Exact, false},  // a bad rectangle: the defaults, 100 x 100
        {"other", 15, 30, Fit::Exact, false},
    };
    ASSERT_EQ(wants.size(), std::size(expected));
    for (std::size_t i = 0; i < wants.size(); ++i) {
        SCOPED_TRACE(expected[i].sprite);
        EXPECT_EQ(wants[i].sprite, expected[i].sprite);
        EXPECT_FLOAT_EQ(wants[i].width, expected[i].width);
        EXPECT_FLOAT_EQ(wants[i].height, expected[i].height);
        EXPECT_EQ(wants[i].fit, expected[i].fit);
        EXPECT_EQ(wants[i].preserveAspect, expected[i].preserveAspect);
    }
}

TEST(SceneSprites, AFileThatIsNoSceneForeseesNothing) {
    for (const char* text : {"[]", "{}", R"({"objects": 5})", R"({"objects": [5, "x", null]})"})
        EXPECT_TRUE(SceneSprites::Drawn(nlohmann::json::parse(text), 1).empty()) << text;
    EXPECT_TRUE(SceneSprites::Drawn(nlohmann::json::parse("{", nullptr, false), 1).empty());
}

}  // namespace
}  // namespace purrlens
