#pragma once

namespace OrvaneRemote {

// The device's test switch: 0 means test mode.
class IRemoteSwitcher {
public:
    virtual ~IRemoteSwitcher() = default;

    virtual int TestModeCounter() const = 0;
    virtual void SetTestModeCounter(int value) = 0;

protected:
    IRemoteSwitcher() = default;
    IRemoteSwitcher(const IRemoteSwitcher&) = default;
    IRemoteSwitcher& operator=(const IRemoteSwitcher&) = default;
};

}  // namespace OrvaneRemote
