/*
 * Forwards game events to the Flurry client as text and keeps those that come before its agent is
 * built. Send converts the parameters and tries the client; a FlurryMissingAgentError puts the
 * converted event into DelayedAnalyticsEvents. Initialize builds the agent, sends the fixed
 * start-up calls, replays that queue and raises OnInitialize last, so its callbacks run after the
 * backlog has been handed over.
 */
#include "services/analytics/flurry_analytics.hpp"

#include <memory>

#include "engine/log.hpp"
#include "services/analytics/my_messaging_listener.hpp"
#include "services/analytics/sdk/flurry_missing_agent_error.hpp"

namespace OrvaneAnalytics {

FlurryAnalytics::FlurryAnalytics(std::string analyticsSettingsFlurryKey, IAnalyticsLogger& analyticsLogger,
                                 const std::filesystem::path& folder)
    : _flurryAPIKey(std::move(analyticsSettingsFlurryKey)),
      _analyticsLogger(analyticsLogger),
      _client(folder) {}

void FlurryAnalytics::Initialize() {
    using purrlens::FlurryClient;
    // Has to come first: the client calls below, even the version getters, throw
    // FlurryMissingAgentError until the agent is built.
    _client.Build(FlurryClient::BuildOptions{.crashReporting = true,
                                             .logs = true,
                                             .logLevel = FlurryClient::LogLevel::Verbose,
                                             .messaging = true},
                  _flurryAPIKey);
    _analyticsLogger.LogWithoutFormat("AgentVersion: " + std::to_string(_client.AgentVersion()));
    _analyticsLogger.LogWithoutFormat("ReleaseVersion: " + _client.ReleaseVersion());

    _client.SetAge(UserAge);
    _client.SetGender(FlurryClient::Gender::Female);
    _client.SetReportLocation(true);
    _client.AddUserProperty(FlurryClient::RegisteredUserProperty, "True");
    _client.SetMessagingListener(std::make_shared<MyMessagingListener>());

    _client.LogEvent(FixedEvent);
    _client.LogEvent(FixedTimedEvent, {{"Author", "Flurry"}, {"Status", "Registered"}}, true);
    _client.EndTimedEvent(FixedTimedEvent);

    for (const auto& event : DelayedAnalyticsEvents) {
        // Send stores a map even when it is empty, so the name-only call serves queue entries made
        // without one.
        if (event.Parameters)
            _client.LogEvent(event.s, *event.Parameters);
        else
            _client.LogEvent(event.s);
    }
    // The queue is static, so entries left here would go out again at the next Initialize of any
    // instance.
    DelayedAnalyticsEvents.clear();

    OnInitialize.Raise();
    purrlens::Log::Info("[IAnalytics] Flurry Initialized");
}

purrlens::TextMap FlurryAnalytics::Convert(const ParameterMap& parameters) {
    purrlens::TextMap map;
    map.reserve(parameters.Size());
    for (const auto& [name, value] : parameters) map.emplace_back(name, value.ToText());
    return map;
}

void FlurryAnalytics::Send(const std::string& s, const ParameterMap& parameters) {
    // Converted outside the try, so the map is still whole in the handler and can be moved into
    // the queue.
    auto map = Convert(parameters);
    try {
        _client.LogEvent(s, map);
    } catch (const purrlens::FlurryMissingAgentError&) {
        DelayedAnalyticsEvents.push_back({s, std::move(map)});
    }
}

void FlurryAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    try {
        _client.SetUserProperty(name, value);
    } catch (const purrlens::FlurryMissingAgentError&) {
        purrlens::Log::Warning("[IAnalytics] Flurry is not initialised yet; user property " + name +
                               " dropped");
    }
}

}  // namespace OrvaneAnalytics
