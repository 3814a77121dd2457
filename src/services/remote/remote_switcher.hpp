#pragma once

#include "engine/behaviour.hpp"
#include "engine/platform.hpp"
#include "services/remote/i_remote_switcher.hpp"

namespace OrvaneRemote {

// The hidden test switch: taps on an invisible square in the top-left corner during the first
// seconds of a run count the stored counter down; at 0 the device is in test mode for good.
// Taps do not stop there: whatever lies under the square still gets them.
class RemoteSwitcher final : public purrlens::Behaviour, public IRemoteSwitcher {
public:
    static constexpr const char* TestCounterKey = "RemoteSwitcher.TestModeCounter";
    // The taps the switch needs: the counter's value before any tap.
    static constexpr int RequiredTaps = 7;
    static constexpr double WindowSeconds = 7;
    static constexpr purrlens::PixelRect Area{0, 0, 200, 200};
    static constexpr const char* TestModeMessage = "Следующий запуск произойдет с тестовой версией!";

    int TestModeCounter() const override;
    void SetTestModeCounter(int value) override;
    bool IsBlocked() const { return _isBlocked; }

    void Awake() override;
    // The switch's pass over this frame's taps; a tap on the object by name counts too.
    void Update() override;

private:
    static purrlens::Routine BlockAfterWindow(RemoteSwitcher& self);
    void Tap();

    bool _isBlocked = false;
    mutable bool _reportedBadCounter = false;
};

}  // namespace OrvaneRemote
