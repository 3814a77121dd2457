/*
 * Opens and closes a full-size view of one roulette cat, with the scene fields deciding which cat
 * and which of the two operations a tap runs. Opening also marks the cat as seen, in the game
 * state and in the settings, and refreshes the gallery's "new" mark. Start must have collected the
 * tagged viewer objects before a tap can show or hide them.
 */
#include "game/screens/click_cat_rullet.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

void Click_cat_rullet::Configure(const SceneFields& fields) {
    number = fields.Int("number", number);
    // The number later indexes CatNewRulletGallery without another check, so a value such as 18 is
    // replaced here.
    if (number < 0 || number >= Initializer::kRulletCatCount) {
        Log::Warning("Click_cat_rullet: \"number\" " + std::to_string(number) +
                     " is not a roulette cat (0 to 17); 0 is used");
        number = 0;
    }
    on_tap = fields.String("on_tap", on_tap);
    if (on_tap != "click_rullet_cat" && on_tap != "click_rullet_cat_close") {
        Log::Warning("Click_cat_rullet: \"on_tap\" names no operation \"" + on_tap + "\"; the viewer opens");
        on_tap = "click_rullet_cat";
    }
}

void Click_cat_rullet::Start() {
    cat_open = engine().FindGameObjectsWithTag("cat_rullet_open");
}

bool Click_cat_rullet::OnTap() {
    if (on_tap == "click_rullet_cat_close")
        click_rullet_cat_close();
    else
        click_rullet_cat();
    return true;
}

void Click_cat_rullet::click_rullet_cat() {
    Initializer* s = GameState("Click_cat_rullet");
    if (!s) return;
    const Engine& e = engine();
    const int n = number;
    ShowImages(cat_open, true);
    ShowImage(e, "cat_new_rullet_" + std::to_string(n), false);
    s->CatNewRulletGallery[n] = 0;
    store().SetInt(GameKeys::IndexedKey(GameKeys::kCatNewRulletGallery, n), 0);
    SetSprite(e, "cat", "full/" + std::to_string(n));
    // Counted after this cat's own flag is cleared: if it was the last one above 0, the
    // exclamation mark goes out with this very tap.
    const bool anyNew = std::any_of(s->CatNewRulletGallery.begin(), s->CatNewRulletGallery.end(),
                                    [](int v) { return v > 0; });
    ShowImage(e, "exclamation_point_rullet", anyNew);
}

void Click_cat_rullet::click_rullet_cat_close() {
    ShowImages(cat_open, false);
}

}  // namespace purrlens
