/*
 * Writes each event and its typed parameters as one JSON line, with no start step or holding
 * queue.
 */
#include "services/analytics/sdk/firebase_analytics_client.hpp"

#include <nlohmann/json.hpp>

namespace purrlens {

FirebaseAnalyticsClient::FirebaseAnalyticsClient(const std::filesystem::path& folder)
    : _writer(folder / "firebase.jsonl") {}

void FirebaseAnalyticsClient::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visitor sees the value in its own type: integer 1 is written as 1, double 1 as 1.0.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line{{"call", "logEvent"}, {"name", name}, {"params", std::move(params)}};
    _writer.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace purrlens
