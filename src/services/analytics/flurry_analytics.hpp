#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/sdk/flurry_client.hpp"
#include "services/analytics/sdk/text_map.hpp"
#include "services/interfaces/i_analytics_logger.hpp"
#include "services/interfaces/i_analytics_module.hpp"

namespace OrvaneAnalytics {

// The Flurry back end: text parameters. Events that reach it before its agent exists wait in a
// class-wide queue and go out, in order, when an instance initialises.
class FlurryAnalytics final : public IAnalyticsModule {
public:
    struct Event {
        std::string s;
        std::optional<purrlens::TextMap> Parameters;
    };

    // The start-up flow's fixed events, sent once per initialisation.
    static constexpr const char* FixedEvent = "Corvel Event";
    static constexpr const char* FixedTimedEvent = "Corvel Event Params Timed";
    static constexpr int UserAge = 36;

    // `folder`: where the client writes its events.
    FlurryAnalytics(std::string analyticsSettingsFlurryKey, IAnalyticsLogger& analyticsLogger,
                    const std::filesystem::path& folder);

    void Initialize() override;
    void Send(const std::string& s, const ParameterMap& parameters) override;
    void AddOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Add(callback); }
    void RemoveOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Remove(callback); }

    // A user property on the Flurry back end (the start-up flow's "AB_remote_config"). Before the
    // agent exists it is logged and dropped.
    void SetUserProperty(const std::string& name, const std::string& value);

    static purrlens::TextMap Convert(const ParameterMap& parameters);

    purrlens::FlurryClient& Client() { return _client; }

    // Shared by every instance; only touched on the frame loop.
    static inline std::vector<Event> DelayedAnalyticsEvents;

    purrlens::Multicast<> OnInitialize;

private:
    std::string _flurryAPIKey;
    IAnalyticsLogger& _analyticsLogger;
    purrlens::FlurryClient _client;
};

}  // namespace OrvaneAnalytics
