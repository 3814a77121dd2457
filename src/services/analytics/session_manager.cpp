/*
 * Creates the handler object, runs the session check through it, then answers from the handler
 * while it lives and from a copied answer afterwards. The session number comes from the store and
 * needs no handler.
 */
#include "services/analytics/session_manager.hpp"

#include "engine/engine.hpp"
#include "engine/settings_store.hpp"
#include "services/analytics/session_manager_handler.hpp"

namespace OrvaneAnalytics {

SessionManager::SessionManager(purrlens::Engine& engine) : _store(engine.store()) {
    auto& object = engine.CreateObject(HandlerObjectName);
    auto& created = engine.AddBehaviour<SessionManagerHandler>(object);
    // A handler that already lives keeps its place and its answer; the new object destroys itself.
    if (created.IsInstance()) {
        _handler = &created;
        _handler->IncrementAndSend();
    } else {
        // No check runs on this path, so a second manager does not count the same start again.
        _handler = SessionManagerHandler::Instance;
    }
    _isIncremented = _handler->ShouldSendSessionStart();
}

SessionManagerHandler* SessionManager::Handler() const {
    // Compares the pointers without dereferencing the kept one, which may belong to a destroyed
    // handler.
    return SessionManagerHandler::Instance == _handler ? _handler : nullptr;
}

std::int32_t SessionManager::GetSessionNumber() {
    return _store.GetInt(SessionManagerHandler::Session, 0);
}

bool SessionManager::ShouldSendSessionStart() {
    if (auto* handler = Handler()) return handler->ShouldSendSessionStart();
    return _isIncremented;
}

}  // namespace OrvaneAnalytics
