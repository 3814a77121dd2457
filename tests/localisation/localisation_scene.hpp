#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"
#include "localisation/localisation_behaviours.hpp"
#include "localisation/localizator.hpp"
#include "localisation/privacy_localizator.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {

// A headless engine with the localisation behaviours registered; both languages start out as at
// process start and are put back afterwards.
class LocalisationScene : public ::testing::Test {
protected:
    LocalisationScene() : platform(dir.path()), engine(platform, store, clock, dir.path()) {
        Reset();
        Log::ClearRecent();
        RegisterLocalisationBehaviours(engine.registry());
    }
    ~LocalisationScene() override { Reset(); }

    static void Reset() {
        Localizator::ActiveLanguage = Language::ENG;
        PrivacyLocalizator::activeLanguage = PrivacyLocalizator::Language::English;
        PrivacyLocalizator::LanguageDefined = false;
    }
    // Loads a scene of these objects and runs its first frame.
    void Load(const std::string& objects) {
        dir.Write("scenes/s.json", R"({"objects": )" + objects + "}");
        engine.LoadScene("s");
        engine.RunFrame(0.1f);  // the load lands at the end of this frame
        engine.RunFrame(0.1f);  // first-frame steps
    }
    std::string Text(const std::string& name) const {
        GameObject* o = engine.Find(name);
        return o && o->text ? o->text->text : "<no label>";
    }
    std::string Sprite(const std::string& name) const {
        GameObject* o = engine.Find(name);
        return o && o->image ? o->image->sprite : "<no image>";
    }

    TempDir dir;
    HeadlessPlatform platform;
    MemorySettingsStore store;
    ManualWallClock clock;
    Engine engine;
};

}  // namespace purrlens::test
