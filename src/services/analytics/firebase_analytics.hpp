#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/analytics/sdk/firebase_analytics_client.hpp"
#include "services/interfaces/i_analytics_module.hpp"

namespace OrvaneAnalytics {

// The Firebase Analytics back end: typed parameters, integers widened to 64 bits and floats to
// double precision; anything else goes as its text.
class FirebaseAnalytics final : public IAnalyticsModule {
public:
    // `folder`: where the client writes its events.
    explicit FirebaseAnalytics(const std::filesystem::path& folder);

    void Initialize() override;
    void Send(const std::string& s, const ParameterMap& parameters) override;
    void AddOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Add(callback); }
    void RemoveOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Remove(callback); }

    static std::vector<purrlens::FirebaseAnalyticsClient::Parameter> Convert(const ParameterMap& parameters);

    purrlens::FirebaseAnalyticsClient& Client() { return _client; }

    purrlens::Multicast<> OnInitialize;

private:
    purrlens::FirebaseAnalyticsClient _client;
};

}  // namespace OrvaneAnalytics
