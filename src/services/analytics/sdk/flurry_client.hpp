#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "services/analytics/sdk/event_log_writer.hpp"
#include "services/analytics/sdk/flurry_messaging_listener.hpp"
#include "services/analytics/sdk/text_map.hpp"

namespace purrlens {

// Stand-in for the Flurry agent: every call after Build is one line of analytics/flurry.jsonl.
// Calls before Build raise FlurryMissingAgentError, as the real agent does. The API key is kept
// only to tell whether one was given; it is never written or logged.
class FlurryClient final {
public:
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert };
    enum class Gender { Male, Female };
    struct BuildOptions {
        bool crashReporting = false;
        bool logs = false;
        LogLevel logLevel = LogLevel::Warn;
        bool messaging = false;
    };

    // The client's own name for the registered-user property.
    static constexpr const char* RegisteredUserProperty = "Flurry.RegisteredUser";
    static constexpr int AgentVersionNumber = 1400;
    static constexpr const char* ReleaseVersionText = "14.0.0-purrlens";

    explicit FlurryClient(const std::filesystem::path& folder);

    void Build(const BuildOptions& options, const std::string& apiKey);

    int AgentVersion() const;
    std::string ReleaseVersion() const;

    void SetAge(int age);
    void SetGender(Gender gender);
    void SetReportLocation(bool reportLocation);
    // Add appends a value to the property; Set replaces its values.
    void AddUserProperty(const std::string& name, const std::string& value);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetMessagingListener(std::shared_ptr<FlurryMessagingListener> listener);
    FlurryMessagingListener* MessagingListener() const { return _listener.get(); }

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const TextMap& parameters);
    void LogEvent(const std::string& name, const TextMap& parameters, bool timed);
    void EndTimedEvent(const std::string& name);

    EventLogWriter& Writer() { return _writer; }

private:
    void RequireAgent() const;

    EventLogWriter _writer;
    bool _built = false;
    std::shared_ptr<FlurryMessagingListener> _listener;
};

}  // namespace purrlens
