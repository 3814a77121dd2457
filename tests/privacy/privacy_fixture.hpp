/*
 * Sets up the game that the privacy tests run in: a fresh engine, scenes given as JSON strings,
 * and fakes bound in the container. Boot makes new fakes, so a test changes them after Restart,
 * not before. The language lives in static fields that outlive the engine, so it is reset on boot
 * and on teardown.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/fake_ads.hpp"
#include "../support/tiny_game.hpp"
#include "engine/log.hpp"
#include "fake_services.hpp"
#include "localisation/localisation_behaviours.hpp"
#include "localisation/privacy_localizator.hpp"
#include "privacy/privacy_behaviours.hpp"

namespace purrlens::test {

// The tiny game with the privacy behaviours, the real templates, scenes written by the test and
// fake ads and remote services.
class PrivacyTest : public TinyGame {
protected:
    PrivacyTest() {
        // A link to the real templates: a test wanting its own must remove the link first, or it
        // would write into the shipped assets.
        std::filesystem::create_directory_symlink(std::filesystem::path(PURRLENS_ASSETS_DIR) / "templates",
                                                  data / "assets" / "templates");
        Log::ClearRecent();
        // Virtual calls in a constructor do not reach subclasses, and the qualified name makes
        // that plain.
        PrivacyTest::Boot();
    }
    ~PrivacyTest() override {
        // The engine belongs to the base class and would otherwise be destroyed after this class's
        // members.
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

    // A failed ASSERT leaves only this helper; the calling test runs on.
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

    GameObject* Obj(const std::string& path) { return engine->Find(path); }
    bool Shown(const std::string& path) { return engine->Find(path) != nullptr; }
    template <typename T>
    T& Behaviour() {
        T* found = engine->FindBehaviour<T>();
        // Throws because ASSERT cannot be used in a function that returns a value.
        if (!found) throw std::runtime_error("no such behaviour in the scene");
        return *found;
    }

    std::shared_ptr<FakeAdsService> adsService;
    std::shared_ptr<FakeRemote> remote;

    // A restart forgets the language too, as a new process would.
    void Boot() override {
        ForgetLanguage();
        TinyGame::Boot();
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
