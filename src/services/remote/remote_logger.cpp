/*
 * Prefixes the package's messages and passes them to the engine log as info, as long as the stored
 * settings allow it. The missing-settings error ignores that switch and leaves as an exception.
 */
#include "services/remote/remote_logger.hpp"

#include "engine/log.hpp"
#include "services/remote/orvane_remote_exception.hpp"

namespace OrvaneRemote {

std::string RemoteLogger::NotSetupMessage() {
    return "File not found - Orvane Remote Settings.asset\n"
           "Please, setup through Orvane/Create Remote Settings menu\n";
}

void RemoteLogger::ThrowNotSetupException() {
    throw OrvaneRemoteException(NotSetupMessage());
}

void RemoteLogger::LogWithoutFormat(const std::string& s) {
    if (_settings.IsLoggerEnabled) purrlens::Log::Info(std::string(Prefix) + s);
}

void RemoteLogger::Log(const std::string& s,
                       const std::vector<std::pair<std::string, std::string>>& parameters) {
    if (!_settings.IsLoggerEnabled) return;
    std::string lines;
    // Each pair gets a line of its own: level with 3 becomes "level : 3". An empty list leaves
    // nothing after "params".
    for (const auto& [name, value] : parameters) lines += name + " : " + value + "\n";
    purrlens::Log::Info(std::string(Prefix) + "Send: " + s + " params " + lines);
}

}  // namespace OrvaneRemote
