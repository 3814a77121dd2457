/*
 * Small steps by which screens reach scene objects by name. FindObject does the lookup and logs a
 * miss; the show, text, sprite and animator helpers go through it and skip an object that is
 * absent or lacks the component, so a layout may leave one out. The other functions answer
 * questions: what was tapped, whether a pointer still refers to a live object, which buttons pay
 * or charge, and whether the game state exists.
 */
#include "game/screens/screen_objects.hpp"

#include <functional>
#include <set>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

GameObject* FindObject(const Engine& engine, const std::string& name) {
    GameObject* found = engine.Find(name);
    if (!found)
        Log::Warning("screen object \"" + name + "\" is not in scene \"" + engine.CurrentScene() + "\"");
    return found;
}

void SetImageShown(GameObject* object, bool shown) {
    // Switches the drawing component only; the object keeps its own active state.
    if (object && object->image) object->image->enabled = shown;
}

void SetTextShown(GameObject* object, bool shown) {
    if (object && object->text) object->text->enabled = shown;
}

void ShowImage(const Engine& engine, const std::string& name, bool shown) {
    SetImageShown(FindObject(engine, name), shown);
}

void ShowText(const Engine& engine, const std::string& name, bool shown) {
    SetTextShown(FindObject(engine, name), shown);
}

void SetText(const Engine& engine, const std::string& name, const std::string& text) {
    GameObject* o = FindObject(engine, name);
    if (o && o->text) o->text->text = text;
}

void SetTextOnOneLine(const Engine& engine, const std::string& name, const std::string& text, float size,
                      float minSize) {
    GameObject* o = FindObject(engine, name);
    if (!o || !o->text) return;
    TextLabel& label = *o->text;
    label.text = text;
    label.fontSize = size;
    const float width = static_cast<float>(engine.PixelRectOf(*o).width);
    constexpr float kStep = 2;
    // Checks the next size before stepping, so no step goes below minSize. From 40 with a minSize
    // of 35, sizes 40 and 38 are measured, and if neither fits the label ends at 36.
    for (; label.fontSize - kStep >= minSize; label.fontSize -= kStep) {
        const auto wrapped = engine.platform().TextHeight(label, width);
        // At this width nothing wraps, so a greater height at the real width means that the text
        // broke into more lines. When the platform cannot measure, the loop stops and keeps the
        // current size.
        const auto oneLine = engine.platform().TextHeight(label, 1e6f);
        if (!wrapped || !oneLine || *wrapped <= *oneLine) break;
    }
}

void SetSprite(const Engine& engine, const std::string& name, const std::string& sprite) {
    GameObject* o = FindObject(engine, name);
    if (o && o->image) o->image->sprite = sprite;
}

void EnableAnimator(const Engine& engine, const std::string& name, bool enabled) {
    GameObject* o = FindObject(engine, name);
    if (o && o->animator) o->animator->enabled = enabled;
}

void SetAnimatorBool(const Engine& engine, const std::string& name, const std::string& parameter,
                     bool value) {
    GameObject* o = FindObject(engine, name);
    if (o && o->animator) o->animator->SetBool(parameter, value);
}

GameObject* TappedUnder(Engine& engine, const std::string& name) {
    // Looks the object up directly, so an absent one gives no warning. A hidden image counts as
    // not tapped.
    GameObject* object = engine.Find(name);
    if (!object || !object->image || !object->image->enabled) return nullptr;
    const WorldRect rect = engine.WorldRectOf(*object);
    // Taps are measured from the canvas's top left corner with y down, world rectangles from its
    // centre with y up; a tap in the middle of the canvas becomes {0, 0}.
    for (const Vec2 tap : engine.input().Taps())
        if (rect.Contains({tap.x - Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - tap.y}))
            return object;
    return nullptr;
}

bool IsLive(const Engine& engine, const GameObject* object) {
    if (!object) return false;
    bool live = false;
    // Compares addresses only and does not read through `object`, which may point to an object
    // that is already gone.
    engine.Walk([&](GameObject& o) { live = live || (&o == object && !o.IsDestroyed()); });
    return live;
}

bool PaysOrCharges(const std::string& buttonName) {
    static const std::set<std::string, std::less<>> kPaying = {
        // scan screen: the scan, energy for coins, energy for an advert
        "btn_scan", "play_with_money", "watch",
        // roulette: the spin, the re-spin for coins or for an advert
        "Go_Role", "coins", "reklama",
        // result screen: coins for sharing
        "Share",
        // shop offers
        "1lvl_money", "2lvl_money", "3lvl_money", "1lvl_crystal", "1lvl_energy"};
    // Other names count only if they begin with "Achiv_": rfind from position 0 can match nowhere
    // but at the start.
    if (kPaying.count(buttonName)) return true;
    // achievement rows pay their rewards
    return buttonName.rfind("Achiv_", 0) == 0;
}

Initializer* GameState(const char* who) {
    // `who` only labels the log line. The result can be null, so callers must check it before use.
    if (!Initializer::Instance) Log::Error(std::string(who) + ": the game state is not loaded; nothing done");
    return Initializer::Instance;
}

}  // namespace purrlens
