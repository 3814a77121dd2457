#pragma once

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/remote/remote.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {

// One run of the app as the remote package sees it: an engine on the headless back end (app
// version 1.2.3) whose assets hold the remote settings, and the Remote service once Start is
// called. The store outlives runs.
class RemoteWorld {
public:
    RemoteWorld() { WriteSettings("http://127.0.0.1:9/doc"); }
    ~RemoteWorld() { Stop(); }

    void WriteSettings(const std::string& address, double timeoutSeconds = 0.3) const {
        assets.Write("settings/Orvane Remote Settings.json",
                     nlohmann::json{{"ProjectNameForVariable", "cats"},
                                    {"PrivacyPolicyVariable", "privacy_policy"},
                                    {"IsLoggerEnabled", true},
                                    {"ConfigAddress", address},
                                    {"FetchTimeoutSeconds", timeoutSeconds}}
                         .dump());
    }

    void Start(const std::filesystem::path& assetsDir = {}) {
        platform = std::make_unique<HeadlessPlatform>(data.path());
        platform->appVersion = version;
        engine =
            std::make_unique<Engine>(*platform, store, clock, assetsDir.empty() ? assets.path() : assetsDir);
        remote = std::make_unique<OrvaneRemote::Remote>(*engine);
    }
    void Stop() {
        remote.reset();
        engine.reset();
        platform.reset();
    }

    // Runs frames (and lets real time pass for the network) until `done`; the bound only stops a
    // broken test from hanging.
    template <typename F>
    bool RunUntil(F done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            engine->RunFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Initialize, then frames until OnFetch; how many times it was raised.
    int FetchOnce() {
        int raised = 0;
        purrlens::Delegate<> count([&] { ++raised; });
        remote->AddOnFetch(count);
        remote->Initialize();
        RunUntil([&] { return raised > 0; });
        engine->RunFrame(1.0f / 60);
        remote->RemoveOnFetch(count);
        return raised;
    }

    std::string version = "1.2.3";
    TempDir data;
    TempDir assets;
    MemorySettingsStore store;
    ManualWallClock clock{*ToTicks(DateTime{2026, 3, 14, 10, 0, 0})};
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<OrvaneRemote::Remote> remote;
};

}  // namespace purrlens::test
