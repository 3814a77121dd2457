/*
 * Keeps a session counter and the last saved local time in the settings store. IncrementAndSend
 * compares that time with the present: a short gap carries the session on, while a long gap, a
 * missing time or an unreadable one counts a new session.
 */
#include "services/analytics/session_manager_handler.hpp"

#include <limits>
#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/settings_store.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "services/analytics/invariant_date_time.hpp"

namespace OrvaneAnalytics {

std::int32_t SessionManagerHandler::SessionId() const {
    return store().GetInt(Session, 0);
}

void SessionManagerHandler::SetSessionId(std::int32_t value) {
    store().SetInt(Session, value);
}

void SessionManagerHandler::CountSession() {
    const auto id = SessionId();
    // At the largest 32-bit value the count stays put, since adding one would overflow; the start
    // is still flagged as a new session.
    SetSessionId(id == std::numeric_limits<std::int32_t>::max() ? id : id + 1);
    _isIncremented = true;
}

void SessionManagerHandler::IncrementAndSend() {
    const auto now = wallClock().NowTicks();
    if (store().HasKey(SessionTimer)) {
        const auto text = store().GetString(SessionTimer);
        if (const auto last = InvariantDateTime::Parse(text)) {
            // Only more than five minutes away counts; a clock set back continues the session.
            if (now - *last <= SessionPeriod * purrlens::kTicksPerMinute) {
                // With 12:00:00 stored, a start at exactly 12:05:00 lands here and one at 12:05:01
                // counts as new.
                SaveTime();
                _isSessionChecked = true;
                return;
            }
        } else {
            purrlens::Log::Warning(std::string("[IAnalytics] ") + SessionTimer + " holds " +
                                   purrlens::Log::Quote(text) +
                                   ", which is no date; counted as a new session");
        }
    }
    CountSession();
    _isSessionChecked = true;
}

void SessionManagerHandler::SessionUp() {
    CountSession();
}

void SessionManagerHandler::SaveTime() {
    store().SetString(SessionTimer, InvariantDateTime::Format(wallClock().NowTicks()));
}

void SessionManagerHandler::OnApplicationPause(bool paused) {
    // Before the check, a save would overwrite the old time that the check has to compare with.
    if (paused && _isSessionChecked) SaveTime();
}

void SessionManagerHandler::OnApplicationQuit() {
    SaveTime();
    _quitSaved = true;
}

void SessionManagerHandler::LateUpdate() {
    // _quitSaved keeps a pending quit from being saved again each frame.
    if (!_quitSaved && platform().QuitRequested()) OnApplicationQuit();
}

}  // namespace OrvaneAnalytics
