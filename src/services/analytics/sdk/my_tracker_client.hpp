#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/analytics/sdk/event_log_writer.hpp"
#include "services/analytics/sdk/text_map.hpp"

namespace purrlens {

// Stand-in for the MyTracker client: text parameters, each tracked event one line of
// analytics/mytracker.jsonl. Events tracked before Init are held until it. The SDK key is never
// written.
class MyTrackerClient final {
public:
    explicit MyTrackerClient(const std::filesystem::path& folder);

    void Init(const std::string& sdkKey);
    bool IsInitialized() const { return _initialized; }

    void TrackEvent(const std::string& name);
    void TrackEvent(const std::string& name, const TextMap& parameters);

    EventLogWriter& Writer() { return _writer; }

private:
    void Track(std::string line);

    EventLogWriter _writer;
    bool _initialized = false;
    std::vector<std::string> _held;
};

}  // namespace purrlens
