#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/fake_ads.hpp"
#include "../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/memory_settings_store.hpp"
#include "engine/wall_clock.hpp"
#include "fake_services.hpp"
#include "localisation/localisation_behaviours.hpp"
#include "localisation/privacy_localizator.hpp"
#include "platform/headless/headless_platform.hpp"
#include "privacy/privacy_behaviours.hpp"

namespace purrlens::test {

// The privacy behaviours on the headless platform with the real templates, scenes written by the
// test, an in-memory store that outlives restarts and fake ads and remote services.
class PrivacyTest : public ::testing::Test {
protected:
    PrivacyTest() : platform(data / "data") {
        std::filesystem::create_directories(data / "data");
        std::filesystem::create_directories(data / "assets" / "scenes");
        std::filesystem::create_directory_symlink(std::filesystem::path(PURRLENS_ASSETS_DIR) / "templates",
                                                  data / "assets" / "templates");
        ForgetLanguage();
        Log::ClearRecent();
        Boot();
    }
    ~PrivacyTest() override {
        engine.reset();
        ForgetLanguage();
    }

    static void ForgetLanguage() {
        PrivacyLocalizator::activeLanguage = PrivacyLocalizator::Language::English;
        PrivacyLocalizator::LanguageDefined = false;
    }

    void Scene(const std::string& name, const std::string& json) {
        data.Write("assets/scenes/" + name + ".json", json);
    }

    // A closed and reopened app: only the store remains.
    void Restart() {
        engine.reset();
        ForgetLanguage();
        Boot();
    }

    void Load(const std::string& scene) {
        engine->LoadScene(scene);
        Frame();
        ASSERT_EQ(engine->CurrentScene(), scene);
        ASSERT_FALSE(engine->FatalError()) << *engine->FatalError();
    }
    void Frame() { engine->RunFrame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Tap(const std::string& path) {
        ASSERT_NE(engine->Find(path), nullptr) << "no active object " << path;
        engine->input().QueueTapOn(path);
        Frame();
    }

    GameObject* Obj(const std::string& path) { return engine->Find(path); }
    bool Shown(const std::string& path) { return engine->Find(path) != nullptr; }
    std::string Text(const std::string& path) {
        GameObject* o = engine->Find(path);
        return o && o->text ? o->text->text : "<no label " + path + ">";
    }
    template <typename T>
    T& Behaviour() {
        T* found = engine->FindBehaviour<T>();
        if (!found) throw std::runtime_error("no such behaviour in the scene");
        return *found;
    }

    static constexpr float kFrame = 1.0f / 60.0f;

    TempDir data;
    HeadlessPlatform platform;
    MemorySettingsStore store;
    ManualWallClock clock;
    std::shared_ptr<FakeAdsService> adsService;
    std::shared_ptr<FakeRemote> remote;
    std::unique_ptr<Engine> engine;

private:
    void Boot() {
        engine = std::make_unique<Engine>(platform, store, clock, data / "assets");
        RegisterLocalisationBehaviours(engine->registry());
        RegisterPrivacyBehaviours(engine->registry());
        adsService = std::make_shared<FakeAdsService>();
        // Each request with the non-personalised choice stored when it was made.
        adsService->journal.requestSuffix = [this] {
            return " npa=" + store.GetString("PersonolizedAdsCheck.NonPersonKey", "0");
        };
        remote = std::make_shared<FakeRemote>();
        engine->container().BindInstance<ads::IAdsService>(adsService);
        engine->container().BindInstance<OrvaneRemote::IRemote>(remote);
    }
};

}  // namespace purrlens::test
