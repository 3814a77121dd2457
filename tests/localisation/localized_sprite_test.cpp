/*
 * Loads small JSON scenes and checks which sprite name LocalizedSprite leaves on the image of its
 * object. The key from the scene is looked up in the current Localizator language, and the result
 * is expected as soon as Load returns, so a test has to choose its language before loading.
 */
#include "localisation/localized_sprite.hpp"

#include "engine/game_object.hpp"
#include "localisation_scene.hpp"

namespace purrlens {
namespace {

class LocalizedSpriteTest : public test::LocalisationScene {};

TEST_F(LocalizedSpriteTest, ImagesTakeTheirSpriteOnTheFirstFrame) {
    for (const auto& [language, expected] :
         {std::pair{Language::ENG, "Sprites/bcg3_eng"}, std::pair{Language::RUS, "Sprites/bcg3_ru"}}) {
        // Set before Load, because the sprite is picked while the scene starts and nothing here
        // asks for it again.
        Localizator::ActiveLanguage = language;
        Load(
            R"([{"name": "banner", "image": {"sprite": "ui/placeholder"}, "behaviours": [{"type": "LocalizedSprite", "fields": {"key": "game_banner"}}]},
                 {"name": "plain", "image": {"sprite": "ui/placeholder"}, "behaviours": [{"type": "LocalizedSprite"}]},
                 {"name": "wrong", "image": {"sprite": "ui/placeholder"}, "behaviours": [{"type": "LocalizedSprite", "fields": {"key": "lvl"}}]}])");
        EXPECT_EQ(Sprite("banner"), expected);
        // Without a key the behaviour leaves the laid-out sprite in place, whereas a key that
        // finds nothing, as in the next check, clears it.
        EXPECT_EQ(Sprite("plain"), "ui/placeholder");
        EXPECT_EQ(Sprite("wrong"), "");  // a text key names no sprite
    }
}

TEST_F(LocalizedSpriteTest, SetKeyShowsAnotherSpriteAndKeepsTheKey) {
    Load(
        R"([{"name": "banner", "image": {}, "behaviours": [{"type": "LocalizedSprite", "fields": {"key": "rate_banner"}}]}])");
    auto* localized = engine.Find("banner")->GetBehaviour<LocalizedSprite>();
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(Sprite("banner"), "Sprites/dcg_eng");
    localized->setKey("rate_banner_2");
    // No frame is run between setKey and this check, so the new sprite has to be set within the
    // call.
    EXPECT_EQ(Sprite("banner"), "Sprites/bcg_rate_eng");
    EXPECT_EQ(localized->key, "rate_banner");
}

TEST_F(LocalizedSpriteTest, AnObjectWithoutAnImageIsLeftAlone) {
    Load(R"([{"name": "bare", "behaviours": [{"type": "LocalizedSprite", "fields": {"key": "polity"}}]}])");
    EXPECT_FALSE(engine.Find("bare")->image);
    // The missing image is only logged, with the object's name in front, and the object gets no
    // image added.
    EXPECT_TRUE(Log::LastContaining("bare: LocalizedSprite needs an image"));
}

}  // namespace
}  // namespace purrlens
