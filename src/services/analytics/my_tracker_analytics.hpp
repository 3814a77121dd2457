#pragma once

#include <filesystem>
#include <string>

#include "services/analytics/sdk/my_tracker_client.hpp"
#include "services/interfaces/i_analytics_module.hpp"

namespace OrvaneAnalytics {

// The MyTracker back end: text parameters. Inside the editor (`isEditor`) the client is never
// called; the module still reports ready.
class MyTrackerAnalytics final : public IAnalyticsModule {
public:
    // `folder`: where the client writes its events.
    MyTrackerAnalytics(std::string key, const std::filesystem::path& folder, bool isEditor = false);

    void Initialize() override;
    void Send(const std::string& s, const ParameterMap& parameters) override;
    void Send(const std::string& s);
    void AddOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Add(callback); }
    void RemoveOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Remove(callback); }

    static purrlens::TextMap Convert(const ParameterMap& parameters);

    purrlens::MyTrackerClient& Client() { return _client; }

    purrlens::Multicast<> OnInitialize;

private:
    std::string _key;
    bool _isEditor;
    purrlens::MyTrackerClient _client;
};

}  // namespace OrvaneAnalytics
