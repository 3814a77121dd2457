/*
 * Records agent calls as JSON lines and refuses them until Build has run. The other calls defined
 * here begin with RequireAgent, so a refused call throws before it writes a line or changes state.
 * Accepted setters and event calls build a Json object and pass it through Dump to the writer,
 * whose own thread does the disk work. FlurryAnalytics relies on the throw to decide when to queue
 * an event or drop a property.
 */
#include "services/analytics/sdk/flurry_client.hpp"

#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "services/analytics/sdk/flurry_missing_agent_error.hpp"

namespace purrlens {
namespace {

using Json = nlohmann::ordered_json;

const char* LevelName(FlurryClient::LogLevel level) {
    switch (level) {
        case FlurryClient::LogLevel::Verbose:
            return "verbose";
        case FlurryClient::LogLevel::Debug:
            return "debug";
        case FlurryClient::LogLevel::Info:
            return "info";
        case FlurryClient::LogLevel::Warn:
            return "warn";
        case FlurryClient::LogLevel::Error:
            return "error";
        case FlurryClient::LogLevel::Assert:
            return "assert";
    }
    // Reached only by a value outside the enum; it matches the default level in BuildOptions.
    return "warn";
}

Json Params(const TextMap& parameters) {
    Json params = Json::object();
    // A repeated name keeps its last value: a=1 then a=2 gives {"a":"2"}. No parameters at all
    // give {}.
    for (const auto& [name, value] : parameters) params[name] = value;
    return params;
}

std::string Dump(const Json& line) {
    // Invalid UTF-8 in a name or value is replaced; the library's default would throw out of the
    // calling method.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

FlurryClient::FlurryClient(const std::filesystem::path& folder) : _writer(folder / "flurry.jsonl") {}

void FlurryClient::Build(const BuildOptions& options, const std::string& apiKey) {
    if (apiKey.empty()) Log::Warning("Flurry: built without an API key; its events go nowhere");
    // Set whether or not a key was given, so an empty key does not make later calls throw.
    _built = true;
    _writer.Append(Dump(Json{{"call", "build"},
                             {"crashReporting", options.crashReporting},
                             {"logs", options.logs},
                             {"logLevel", LevelName(options.logLevel)},
                             {"messaging", options.messaging},
                             {"hasApiKey", !apiKey.empty()}}));
}

void FlurryClient::RequireAgent() const {
    if (!_built) throw FlurryMissingAgentError();
}

int FlurryClient::AgentVersion() const {
    // The version is a constant, yet asking for it before Build throws like the other calls.
    RequireAgent();
    return AgentVersionNumber;
}

std::string FlurryClient::ReleaseVersion() const {
    RequireAgent();
    return ReleaseVersionText;
}

void FlurryClient::SetAge(int age) {
    RequireAgent();
    _writer.Append(Dump(Json{{"call", "setAge"}, {"age", age}}));
}

void FlurryClient::SetGender(Gender gender) {
    RequireAgent();
    _writer.Append(
        Dump(Json{{"call", "setGender"}, {"gender", gender == Gender::Female ? "female" : "male"}}));
}

void FlurryClient::SetReportLocation(bool reportLocation) {
    RequireAgent();
    _writer.Append(Dump(Json{{"call", "setReportLocation"}, {"reportLocation", reportLocation}}));
}

void FlurryClient::AddUserProperty(const std::string& name, const std::string& value) {
    RequireAgent();
    _writer.Append(Dump(Json{{"call", "addUserProperty"}, {"name", name}, {"value", value}}));
}

void FlurryClient::SetUserProperty(const std::string& name, const std::string& value) {
    RequireAgent();
    _writer.Append(Dump(Json{{"call", "setUserProperty"}, {"name", name}, {"value", value}}));
}

void FlurryClient::SetMessagingListener(std::shared_ptr<FlurryMessagingListener> listener) {
    RequireAgent();
    _listener = std::move(listener);
    // Tests the member, since the parameter has been moved from and is null by now. Passing null
    // clears the listener and records set as false.
    _writer.Append(Dump(Json{{"call", "setMessagingListener"}, {"set", _listener != nullptr}}));
}

void FlurryClient::LogEvent(const std::string& name) {
    RequireAgent();
    _writer.Append(Dump(Json{{"call", "logEvent"}, {"name", name}}));
}

void FlurryClient::LogEvent(const std::string& name, const TextMap& parameters) {
    RequireAgent();
    // An empty map still writes "params":{}, which the name-only overload leaves out.
    _writer.Append(Dump(Json{{"call", "logEvent"}, {"name", name}, {"params", Params(parameters)}}));
}

// Writes "timed" even when it is false, so its lines differ from those of the two-argument
// overload.
void FlurryClient::LogEvent(const std::string& name, const TextMap& parameters, bool timed) {
    RequireAgent();
    _writer.Append(
        Dump(Json{{"call", "logEvent"}, {"name", name}, {"params", Params(parameters)}, {"timed", timed}}));
}

// No list of running timed events is kept; the start and end lines are tied together only by their
// name.
void FlurryClient::EndTimedEvent(const std::string& name) {
    RequireAgent();
    _writer.Append(Dump(Json{{"call", "endTimedEvent"}, {"name", name}}));
}

}  // namespace purrlens
