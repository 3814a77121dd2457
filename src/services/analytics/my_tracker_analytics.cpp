/*
 * Passes events to the MyTracker client as text, or logs a stub line in their place when _isEditor
 * is set. Initialize raises OnInitialize on both paths, so code waiting for it need not know which
 * one ran. Nothing is queued here: outside the editor, a Send before Initialize goes straight to
 * the client.
 */
#include "services/analytics/my_tracker_analytics.hpp"

#include "engine/log.hpp"

namespace OrvaneAnalytics {

MyTrackerAnalytics::MyTrackerAnalytics(std::string key, const std::filesystem::path& folder, bool isEditor)
    : _key(std::move(key)), _isEditor(isEditor), _client(folder) {}

void MyTrackerAnalytics::Initialize() {
    if (_isEditor) {
        OnInitialize.Raise();
        return;
    }
    _client.Init(_key);
    // Raised after Init, so callbacks may send events at once.
    OnInitialize.Raise();
    purrlens::Log::Info("[IAnalytics] MyTracker Initialized");
}

purrlens::TextMap MyTrackerAnalytics::Convert(const ParameterMap& parameters) {
    purrlens::TextMap map;
    map.reserve(parameters.Size());
    for (const auto& [name, value] : parameters) map.emplace_back(name, value.ToText());
    return map;
}

void MyTrackerAnalytics::Send(const std::string& s, const ParameterMap& parameters) {
    auto map = Convert(parameters);
    if (_isEditor) {
        purrlens::Log::Info("MyTracker Stub");
        return;
    }
    _client.TrackEvent(s, map);
}

void MyTrackerAnalytics::Send(const std::string& s) {
    if (_isEditor) {
        purrlens::Log::Info("MyTracker Stub");
        return;
    }
    _client.TrackEvent(s);
}

}  // namespace OrvaneAnalytics
