/*
 * Gives behaviours their shortcuts and timed calls by forwarding to the engine, reached through
 * the object that holds them. Work is scheduled with the behaviour itself as owner, and later
 * queries and cancels go by that key. The shortcuts dereference the object unchecked, so a
 * constructor, which runs before it is set, can't use them.
 */
#include "engine/behaviour.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

Behaviour::~Behaviour() {
    // Pending calls may capture this behaviour, so they must go before it does. A behaviour never
    // attached to an object has no scheduler to ask.
    if (_object) _object->engine().scheduler().CancelAll(this);
}

void Behaviour::Configure(const SceneFields&) {}
void Behaviour::Construct(Container&) {}

Engine& Behaviour::engine() const {
    return _object->engine();
}
GameObject* Behaviour::Find(const std::string& nameOrPath) const {
    return engine().Find(nameOrPath);
}
SettingsStore& Behaviour::store() const {
    return engine().store();
}
Platform& Behaviour::platform() const {
    return engine().platform();
}
Input& Behaviour::input() const {
    return engine().input();
}
const WallClock& Behaviour::wallClock() const {
    return engine().wallClock();
}
const FrameTime& Behaviour::time() const {
    return engine().time();
}

void Behaviour::Invoke(std::function<void()> call, double seconds, std::string name) {
    engine().scheduler().Invoke(this, seconds, std::move(call), std::move(name));
}
bool Behaviour::IsInvoking(const std::string& name) const {
    return engine().scheduler().IsInvoking(this, name);
}

bool Behaviour::InvokeTapAction(std::function<void()> action, double seconds, bool once) {
    static const std::string kTapAction = "tap action";
    // With a 0.3 s delay, a second tap at 0.1 s finds the name pending and gets false. Without
    // `once` both are scheduled.
    if (once && IsInvoking(kTapAction)) return false;
    Invoke(std::move(action), seconds, kTapAction);
    return true;
}
void Behaviour::StartRoutine(Routine routine) {
    if (_object && !_object->IsDestroyed()) engine().scheduler().StartRoutine(this, std::move(routine));
}
void Behaviour::StopRoutines() {
    // The same owner-wide cancel as in the destructor, not one aimed at a single routine.
    engine().scheduler().CancelAll(this);
}

}  // namespace purrlens
