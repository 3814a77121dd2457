#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/multicast.hpp"
#include "services/analytics/analytics_logger.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "services/interfaces/i_analytics.hpp"
#include "services/interfaces/i_analytics_module.hpp"
#include "services/interfaces/i_current_screen.hpp"
#include "services/interfaces/i_session_manager.hpp"

namespace purrlens {
class Engine;
class SettingsStore;
class WallClock;
}  // namespace purrlens

namespace OrvaneAnalytics {

class FlurryAnalytics;

// The analytics service: every event goes to the four back ends with the common parameters and a
// per-event counter; it sends the first-open, session-start and retention events of its own.
// Everything runs on the frame loop.
class Analytics : public IAnalytics {
public:
    static constexpr const char* FirstLaunchKey = "Analytics.IsFirstLaunch";
    static constexpr const char* AnalyticsClientIdKey = "Analytics.ClientId";
    static constexpr const char* FirstOpenEvent = "ev_first_open";
    static constexpr const char* SessionStartEvent = "ev_session_start";
    static constexpr const char* RetentionEvent = "ev_retention";

    // Reads the settings asset from the engine's assets and writes the back ends' files under
    // "analytics" in the data folder. `utcClock` null: UTC follows the engine's local clock.
    // Raises OrvaneAnalyticsException when the settings asset is missing.
    Analytics(ICurrentScreen& currentScreen, ISessionManager& sessionManager, purrlens::Engine& engine,
              const purrlens::WallClock* utcClock = nullptr);
    ~Analytics() override;

    void Initialize() override;
    void Send(const std::string& s, ParameterMap& parameters, bool withoutBaseParameters) override;
    void Send(const std::string& s, bool withoutBaseParameters) override;
    bool ShouldSendSessionStart() override { return _sessionManager.ShouldSendSessionStart(); }
    bool IsFirstLaunch() override;
    void SetIsFirstLaunch(bool value) override;
    void AddOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Add(callback); }
    void RemoveOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Remove(callback); }

    // The installation's id, made and stored on first use.
    std::string ClientId();
    // Adds "client_id", "count", "session_number" and "screen_name" unless told not to.
    virtual void CommonParameters(const std::string& eventName, ParameterMap& parameters,
                                  bool withoutBaseParameters);

    // The start-up flow's user property on the Flurry back end.
    void SetFlurryUserProperty(const std::string& name, const std::string& value);

    const AnalyticsSettings& Settings() const { return _analyticsSettings; }
    const std::vector<std::unique_ptr<IAnalyticsModule>>& Modules() const { return _modules; }

    // A fresh client id: a random version-4 UUID without its hyphens.
    static std::string NewClientId();
    static bool IsClientId(const std::string& text);

    purrlens::Multicast<> OnInitialize;

private:
    void OnModuleInitialized();
    std::int32_t IncrementCounter(const std::string& eventName);
    void CheckForAbsentValues(const std::string& s, const ParameterMap& parameters);

    std::vector<std::unique_ptr<IAnalyticsModule>> _modules;
    ICurrentScreen& _currentScreen;
    ISessionManager& _sessionManager;
    std::unique_ptr<AnalyticsLogger> _logger;
    std::int32_t _initializeCounter = 0;
    AnalyticsSettings _analyticsSettings;

    purrlens::SettingsStore& _store;
    std::unique_ptr<purrlens::WallClock> _ownUtcClock;
    const purrlens::WallClock& _utcClock;
    std::filesystem::path _eventsFolder;
    purrlens::Delegate<> _moduleReady;
    bool _initialized = false;
    FlurryAnalytics* _flurry = nullptr;
};

}  // namespace OrvaneAnalytics
