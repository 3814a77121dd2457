#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../../support/fake_ads.hpp"
#include "../../support/tiny_game.hpp"
#include "game/screens/screen_behaviours.hpp"
#include "game/state/initializer.hpp"
#include "game/state/state_behaviours.hpp"
#include "localisation/localisation_behaviours.hpp"
#include "widgets/widget_behaviours.hpp"

namespace purrlens::test {

// The tiny game with the real scene files and behaviours and the fake ads service.
class ScreenTest : public TinyGame {
protected:
    ScreenTest() {
        MirrorAssets();
        ScreenTest::Boot();
    }

    // Loads a scene and runs its first frame (the game state loads then, if the scene is the first).
    void Load(const std::string& scene) {
        engine->LoadScene(scene);
        engine->RunFrame(kFrame);
        engine->RunFrame(kFrame);
        ASSERT_EQ(engine->CurrentScene(), scene);
        ASSERT_FALSE(engine->FatalError()) << *engine->FatalError();
    }
    // The menu first, as the app does after its splash, so the game state and the ads glue exist.
    void Enter(const std::string& scene) {
        Load("main");
        if (scene != "main") Load(scene);
    }

    // A pointer tap at the centre of where `path` is drawn: it goes to whatever lies on top there.
    void TapOnScreen(const std::string& path) {
        const GameObject* o = engine->Find(path);
        ASSERT_NE(o, nullptr) << "no active object " << path;
        const PixelRect r = engine->PixelRectOf(*o);
        engine->input().QueueTap({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        engine->RunFrame(kFrame);
    }
    void Back() {
        engine->input().QueueBack();
        engine->RunFrame(kFrame);
    }
    void Run(double seconds) { engine->RunSeconds(seconds); }
    // Runs frames until the scene is current, for at most `seconds`.
    bool RunUntilScene(const std::string& scene, double seconds = 10) {
        const auto frames = static_cast<int>(std::ceil(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            if (engine->CurrentScene() == scene) return true;
            engine->RunFrame(kFrame);
        }
        return engine->CurrentScene() == scene;
    }

    Initializer& State() {
        EXPECT_NE(Initializer::Instance, nullptr);
        return *Initializer::Instance;
    }
    GameObject* Obj(const std::string& path) {
        GameObject* o = engine->Find(path);
        if (!o) ADD_FAILURE() << "no active object " << path;
        return o;
    }
    bool ImageShown(const std::string& path) {
        GameObject* o = engine->Find(path);
        return o && o->image && o->image->enabled;
    }
    bool TextShown(const std::string& path) {
        GameObject* o = engine->Find(path);
        return o && o->text && o->text->enabled;
    }

    std::shared_ptr<FakeAdsService> adsService;

    void Boot() override {
        TinyGame::Boot();
        engine->random().Seed(7);
        RegisterStateBehaviours(engine->registry());
        RegisterScreenBehaviours(engine->registry());
        RegisterLocalisationBehaviours(engine->registry());
        RegisterWidgetBehaviours(engine->registry());
        adsService = std::make_shared<FakeAdsService>();
        engine->container().BindInstance<ads::IAdsService>(adsService);
    }

private:
    // The game's assets, with stand-ins for the scenes other screens own, so these tests do not
    // depend on them.
    void MirrorAssets() {
        const std::filesystem::path real = PURRLENS_ASSETS_DIR;
        const auto assets = data / "assets";
        for (const char* folder : {"templates", "settings", "sprites", "sounds"})
            std::filesystem::create_directory_symlink(real / folder, assets / folder);
        for (const char* scene : {"main", "game", "end", "rating_window", "ads_window"}) {
            const std::string file = std::string(scene) + ".json";
            std::filesystem::create_symlink(real / "scenes" / file, assets / "scenes" / file);
        }
        for (const char* scene : {"selected", "gallery", "rullet", "achivment", "shop"})
            data.Write(std::string("assets/scenes/") + scene + ".json",
                       R"({"objects": [{"name": "Canvas"}]})");
    }
};

}  // namespace purrlens::test
