#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "services/analytics/sdk/app_metrica_client.hpp"
#include "services/interfaces/i_analytics_module.hpp"

namespace OrvaneAnalytics {

// The AppMetrica back end: its client takes the parameter map as it is.
class AppMetricaAnalytics final : public IAnalyticsModule {
public:
    // The resource the client's other settings come from.
    static constexpr const char* AppmetricaPath = "Appmetrica";

    // `folder`: where the client writes its events.
    AppMetricaAnalytics(std::string key, std::filesystem::path folder);

    void Initialize() override;
    void Send(const std::string& s, const ParameterMap& parameters) override;
    void Send(const std::string& s);
    void AddOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Add(callback); }
    void RemoveOnInitialize(const purrlens::Delegate<>& callback) override { OnInitialize.Remove(callback); }

    // Null until Initialize.
    purrlens::AppMetricaClient* Client() const { return _appMetrica.get(); }

    purrlens::Multicast<> OnInitialize;

private:
    bool HasClient(const std::string& s) const;

    std::unique_ptr<purrlens::AppMetricaClient> _appMetrica;
    std::string _key;
    std::filesystem::path _folder;
};

}  // namespace OrvaneAnalytics
