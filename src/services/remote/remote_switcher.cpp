/*
 * Lowers a stored counter by one for each tap on the switch, by position or by object name, until
 * it reaches zero or the time window started in Awake closes. The counter lives in the store, so
 * other readers of the key see the same value.
 */
#include "services/remote/remote_switcher.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/settings_store.hpp"

namespace OrvaneRemote {

int RemoteSwitcher::TestModeCounter() const {
    const int stored = store().GetInt(TestCounterKey, RequiredTaps);
    if (stored >= 0) return stored;
    // Warns once per object, because the counter is read again at each tap and each feature
    // question.
    if (!_reportedBadCounter)
        purrlens::Log::Warning(std::string("[IRemote] ") + TestCounterKey + " holds " +
                               std::to_string(stored) + ", below 0; read as " + std::to_string(RequiredTaps));
    _reportedBadCounter = true;
    return RequiredTaps;
}

void RemoteSwitcher::SetTestModeCounter(int value) {
    store().SetInt(TestCounterKey, value);
}

void RemoteSwitcher::Awake() {
    StartRoutine(BlockAfterWindow(*this));
}

purrlens::Routine RemoteSwitcher::BlockAfterWindow(RemoteSwitcher& self) {
    // The engine's frame time is not scaled or paused, so it runs with real time.
    co_await purrlens::WaitSeconds{WindowSeconds};
    self._isBlocked = true;
}

void RemoteSwitcher::Update() {
    const auto inArea = [](purrlens::Vec2 p) {
        // The left and top edges count as inside, the right and bottom ones do not.
        return p.x >= Area.x && p.x < Area.x + Area.width && p.y >= Area.y && p.y < Area.y + Area.height;
    };
    for (const auto& point : input().Taps())
        if (inArea(point)) Tap();
    for (const auto& name : input().NamedTaps())
        if (name == gameObject().name()) Tap();
}

void RemoteSwitcher::Tap() {
    // Stopping at zero matters: one more tap would store -1, which reads as RequiredTaps and would
    // end test mode.
    if (_isBlocked || TestModeCounter() == 0) return;
    SetTestModeCounter(TestModeCounter() - 1);
    if (TestModeCounter() == 0) platform().ShowToast(TestModeMessage);
}

}  // namespace OrvaneRemote
