#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/analytics/sdk/event_log_writer.hpp"
#include "services/interfaces/parameter_map.hpp"

namespace purrlens {

// Stand-in for the AppMetrica client object: it takes the parameter map as it is and writes each
// reported event, values in their own kinds, as one line of analytics/appmetrica.jsonl. Events
// reported before Start are held and go out when it starts. The API key is never written.
class AppMetricaClient final {
public:
    // `configuration` names the resource the client's other settings come from.
    AppMetricaClient(const std::filesystem::path& folder, std::string configuration);

    void SetApiKey(const std::string& apiKey) { _apiKey = apiKey; }
    void Configure();
    void Start();

    void ReportEvent(const std::string& name);
    void ReportEvent(const std::string& name, const OrvaneAnalytics::ParameterMap& parameters);

    EventLogWriter& Writer() { return _writer; }

private:
    void Report(nlohmann::ordered_json line);

    EventLogWriter _writer;
    std::string _configuration;
    std::string _apiKey;
    bool _configured = false;
    bool _started = false;
    std::vector<nlohmann::ordered_json> _held;
};

}  // namespace purrlens
