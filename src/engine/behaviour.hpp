#pragma once

#include <functional>
#include <string>

#include "engine/routine.hpp"

namespace purrlens {

class Container;
class Engine;
class GameObject;
class Input;
class Platform;
class SceneFields;
class SettingsStore;
class WallClock;
struct FrameTime;

// The base of every screen behaviour. The engine calls, in this order: Configure (scene-set
// fields), Construct (injection), Awake (registration step, at creation), OnEnable (when it
// becomes active), Start (first frame), then Update (every frame), LateUpdate (after every
// frame's updates) and OnTap (its object, or a child without a handler, was tapped). Scheduled
// calls and routines started through it belong to it and die with it.
class Behaviour {
public:
    virtual ~Behaviour();
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void Configure(const SceneFields& fields);
    virtual void Construct(Container& container);
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty ones say so when they run, and the engine leaves the behaviour out of that pass.
    virtual void Update() { _updates = false; }
    virtual void LateUpdate() { _lateUpdates = false; }
    // Returns true when the tap was handled, so it goes no further up the tree.
    virtual bool OnTap() { return false; }

    GameObject& gameObject() const { return *_object; }
    Engine& engine() const;
    bool enabled = true;
    bool Started() const { return _started; }
    const std::string& TypeName() const { return _typeName; }

protected:
    Behaviour() = default;

    // Shortcuts to the engine, for screen code.
    GameObject* Find(const std::string& nameOrPath) const;
    SettingsStore& store() const;
    Platform& platform() const;
    Input& input() const;
    const WallClock& wallClock() const;
    const FrameTime& time() const;

    void Invoke(std::function<void()> call, double seconds, std::string name = {});
    bool IsInvoking(const std::string& name) const;
    // Schedules the action of a tap after `seconds`. With `once`, a tap while the action of an
    // earlier tap on this behaviour is still pending is dropped (false), so a double tap that pays
    // or charges acts once.
    bool InvokeTapAction(std::function<void()> action, double seconds, bool once);
    void StartRoutine(Routine routine);
    void StopRoutines();

private:
    friend class Engine;
    friend class GameObject;
    GameObject* _object = nullptr;
    std::string _typeName;
    bool _started = false;
    bool _awoken = false;
    bool _updates = true, _lateUpdates = true;
};

}  // namespace purrlens
