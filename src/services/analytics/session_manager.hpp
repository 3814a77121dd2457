#pragma once

#include <cstdint>

#include "services/interfaces/i_session_manager.hpp"

namespace purrlens {
class Engine;
class SettingsStore;
}  // namespace purrlens

namespace OrvaneAnalytics {

class SessionManagerHandler;

// Counts the session when it is created: makes the "Session Handler" object with its handler and
// runs the session check. A second manager in the same run shares the first handler and its answer.
class SessionManager final : public ISessionManager {
public:
    static constexpr const char* HandlerObjectName = "Session Handler";

    explicit SessionManager(purrlens::Engine& engine);

    std::int32_t GetSessionNumber() override;
    bool ShouldSendSessionStart() override;

    // Null once the engine has destroyed the handler's object.
    SessionManagerHandler* Handler() const;

private:
    purrlens::SettingsStore& _store;
    SessionManagerHandler* _handler = nullptr;
    bool _isIncremented = false;  // the check's answer, kept for after the handler is gone
};

}  // namespace OrvaneAnalytics
