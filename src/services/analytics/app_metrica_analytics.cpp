/*
 * Passes events to an AppMetrica client that exists only once Initialize has run. Until then both
 * Send overloads drop the event with a warning, through the shared HasClient check.
 */
#include "services/analytics/app_metrica_analytics.hpp"

#include "engine/log.hpp"

namespace OrvaneAnalytics {

AppMetricaAnalytics::AppMetricaAnalytics(std::string key, std::filesystem::path folder)
    : _key(std::move(key)), _folder(std::move(folder)) {}

void AppMetricaAnalytics::Initialize() {
    _appMetrica = std::make_unique<purrlens::AppMetricaClient>(_folder, AppmetricaPath);
    // The key is set before Configure and Start, so both run with it in place.
    _appMetrica->SetApiKey(_key);
    _appMetrica->Configure();
    _appMetrica->Start();
    // Raised after Start because the listener may send events at once, and those need a running
    // client.
    OnInitialize.Raise();
    purrlens::Log::Info("[IAnalytics] AppMetrica Initialized");
}

bool AppMetricaAnalytics::HasClient(const std::string& s) const {
    if (_appMetrica) return true;
    purrlens::Log::Warning("[IAnalytics] AppMetrica is not initialised yet; event " + s + " dropped");
    return false;
}

void AppMetricaAnalytics::Send(const std::string& s, const ParameterMap& parameters) {
    if (HasClient(s)) _appMetrica->ReportEvent(s, parameters);
}

void AppMetricaAnalytics::Send(const std::string& s) {
    if (HasClient(s)) _appMetrica->ReportEvent(s);
}

}  // namespace OrvaneAnalytics
