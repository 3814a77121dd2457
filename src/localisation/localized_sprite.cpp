/*
 * Takes a key from the scene and puts the sprite found for it into the object's image.
 */
#include "localisation/localized_sprite.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

void LocalizedSprite::Configure(const SceneFields& fields) {
    key = fields.String("key");
}

void LocalizedSprite::Start() {
    if (!key.empty()) setKey(key);
}

void LocalizedSprite::setKey(const std::string& spriteKey) {
    if (!gameObject().image) {
        Log::Warning(gameObject().Path() + ": LocalizedSprite needs an image to show \"" + spriteKey + "\"");
        return;
    }
    // An unknown key replaces the earlier sprite as well, so the picture of a previous key does
    // not stay.
    gameObject().image->sprite = Localizator::GetSpriteValue(spriteKey).value_or(std::string());
}

}  // namespace purrlens
