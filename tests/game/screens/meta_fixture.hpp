#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "game/state/game_keys.hpp"
#include "localisation/localisation_behaviours.hpp"
#include "localisation/localizator.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {

// The collection screens on their real scene files (the core screens' fixture stands them in),
// with the localisation behaviours, so the laid-out labels take their texts.
class MetaScreenTest : public ScreenTest {
protected:
    MetaScreenTest() {
        const std::filesystem::path real = PURRLENS_ASSETS_DIR;
        for (const char* scene : {"selected", "gallery", "rullet", "achivment", "shop"}) {
            const auto file = data / (std::string("assets/scenes/") + scene + ".json");
            std::filesystem::remove(file);
            std::filesystem::create_symlink(real / "scenes" / (std::string(scene) + ".json"), file);
        }
        Localizator::ActiveLanguage = Language::ENG;
        RegisterLocalisationBehaviours(engine->registry());
    }

    void Restart() {
        ScreenTest::Restart();
        RegisterLocalisationBehaviours(engine->registry());
    }

    // The menu, where the game state loads, then `scene`; `prepare` sets the state in between, as
    // earlier play would have.
    template <typename Prepare>
    void Open(const std::string& scene, Prepare prepare) {
        Load("main");
        prepare(State());
        Load(scene);
    }
    void Open(const std::string& scene) {
        Open(scene, [](Initializer&) {});
    }

    // A tap and the half second until its action.
    void TapAndAct(const std::string& path) {
        Tap(path);
        Run(0.5);
    }

    int Clicks() {
        GameObject* sound = engine->Find("click_sound");
        return sound && sound->audio ? sound->audio->PlayCount() : -1;
    }
    bool AnimatorOn(const std::string& path) {
        GameObject* o = engine->Find(path);
        return o && o->animator && o->animator->enabled;
    }
    bool Active(const std::string& name) {
        bool active = false;
        engine->Walk([&](GameObject& o) {
            if (o.name() == name && !o.IsDestroyed()) active = o.activeInHierarchy();
        });
        return active;
    }
    Vec2 Position(const std::string& path) {
        GameObject* o = Obj(path);
        return o ? o->rect.position : Vec2{-9999, -9999};
    }
    std::string Sprite(const std::string& path) {
        GameObject* o = engine->Find(path);
        return o && o->image ? o->image->sprite : "<no image " + path + ">";
    }
    // Warnings and errors logged since the last ClearRecent.
    static std::vector<std::string> Problems() {
        std::vector<std::string> out;
        for (const auto& line : Log::Recent())
            if (line.starts_with("warning: ") || line.starts_with("error: ")) out.push_back(line);
        return out;
    }
    int Stored(std::string_view key, int absent = -1) { return store.GetInt(key, absent); }
    static std::string Key(std::string_view prefix, int index) { return GameKeys::IndexedKey(prefix, index); }
};

}  // namespace purrlens::test
