/*
 * Turns reported events into JSON lines and holds them in memory until Start. Both ReportEvent
 * overloads end in Report, which picks the writer or _held by _started. Start writes the activate
 * line first, then the held events in the order they were reported.
 */
#include "services/analytics/sdk/app_metrica_client.hpp"

#include <cmath>
#include <string>

#include "engine/log.hpp"

namespace purrlens {
namespace {

using Json = nlohmann::ordered_json;
using OrvaneAnalytics::ParameterValue;

// Indent -1 keeps the JSON on one line. The replace handler substitutes invalid UTF-8, where the
// default would throw.
std::string Dump(const Json& line) {
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Json ValueOf(const ParameterValue& value) {
    switch (value.GetKind()) {
        case ParameterValue::Kind::Text:
        case ParameterValue::Kind::Other:
            return value.AsText();
        case ParameterValue::Kind::Int32:
            return value.AsInt32();
        case ParameterValue::Kind::Int64:
            return value.AsInt64();
        // A single-precision value is reported as the decimal it prints as, not widened bit for bit.
        case ParameterValue::Kind::Float:
            // Widening 0.1f directly would give 0.10000000149011612. NaN and infinity go out as
            // text because JSON has no number for them and the library would write null.
            return std::isfinite(value.AsFloat()) ? Json(std::stod(value.ToText())) : Json(value.ToText());
        case ParameterValue::Kind::Double:
            return value.AsDouble();
        case ParameterValue::Kind::Absent:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

AppMetricaClient::AppMetricaClient(const std::filesystem::path& folder, std::string configuration)
    : _writer(folder / "appmetrica.jsonl"), _configuration(std::move(configuration)) {}

void AppMetricaClient::Configure() {
    _configured = true;
    // Only a warning: Start still goes ahead and records hasApiKey as false.
    if (_apiKey.empty()) Log::Warning("AppMetrica: configured without an API key; its events go nowhere");
}

void AppMetricaClient::Start() {
    // A second Start would write another activate line.
    if (_started) return;
    if (!_configured) Configure();
    _started = true;
    _writer.Append(
        Dump(Json{{"call", "activate"}, {"configuration", _configuration}, {"hasApiKey", !_apiKey.empty()}}));
    for (auto& line : _held) _writer.Append(Dump(line));
    _held.clear();
}

void AppMetricaClient::ReportEvent(const std::string& name) {
    Report(Json{{"call", "reportEvent"}, {"name", name}});
}

void AppMetricaClient::ReportEvent(const std::string& name, const OrvaneAnalytics::ParameterMap& parameters) {
    // Made an object up front so that an empty map is written as {} and not null.
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = ValueOf(value);
    Report(Json{{"call", "reportEvent"}, {"name", name}, {"params", std::move(params)}});
}

void AppMetricaClient::Report(nlohmann::ordered_json line) {
    if (_started)
        _writer.Append(Dump(line));
    else
        _held.push_back(std::move(line));
}

}  // namespace purrlens
