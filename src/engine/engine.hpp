#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/behaviour_registry.hpp"
#include "engine/container.hpp"
#include "engine/game_object.hpp"
#include "engine/hook_list.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/scheduler.hpp"

namespace purrlens {

class Platform;
class SettingsStore;
class WallClock;

struct FrameTime {
    double time = 0;      // game seconds since the engine started
    float deltaTime = 0;  // game seconds of this frame
    std::uint64_t frameCount = 0;
};

// A background scene load: done a few frames after it was asked for.
struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool isDone = false;
};

// Where an object is on the canvas: centre (y up, origin at the canvas centre), size and the
// product of the scales above it.
struct WorldRect {
    float cx = 0, cy = 0, width = 0, height = 0, scaleX = 1, scaleY = 1;
    bool Contains(Vec2 p) const;
};

// Our engine: owns the object tree and runs the frame. RunFrame is its phases, in this order:
//   BeginFrame (clock, input) -> input hooks -> CollectFrameBehaviours -> StartNewBehaviours
//   (first-frame steps) -> DeliverTaps -> UpdateBehaviours (per-frame steps) -> frame hooks ->
//   due scheduled calls and routines -> LateUpdateBehaviours (after-frame steps) ->
//   AdvanceAnimators -> FlushDestroyed -> AdvanceSceneLoad -> settings-store commit;
// the back end then renders. Headless and SDL back ends run the same frame.
class Engine final {
public:
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;

