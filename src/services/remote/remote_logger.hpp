#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/remote/i_remote_logger.hpp"
#include "services/remote/remote_settings.hpp"

namespace OrvaneRemote {

// Writes the package's messages to the engine log, only while the settings switch logging on.
class RemoteLogger final : public IRemoteLogger {
public:
    static constexpr const char* Prefix = "[IRemote] ";

    [[noreturn]] void ThrowNotSetupException() override;
    void SetSettings(const RemoteSettings& remoteSettings) override { _settings = remoteSettings; }
    void LogWithoutFormat(const std::string& s) override;
    void Log(const std::string& s, const std::vector<std::pair<std::string, std::string>>& parameters);

    static std::string NotSetupMessage();

private:
    RemoteSettings _settings;
};

}  // namespace OrvaneRemote
