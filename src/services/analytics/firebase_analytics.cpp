/*
 * Translates parameter maps into the typed list of the Firebase client and logs events through it.
 * The client is built with the module, so Initialize has nothing to set up and reports ready
 * straight away.
 */
#include "services/analytics/firebase_analytics.hpp"

#include "engine/log.hpp"

namespace OrvaneAnalytics {

FirebaseAnalytics::FirebaseAnalytics(const std::filesystem::path& folder) : _client(folder) {}

void FirebaseAnalytics::Initialize() {
    OnInitialize.Raise();
    purrlens::Log::Info("[IAnalytics] Firebase Initialized");
}

// Builds one entry per parameter, in the map's iteration order, and leaves none out.
std::vector<purrlens::FirebaseAnalyticsClient::Parameter> FirebaseAnalytics::Convert(
    const ParameterMap& parameters) {
    std::vector<purrlens::FirebaseAnalyticsClient::Parameter> list;
    list.reserve(parameters.Size());
    for (const auto& [name, value] : parameters) {
        switch (value.GetKind()) {
            case ParameterValue::Kind::Text:
                list.push_back({name, value.AsText()});
                break;
            case ParameterValue::Kind::Double:
                list.push_back({name, value.AsDouble()});
                break;
            case ParameterValue::Kind::Float:
                // Widening keeps the float's exact value, so 0.1f arrives as about
                // 0.100000001490116, not 0.1.
                list.push_back({name, static_cast<double>(value.AsFloat())});
                break;
            case ParameterValue::Kind::Int64:
                list.push_back({name, value.AsInt64()});
                break;
            case ParameterValue::Kind::Int32:
                // The cast selects the 64-bit integer form, so an Int32 count of 7 is sent as the
                // number 7, not as text.
                list.push_back({name, static_cast<std::int64_t>(value.AsInt32())});
                break;
            case ParameterValue::Kind::Other:
            // An absent value is not skipped: its name still goes out, with whatever text ToText
            // gives.
            case ParameterValue::Kind::Absent:
                list.push_back({name, value.ToText()});
                break;
        }
    }
    return list;
}

void FirebaseAnalytics::Send(const std::string& s, const ParameterMap& parameters) {
    _client.LogEvent(s, Convert(parameters));
}

}  // namespace OrvaneAnalytics
