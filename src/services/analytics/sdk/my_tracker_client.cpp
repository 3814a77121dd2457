/*
 * Turns tracked events into JSON lines and passes them through one gate: before Init a finished
 * line waits in memory, afterwards it goes straight to the writer. Init writes its own line first
 * and then the held ones in tracking order.
 */
#include "services/analytics/sdk/my_tracker_client.hpp"

#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace purrlens {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& line) {
    // The replace handler swaps invalid UTF-8 for U+FFFD; the strict default would throw out of
    // the tracking call.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

MyTrackerClient::MyTrackerClient(const std::filesystem::path& folder) : _writer(folder / "mytracker.jsonl") {}

void MyTrackerClient::Init(const std::string& sdkKey) {
    if (_initialized) return;
    if (sdkKey.empty()) Log::Warning("MyTracker: started without an SDK key; its events go nowhere");
    _initialized = true;
    _writer.Append(Dump(Json{{"call", "init"}, {"hasSdkKey", !sdkKey.empty()}}));
    for (auto& line : _held) _writer.Append(std::move(line));
    _held.clear();
}

void MyTrackerClient::TrackEvent(const std::string& name) {
    Track(Dump(Json{{"call", "trackEvent"}, {"name", name}}));
}

void MyTrackerClient::TrackEvent(const std::string& name, const TextMap& parameters) {
    Json params = Json::object();
    // A key given twice keeps its first position but takes the last value.
    for (const auto& [key, value] : parameters) params[key] = value;
    Track(Dump(Json{{"call", "trackEvent"}, {"name", name}, {"params", std::move(params)}}));
}

void MyTrackerClient::Track(std::string line) {
    if (_initialized)
        _writer.Append(std::move(line));
    else
        _held.push_back(std::move(line));
}

}  // namespace purrlens
