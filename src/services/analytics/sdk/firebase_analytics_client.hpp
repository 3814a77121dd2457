#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "services/analytics/sdk/event_log_writer.hpp"

namespace purrlens {

// Stand-in for the Firebase Analytics client: typed parameters (text, 64-bit integer, double),
// each event one line of analytics/firebase.jsonl. The real client starts by itself.
class FirebaseAnalyticsClient final {
public:
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
    };

    explicit FirebaseAnalyticsClient(const std::filesystem::path& folder);

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    EventLogWriter& Writer() { return _writer; }

private:
    EventLogWriter _writer;
};

}  // namespace purrlens
