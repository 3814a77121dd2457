/*
 * Sets the contract through which the remote service logs and reports missing settings.
 */
#pragma once

#include <string>

namespace OrvaneRemote {

struct RemoteSettings;

class IRemoteLogger {
public:
    virtual ~IRemoteLogger() = default;

    // Implementations must not return: Remote's constructor dereferences its settings right after
    // this call.
    [[noreturn]] virtual void ThrowNotSetupException() = 0;
    virtual void SetSettings(const RemoteSettings& remoteSettings) = 0;
    virtual void LogWithoutFormat(const std::string& s) = 0;

protected:
    IRemoteLogger() = default;
    IRemoteLogger(const IRemoteLogger&) = default;
    IRemoteLogger& operator=(const IRemoteLogger&) = default;
};

}  // namespace OrvaneRemote
