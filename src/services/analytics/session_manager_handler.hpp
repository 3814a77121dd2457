#pragma once

#include <cstdint>

#include "services/analytics/singleton.hpp"

namespace OrvaneAnalytics {

// Decides once per process whether this start is a new session (more than five minutes since the
// last pause or quit) and keeps the session count. Lives on its own object across scene loads.
class SessionManagerHandler final : public Singleton<SessionManagerHandler> {
public:
    static constexpr const char* SessionTimer = "Updated.Session_Timer";
    static constexpr const char* Session = "Updated.Session";
    static constexpr int SessionPeriod = 5;

    // The session check.
    void IncrementAndSend();
    void Launch() { IncrementAndSend(); }
    bool ShouldSendSessionStart() const { return _isIncremented; }
    // No caller yet: the analytics package's operations list it with the session check.
    void SessionUp();
    // Stores the present local time under the timer key.
    void SaveTime();

    std::int32_t SessionId() const;
    void SetSessionId(std::int32_t value);

    // The app's pause and quit notifications.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    // A quit asked for during the frame is saved before the frame's store commit.
    void LateUpdate() override;

    static bool IsSessionChecked() { return _isSessionChecked; }

private:
    void CountSession();

    static inline bool _isSessionChecked = false;
    bool _isIncremented = false;
    bool _quitSaved = false;
};

}  // namespace OrvaneAnalytics
