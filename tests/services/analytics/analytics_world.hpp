#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/analytics/analytics.hpp"
#include "services/analytics/app_metrica_analytics.hpp"
#include "services/analytics/firebase_analytics.hpp"
#include "services/analytics/flurry_analytics.hpp"
#include "services/analytics/my_tracker_analytics.hpp"
#include "services/analytics/screen_manager.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"
#include "services/analytics/session_manager.hpp"
#include "store/memory_settings_store.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens::test {

inline constexpr const char* kFlurryKey = "FLURRY-SECRET-1";
inline constexpr const char* kAppmetricaKey = "APPMETRICA-SECRET-2";
inline constexpr const char* kMyTrackerKey = "MYTRACKER-SECRET-3";

// One run of the app as the analytics package sees it: an engine on the headless back end, the
// screen tracker (set to "splash"), the session manager and the facade. Start/Stop make a run;
// the data folder, the assets and (for a store on disk) the store file outlive it.
class AnalyticsWorld {
public:
    explicit AnalyticsWorld(bool storeOnDisk = false) : _storeOnDisk(storeOnDisk) {
        WriteSettings(nlohmann::json{
            {"FlurryKey", kFlurryKey},
            {"AppmetricaKey", kAppmetricaKey},
            {"MyTrackerKey", kMyTrackerKey},
            {"IsLoggerEnabled",
             true}}.dump());
        OrvaneAnalytics::FlurryAnalytics::DelayedAnalyticsEvents.clear();
    }
    ~AnalyticsWorld() { Stop(); }

    void WriteSettings(const std::string& text) const {
        assets.Write("settings/Orvane Analytics Settings.json", text);
    }
    void RemoveSettings() const {
        std::filesystem::remove(assets / "settings/Orvane Analytics Settings.json");
    }

    // Builds the run up to a constructed (not initialised) facade; `setScreen` false leaves the
    // screen tracker without a screen.
    void Start(bool setScreen = true) {
        if (!store) OpenStore();
        platform = std::make_unique<HeadlessPlatform>(data.path());
        engine = std::make_unique<Engine>(*platform, *store, local, assets.path());
        screen = std::make_unique<OrvaneAnalytics::ScreenManager>();
        if (setScreen) screen->SetCurrentScreen("splash");
        session = std::make_unique<OrvaneAnalytics::SessionManager>(*engine);
        analytics = std::make_unique<OrvaneAnalytics::Analytics>(*screen, *session, *engine, &utc);
    }
    // Ends the run as a quit does: the handler saves the time and the store commits.
    void Quit() {
        if (!engine) return;
        platform->Quit();
        engine->RunFrame(1.0f / 60);
        Stop();
    }
    // Ends the run without a quit (the destructors drain the event files).
    void Stop() {
        analytics.reset();
        session.reset();
        engine.reset();
        screen.reset();
        platform.reset();
        if (store) store->Commit();
        if (_storeOnDisk) store.reset();
    }
    void Advance(std::int64_t ticks) {
        local.Advance(ticks);
        utc.Advance(ticks);
    }

    // Everything the facade's back ends have written so far.
    std::vector<nlohmann::ordered_json> Lines(const std::string& backend) {
        if (analytics) Flush();
        return EventLogReader::Read(data / ("analytics/" + backend + ".jsonl"));
    }
    // The events (not the set-up calls) a back end received, by name.
    std::vector<nlohmann::ordered_json> Events(const std::string& backend) {
        std::vector<nlohmann::ordered_json> events;
        for (auto& line : Lines(backend)) {
            const auto call = line.value("call", "");
            if (call == "logEvent" || call == "reportEvent" || call == "trackEvent") events.push_back(line);
        }
        return events;
    }
    std::vector<std::string> EventNames(const std::string& backend) {
        std::vector<std::string> names;
        for (auto& e : Events(backend)) names.push_back(e["name"].get<std::string>());
        return names;
    }

    void Flush() {
        for (const auto& module : analytics->Modules()) {
            if (auto* m = dynamic_cast<OrvaneAnalytics::FirebaseAnalytics*>(module.get()))
                m->Client().Writer().WaitIdle();
            if (auto* m = dynamic_cast<OrvaneAnalytics::FlurryAnalytics*>(module.get()))
                m->Client().Writer().WaitIdle();
            if (auto* m = dynamic_cast<OrvaneAnalytics::AppMetricaAnalytics*>(module.get()))
                if (m->Client()) m->Client()->Writer().WaitIdle();
            if (auto* m = dynamic_cast<OrvaneAnalytics::MyTrackerAnalytics*>(module.get()))
                m->Client().Writer().WaitIdle();
        }
    }

    TempDir data;
    TempDir assets;
    ManualWallClock local{*ToTicks(DateTime{2026, 3, 14, 10, 0, 0})};
    ManualWallClock utc{*ToTicks(DateTime{2026, 3, 14, 12, 0, 0})};
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<OrvaneAnalytics::ScreenManager> screen;
    std::unique_ptr<OrvaneAnalytics::SessionManager> session;
    std::unique_ptr<OrvaneAnalytics::Analytics> analytics;

private:
    void OpenStore() {
        if (_storeOnDisk)
            store = std::make_unique<SqliteSettingsStore>(data / "settings.db");
        else
            store = std::make_unique<MemorySettingsStore>();
    }

    bool _storeOnDisk;
};

}  // namespace purrlens::test