    Engine(Platform& platform, SettingsStore& store, WallClock& wallClock, std::filesystem::path assetsDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Platform& platform() const { return _platform; }
    SettingsStore& store() const { return _store; }
    WallClock& wallClock() const { return _wallClock; }
    Input& input() { return _input; }
    Scheduler& scheduler() { return _scheduler; }
    Container& container() { return _container; }
    BehaviourRegistry& registry() { return _registry; }
    const FrameTime& time() const { return _time; }
    Random& random() { return _random; }
    const std::filesystem::path& assetsDir() const { return _assetsDir; }

    // Scenes are assets/scenes/<name>.json. LoadScene replaces the current scene at the end of this
    // frame; LoadSceneAsync does it a few frames later. Objects marked to survive stay.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    // The app's first scene, set up at once so it exists before the first frame.
    void LoadSceneNow(const std::string& name) { ApplyScene(name); }
    const std::string& CurrentScene() const { return _currentScene; }
    // The scene a LoadScene or LoadSceneAsync will set up, while it waits; null when none does.
    // A back end reads it to get the next screen's pictures ready.
    const std::string* PendingScene() const { return _pending ? &_pending->scene : nullptr; }
    // True from setting up a scene until the next frame begins: its first-frame steps have not
    // run, so its labels, bars and pictures are still the file's defaults. A back end that draws
    // keeps the previous picture meanwhile.
    bool SceneAwaitsFirstFrame() const { return _sceneAwaitsFirstFrame; }
    // Set when a scene or template file cannot be used; the app stops with this message.
    const std::optional<std::string>& FatalError() const { return _fatal; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies assets/templates/<name>.json under `parent`; the copy's root is named "<root>(Clone)".
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
    template <typename T>
    T& AddBehaviour(GameObject& object) {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        Attach(object, std::move(owned), "");
        return ref;
    }
    // Marks the object and its children for destruction at the end of the frame (or after a
    // delay of game time); their scheduled calls and routines stop at once.
    void Destroy(GameObject& object, double delaySeconds = 0);
    void DontDestroyOnLoad(GameObject& object);

    // First active object by name (or path "a/b"), in tree order, persistent objects included.
    GameObject* Find(const std::string& nameOrPath) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <typename T>
    T* FindBehaviour() const {
        T* found = nullptr;
        Walk([&](GameObject& o) {
            if (!found && !o.IsDestroyed()) found = o.GetBehaviour<T>();
        });
        return found;
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    void Walk(const std::function<void(GameObject&)>& visit) const;

    WorldRect WorldRectOf(const GameObject& object) const;
    // The same rectangle in canvas pixels (origin top left, y down), rounded.
    PixelRect PixelRectOf(const GameObject& object) const;
    // Topmost active object under a canvas pixel (origin top left, y down) that takes taps.
    GameObject* HitTest(Vec2 canvasPixel) const;
    // Where a finger would tap `object`: a canvas pixel whose hit test finds it or one of its
    // children (a child's tap reaches its parent), or why no such pixel exists.
    struct TapAim {
        std::optional<Vec2> point;
        std::optional<Vec2> drawn;  // a pixel on the screen where it shows, whatever lies over it
        std::string problem;        // "is not shown", "is off the screen", "is covered by \"X\"", ...
    };
    TapAim AimTap(const GameObject& object) const;

    // Per-frame work of things that are not behaviours (service pumps), after the per-frame
    // steps. It runs until the handle goes: its owner keeps the handle as a member.
    HookHandle AddFrameHook(std::function<void()> hook);
    // Sees the frame's input before any behaviour does and may take it (a full-screen advert
    // owns every tap and key while it is up). Held the same way as a frame hook.
    HookHandle AddInputHook(std::function<void(Input&)> hook);

    void RunFrame(float deltaSeconds);
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void RunSeconds(double seconds, float frameSeconds = 1.0f / 60.0f);

private:
    friend class Behaviour;
    friend class GameObject;
    struct Pending {
        std::string scene;
        std::shared_ptr<AsyncLoad> async;
        int framesLeft = 0;
    };

    void Attach(GameObject& object, std::unique_ptr<Behaviour> behaviour, const std::string& typeName);
    GameObject* BuildObject(const nlohmann::json& data, GameObject* parent, const std::string& where,
                            std::vector<std::pair<Behaviour*, nlohmann::json>>& fields);
    void Awaken(std::vector<std::pair<Behaviour*, nlohmann::json>>& fields, const std::string& where,
                const std::function<GameObject*(const std::string&)>& resolve);
    void ApplyScene(const std::string& name);
    void FlushDestroyed();
    void CollectLive(GameObject& object);
    void AdvanceAnimatorsIn(GameObject& object, float deltaSeconds);
    void SortIntoPasses();
    void CancelWork(GameObject& object);
    GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name,
                       bool activeOnly) const;
    void DeliverTap(GameObject* target);
    void SetFatal(std::string message);

    // The frame's phases, in RunFrame's order.
    void BeginFrame(float deltaSeconds);
    void CollectFrameBehaviours();
    bool Runnable(const Behaviour& behaviour) const;
    void StartNewBehaviours();
    void DeliverTaps();
    void UpdateBehaviours();
    void LateUpdateBehaviours();
    void AdvanceAnimators(float deltaSeconds);
    void AdvanceSceneLoad();

    Platform& _platform;
    SettingsStore& _store;
    WallClock& _wallClock;
    std::filesystem::path _assetsDir;
    Input _input;
    Scheduler _scheduler;
    BehaviourRegistry _registry;
    FrameTime _time;
    Random _random;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::string _currentScene;
    bool _sceneAwaitsFirstFrame = false;
    std::optional<Pending> _pending;
    std::optional<std::string> _fatal;
    std::map<std::string, nlohmann::json> _templates;
    HookList<> _frameHooks;
    HookList<Input&> _inputHooks;
    // The frame's active behaviours and animated objects, in tree order; kept while the tree stands still.
    std::vector<Behaviour*> _live;
    std::vector<GameObject*> _animated;
    // Of those, in the same order: not started yet, with an Update of their own, with a LateUpdate
    // of their own (as far as known: an empty one clears its flag when it first runs).
    std::vector<Behaviour*> _starting, _updating, _lateUpdating;
    bool _passesStale = true;
    // Counts what can change those lists (activations, new and destroyed objects, new and woken
    // behaviours), so the frame knows when what it collected may no longer be the tree. A destroyed
    // object is counted when it is marked, so no list collected after it holds what the sweep frees.
    std::uint64_t _treeChanges = 0;
    std::uint64_t _collectedAt = ~std::uint64_t{0};
    bool _hasDestroyed = false;
    std::vector<GameObject*> _autoplay;  // audio sources that play when their tree wakes
    Container _container;  // the destructor clears the tree first, so behaviours never outlive services
};

}  // namespace purrlens
