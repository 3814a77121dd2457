/*
 * Grows the game's object tree from scene and template JSON and drives it one frame at a time.
 * Both loaders go through BuildObject, which creates objects with sleeping behaviours, and Awaken,
 * which then configures and wakes them as one batch. RunFrame calls into the behaviours through
 * raw pointer lists. Destroy therefore only marks objects, and FlushDestroyed frees them once the
 * frame's calls are over. The _treeChanges counter ties this together: any code that alters which
 * behaviours are live must raise it, or the frame goes on using stale lists.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/behaviour.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/scene_reader.hpp"
#include "engine/settings_store.hpp"

namespace purrlens {

using nlohmann::json;

// The scale is applied here because width and height are unscaled: width 100 with scaleX 2 gives
// hw 100, so the box spans 100 to either side of cx. Points exactly on an edge count as inside.
bool WorldRect::Contains(Vec2 p) const {
    const float hw = width * scaleX / 2, hh = height * scaleY / 2;
    return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}

// The platform, store and clock are kept as references, so they must outlive the engine; only the
// assets path is owned.
Engine::Engine(Platform& platform, SettingsStore& store, WallClock& wallClock,
               std::filesystem::path assetsDir)
    : _platform(platform), _store(store), _wallClock(wallClock), _assetsDir(std::move(assetsDir)) {}

// Scheduled work is cancelled while the behaviours it is keyed by still exist. The tree then goes
// explicitly, before member destruction reaches the container.
Engine::~Engine() {
    for (auto& root : _roots) CancelWork(*root);
    _roots.clear();
    _frameHooks.Clear();
    _inputHooks.Clear();
}

// Every message is logged but only the first is kept, since later failures often follow from it.
// RunSeconds stops its loop once one is set.
void Engine::SetFatal(std::string message) {
    Log::Error(message);
    if (!_fatal) _fatal = std::move(message);
}

// An empty typeName means the behaviour comes from code and wakes here. One built from a file
// stays asleep, because its fields are not set until Awaken runs.
void Engine::Attach(GameObject& object, std::unique_ptr<Behaviour> behaviour, const std::string& typeName) {
    behaviour->_object = &object;
    behaviour->_typeName = typeName;
    Behaviour* raw = behaviour.get();
    object._behaviours.push_back(std::move(behaviour));
    ++_treeChanges;
    // Added from code (not from a file): inject and wake at once, as a scene load would.
    if (typeName.empty()) {
        raw->Construct(_container);
        raw->_awoken = true;
        raw->Awake();
        // Checked only after Awake, which may itself have deactivated or destroyed the object.
        if (object.activeInHierarchy() && !object.IsDestroyed()) raw->OnEnable();
    }
}

// The returned reference stays good when the owning list grows: the vector moves the unique_ptr,
// not the object.
GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    ++_treeChanges;
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    if (parent) {
        ref._parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        _roots.push_back(std::move(owned));
    }
    return ref;
}

// Recurses depth first and appends each new behaviour with its field data to `fields`, an object's
// own before its children's. That order is the one Awaken follows. Nothing is woken here, so
// fields can later refer to objects built after their owner.
GameObject* Engine::BuildObject(const json& data, GameObject* parent, const std::string& where,
                                std::vector<std::pair<Behaviour*, json>>& fields) {
    if (!data.is_object()) {
        Log::Warning(where + ": an object entry is not a JSON object; skipped");
        return nullptr;
    }
    ObjectEntry read = ReadObjectEntry(data, where);
    GameObject& o = CreateObject(std::move(read.name), parent);
    const std::string at = where + " (" + o.name() + ")";
    o._active = read.active;
    // Only a root may persist, because ApplyScene looks at the flag on roots alone.
    o._persistent = read.persistent && !parent;
    // Assigns just the ObjectFields base, so the name, parent, children and behaviours stay as
    // CreateObject left them.
    static_cast<ObjectFields&>(o) = std::move(read.fields);
    if (o.audio) {
        o.audio->Attach(_platform);
        // Playing waits until Awaken has woken the whole tree.
        if (o.audio->playOnStart) _autoplay.push_back(&o);
    }

    auto behaviours = data.find("behaviours");
    if (behaviours != data.end() && behaviours->is_array()) {
        for (const auto& b : *behaviours) {
            const std::string type = ReadBehaviourType(b, at);
            auto made = _registry.Create(type);
            if (!made) {
                // One unknown type costs only that behaviour; the object, its other behaviours and
                // its children are still built.
                Log::Warning(at + ": unknown behaviour type \"" + type + "\"; skipped");
                continue;
            }
            Behaviour* raw = made.get();
            Attach(o, std::move(made), type);
            // A missing "fields" becomes an empty object, so the behaviour still gets its
            // Configure call.
            fields.emplace_back(raw, b.is_object() && b.contains("fields") ? b["fields"] : json::object());
        }
    }
    auto children = data.find("children");
    if (children != data.end() && children->is_array())
        for (const auto& c : *children) BuildObject(c, &o, where, fields);
    return &o;
}

// Scene-set fields first (they may name any object of the new tree), then injection, then the
// registration steps in tree order, then OnEnable for what is active.
void Engine::Awaken(std::vector<std::pair<Behaviour*, json>>& fields, const std::string& where,
                    const SceneFields::Resolver& resolve) {
    // Each step has its own loop over all behaviours, so by the first Awake every behaviour in the
    // batch has its fields and its injected services.
    for (auto& [behaviour, data] : fields)
        behaviour->Configure(SceneFields(data, where + " (" + behaviour->TypeName() + ")", resolve));
    for (auto& [behaviour, data] : fields) behaviour->Construct(_container);
    // CollectLive takes only awoken behaviours, so waking them changes what the frame lists should
    // hold.
    ++_treeChanges;
    for (auto& [behaviour, data] : fields) {
        // An Awake earlier in this loop may have destroyed this object. Its memory remains until
        // the next flush, so the check itself is valid.
        if (behaviour->gameObject().IsDestroyed()) continue;
        behaviour->_awoken = true;
        behaviour->Awake();
    }
    // A separate loop, so no OnEnable runs before the Awake of a later behaviour in the tree.
    for (auto& [behaviour, data] : fields)
        if (!behaviour->gameObject().IsDestroyed() && behaviour->gameObject().activeInHierarchy())
            behaviour->OnEnable();
    // The exchange empties the list before anything plays, so no entry is carried into a later
    // load. Sources on inactive objects are dropped from it as well.
    for (GameObject* o : std::exchange(_autoplay, {}))
        if (!o->IsDestroyed() && o->activeInHierarchy()) o->audio->Play();
}

// The parsed file is cached by name, so later copies need no disk access. An unusable file is
// fatal and is not cached.
GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent) {
    auto it = _templates.find(templateName);
    if (it == _templates.end()) {
        std::string error;
        auto data = ReadSceneFile(_assetsDir / "templates" / (templateName + ".json"), error);
        if (!data) {
            SetFatal("template \"" + templateName + "\": " + error);
            return nullptr;
        }
        it = _templates.emplace(templateName, std::move(*data)).first;
    }
    const std::string where = "templates/" + templateName + ".json";
    // The template may wrap its root in "object" or be the root itself. The reference survives
    // nested Instantiate calls, since inserting into a std::map does not move its entries.
    const json& root = it->second.contains("object") ? it->second["object"] : it->second;
    std::vector<std::pair<Behaviour*, json>> fields;
    GameObject* made = BuildObject(root, parent, where, fields);
    if (!made) return nullptr;
    // Renamed before waking, so Awake already sees the final name.
    made->SetName(made->name() + "(Clone)");
    // References resolve inside the copy first, then in the scene.
    Awaken(fields, where, [this, made](const std::string& ref) -> GameObject* {
        if (GameObject* inside = made->FindChild(ref)) return inside;
        // Passing false lets a field name an inactive object, which the public Find would skip.
        return FindIn(_roots, ref, false);
    });
    return made;
}

// Only records the request, so the caller's scene stays intact for the rest of the frame. A newer
// request overwrites a waiting one.
void Engine::LoadScene(const std::string& name) {
    _pending = Pending{name, nullptr, 0};
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = name;
    // Three waiting steps, counted down in AdvanceSceneLoad; the scene is set up on the fourth
    // call.
    _pending = Pending{name, op, 3};
    return op;
}

// The file is read and its "objects" list checked before anything is destroyed, so a bad scene
// file leaves the current tree standing.
void Engine::ApplyScene(const std::string& name) {
    std::string error;
    auto data = ReadSceneFile(_assetsDir / "scenes" / (name + ".json"), error);
    if (!data) {
        SetFatal("scene \"" + name + "\": " + error);
        return;
    }
    const std::string where = "scenes/" + name + ".json";
    auto objects = data->find("objects");
    if (objects == data->end() || !objects->is_array()) {
        SetFatal("scene \"" + name + "\": " + (_assetsDir / where).string() + ": needs an \"objects\" list");
        return;
    }
    // The old scene goes first, so the new one's singletons meet only the survivors.
    for (auto& root : _roots)
        if (!root->_persistent) Destroy(*root);
    // Freed here and not left to the frame's own flush, which has already run when
    // AdvanceSceneLoad gets here and does not run at all under LoadSceneNow.
    FlushDestroyed();
    _currentScene = name;
    // Cleared by the next BeginFrame.
    _sceneAwaitsFirstFrame = true;

    std::vector<std::pair<Behaviour*, json>> fields;
    for (const auto& o : *objects) BuildObject(o, nullptr, where, fields);
    // Fields resolve across the whole new scene, so it is awakened as one tree.
    Awaken(fields, where, [this](const std::string& ref) { return FindIn(_roots, ref, false); });
    Log::Info("scene \"" + name + "\" loaded");
}

// Covers the whole subtree, because calls are registered per behaviour and a parent's cancellation
// would not reach its children's.
void Engine::CancelWork(GameObject& object) {
    for (auto& b : object._behaviours) _scheduler.CancelAll(b.get());
    for (auto& c : object._children) CancelWork(*c);
}

// Without a delay the subtree is marked at once but stays in memory until FlushDestroyed, so
// pointers held by the running frame remain usable. A second call on a marked object does nothing.
void Engine::Destroy(GameObject& object, double delaySeconds) {
    if (object._destroyed) return;
    if (delaySeconds > 0) {
        // Looked up again when due: the object may be gone by then.
        _scheduler.Invoke(this, delaySeconds, [this, target = &object] {
            bool alive = false;
            Walk([&](GameObject& o) { alive = alive || &o == target; });
            if (alive) Destroy(*target);
        });
        return;
    }
    // Every descendant gets the mark, so code holding a pointer to any one of them can test that
    // object alone.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o._destroyed = true;
        for (auto& c : o._children) mark(*c);
    };
    mark(object);
    CancelWork(object);
    _hasDestroyed = true;
    ++_treeChanges;
}

void Engine::FlushDestroyed() {
    if (!_hasDestroyed) return;
    // Reset before the sweep, so a Destroy made while objects are being freed is kept for the next
    // flush.
    _hasDestroyed = false;
    std::function<void(std::vector<std::unique_ptr<GameObject>>&)> sweep = [&](auto& list) {
        // Erasing an owner frees its whole subtree, so the recursion below visits survivors only.
        std::erase_if(list, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
        for (auto& o : list) sweep(o->_children);
    };
    sweep(_roots);
}

// The mark goes on the topmost ancestor, as scene changes remove whole roots; everything else
// under that root survives too.
void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) root = root->_parent;
    root->_persistent = true;
}

namespace {
// Index loops: a visit may add children or roots.
void WalkList(const std::vector<std::unique_ptr<GameObject>>& list,
              const std::function<void(GameObject&)>& visit) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Bound to the object and not the list slot, so it stays valid if the visit makes the list
        // reallocate.
        GameObject& o = *list[i];
        visit(o);
        // Children are read after the visit, so those it has just added are walked too.
        WalkList(o.children(), visit);
    }
}
}  // namespace

// Parents come before children and earlier siblings before later ones; HitTest depends on this
// order. Inactive and destroyed objects are visited as well, so callers filter for themselves.
void Engine::Walk(const std::function<void(GameObject&)>& visit) const {
    WalkList(_roots, visit);
}

// Takes a plain name or a path. "a/b" splits into head "a", matched at any depth, and "b", handed
// to that object's FindChild. Returns null when nothing matches.
GameObject* Engine::FindIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name,
                           bool activeOnly) const {
    const auto slash = name.find('/');
    const std::string head = name.substr(0, slash);
    GameObject* found = nullptr;
    std::function<void(const std::vector<std::unique_ptr<GameObject>>&)> search = [&](const auto& l) {
        for (const auto& o : l) {
            if (found) return;
            // Skips the object together with everything below it.
            if (o->_destroyed || (activeOnly && !o->activeInHierarchy())) continue;
            if (o->name() == head) {
                if (slash == std::string::npos) {
                    found = o.get();
                    return;
                }
                // If this object lacks the child, the search goes on, so a later object with the
                // same name can still satisfy the path.
                GameObject* child = o->FindChild(name.substr(slash + 1));
                if (child && !child->_destroyed && (!activeOnly || child->activeInHierarchy())) {
                    found = child;
                    return;
                }
            }
            search(o->_children);
        }
    };
    search(list);
    return found;
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
    return FindIn(_roots, nameOrPath, true);
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    Walk([&](GameObject& o) {
        if (!o._destroyed && o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

// Works from the root down, carrying position and scale. With a root at x 100 and scale 2, and a
// child at x 10, scale 0.5 and width 50, the child gets cx 100 + 10 * 2 = 120, scaleX 1 and width
// 50.
WorldRect Engine::WorldRectOf(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    WorldRect r;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        Vec2 pos = o.rect.position;
        if (o.animator && o.animator->enabled) {
            pos.x += o.animator->Pose().offset.x;
            pos.y += o.animator->Pose().offset.y;
        }
        // Uses the scale gathered from the ancestors only; the object's own scale is multiplied in
        // afterwards and so does not shift its centre.
        r.cx += pos.x * r.scaleX;
        r.cy += pos.y * r.scaleY;
        float sx = o.rect.scale.x, sy = o.rect.scale.y;
        if (o.animator && o.animator->enabled) {
            sx *= o.animator->Pose().scale.x;
            sy *= o.animator->Pose().scale.y;
        }
        // canvasScale counts on the root alone and reaches the rest through the running product.
        if (!o.parent()) {
            sx *= o.canvasScale;
            sy *= o.canvasScale;
        }
        // Overwritten at each level, so the last pass leaves the object's own unscaled size.
        r.width = o.rect.size.x;
        r.height = o.rect.size.y;
        // A node's own scale sizes it and everything below it.
        r.scaleX *= sx;
        r.scaleY *= sy;
    }
    return r;
}

// Moves the origin to the top left and flips y: a 100 by 100 object at the canvas centre gives
// left 360 - 50 = 310 and top 640 - 50 = 590. The absolute values keep the size positive under a
// mirroring scale.
PixelRect Engine::PixelRectOf(const GameObject& object) const {
    const WorldRect world = WorldRectOf(object);
    const float w = std::abs(world.width * world.scaleX), h = std::abs(world.height * world.scaleY);
    const float left = kCanvasWidth / 2 + world.cx - w / 2, top = kCanvasHeight / 2 - world.cy - h / 2;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

GameObject* Engine::HitTest(Vec2 canvasPixel) const {
    // The inverse of PixelRectOf's mapping: pixel (360, 640) becomes (0, 0) and pixel (0, 0)
    // becomes (-360, 640).
    const Vec2 p{canvasPixel.x - kCanvasWidth / 2, kCanvasHeight / 2 - canvasPixel.y};
    GameObject* top = nullptr;
    Walk([&](GameObject& o) {
        if (o._destroyed || !o.activeInHierarchy() || !o.image || !o.image->enabled ||
            !o.image->raycastTarget)
            return;
        // Each match replaces the one before, so the object latest in tree order wins.
        if (WorldRectOf(o).Contains(p)) top = &o;
    });
    return top;
}

// Tries sample points through the real HitTest, so the answer agrees with what DeliverTaps would
// do for a tap there.
Engine::TapAim Engine::AimTap(const GameObject& object) const {
    if (object.IsDestroyed() || !object.activeInHierarchy())
        return {std::nullopt, std::nullopt, "is not active"};
    // The parts a finger can hit: the object's own picture, else its children's.
    std::vector<const GameObject*> parts;
    std::function<void(const GameObject&)> collect = [&](const GameObject& o) {
        if (o.IsDestroyed() || !o.activeInHierarchy()) return;
        if (o.image && o.image->enabled && o.image->raycastTarget) {
            parts.push_back(&o);
            // A tappable picture stands for its whole subtree, so its children are not sampled
            // separately.
            return;
        }
        for (const auto& c : o.children()) collect(*c);
    };
    collect(object);
    if (parts.empty()) return {std::nullopt, std::nullopt, "is not shown"};
    auto reaches = [&](const GameObject* hit) {
        // Climbs from the hit object towards the root, as DeliverTap does. A null hit skips the
        // loop and counts as not reached.
        for (const GameObject* o = hit; o; o = o->parent())
            if (o == &object) return true;
        return false;
    };
    // The centre first, then a grid over the part: a partly covered button is still tapped where
    // it shows.
    constexpr int kGrid = 7;
    const GameObject* cover = nullptr;
    std::optional<Vec2> drawn;
    for (const GameObject* part : parts) {
        const PixelRect r = PixelRectOf(*part);
        std::vector<Vec2> points{{r.x + r.width / 2.0f, r.y + r.height / 2.0f}};
        // Samples sit at cell centres: for x 100 and width 70 they fall at 105, 115 and so on up
        // to 165, which keeps them off the edges. With the centre that makes 50 points per part.
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j)
                points.push_back({r.x + r.width * (j + 0.5f) / kGrid, r.y + r.height * (i + 0.5f) / kGrid});
        for (const Vec2 p : points) {
            if (p.x < 0 || p.y < 0 || p.x >= kCanvasWidth || p.y >= kCanvasHeight) continue;
            if (!drawn) drawn = p;
            GameObject* hit = HitTest(p);
            if (reaches(hit)) return {p, p, {}};
            // Remembers the first object found in the way, for the message. It stays null if no
            // sampled point hit anything.
            if (!cover) cover = hit;
        }
    }
    if (!drawn) return {std::nullopt, std::nullopt, "is off the screen"};
    if (!cover) return {std::nullopt, drawn, "takes no taps where it is drawn"};
    return {std::nullopt, drawn, "is covered by \"" + cover->name() + "\""};
}

// Climbs from the target until an object handles the tap. Destroyed objects are only marked during
// the frame, so following parent() stays valid even if OnTap destroys the tree.
void Engine::DeliverTap(GameObject* target) {
    for (GameObject* o = target; o; o = o->parent()) {
        bool handled = false;
        // By index, since OnTap may add behaviours to this object.
        for (std::size_t i = 0; i < o->_behaviours.size(); ++i) {
            Behaviour* b = o->_behaviours[i].get();
            // OnTap stands first in the expression on purpose: with `handled` first,
            // short-circuiting would keep the tap from the object's remaining behaviours.
            if (b->enabled && b->_awoken && !o->_destroyed) handled = b->OnTap() || handled;
        }
        if (handled) return;
    }
}

HookHandle Engine::AddFrameHook(std::function<void()> hook) {
    return _frameHooks.Add(std::move(hook));
}

HookHandle Engine::AddInputHook(std::function<void(Input&)> hook) {
    return _inputHooks.Add(std::move(hook));
}

// One pass over the live tree: inactive and destroyed subtrees are skipped whole, so an object's
// active state comes down from its parent instead of being looked up to the root.
void Engine::CollectLive(GameObject& object) {
    if (object._destroyed || !object._active) return;
    // `enabled` is not tested here; Runnable reads it just before each call, so toggling it needs
    // no new collection.
    for (auto& b : object._behaviours)
        if (b->_awoken) _live.push_back(b.get());
    if (object.animator) _animated.push_back(&object);
    for (auto& c : object._children) CollectLive(*c);
}

// One behaviour can land in several lists. Kept apart from the tree walk so that a changed pass
// flag costs a re-sort and not a new collection.
void Engine::SortIntoPasses() {
    _starting.clear();
    _updating.clear();
    _lateUpdating.clear();
    for (Behaviour* b : _live) {
        if (!b->_started) _starting.push_back(b);
        if (b->_updates) _updating.push_back(b);
        if (b->_lateUpdates) _lateUpdating.push_back(b);
    }
    _passesStale = false;
}

void Engine::AdvanceAnimatorsIn(GameObject& object, float deltaSeconds) {
    if (object._destroyed || !object._active) return;
    if (object.animator) object.animator->Advance(deltaSeconds);
    for (auto& c : object._children) AdvanceAnimatorsIn(*c, deltaSeconds);
}

void Engine::RunFrame(float deltaSeconds) {
    BeginFrame(deltaSeconds);
    _inputHooks.Run(_input);
    // After the input hooks, so objects they create or switch still count for this frame.
    CollectFrameBehaviours();
    StartNewBehaviours();
    DeliverTaps();
    UpdateBehaviours();
    _frameHooks.Run();
    _scheduler.Tick(_time.time);
    LateUpdateBehaviours();
    AdvanceAnimators(deltaSeconds);
    // Frees memory only after the last pass that uses the collected raw pointers.
    FlushDestroyed();
    AdvanceSceneLoad();
    // Last, so it follows every phase in which a setting could be written.
    _store.Commit();
}

void Engine::BeginFrame(float deltaSeconds) {
    _time.deltaTime = deltaSeconds;
    _time.time += deltaSeconds;
    ++_time.frameCount;
    _sceneAwaitsFirstFrame = false;
    _scheduler.BeginFrame(_time.time);
    _input.BeginFrame();
}

// This frame's behaviours: those created later in the frame wait for the next one. A tree that
// has not changed since the last frame keeps its lists, so a steady frame touches only what is live.
void Engine::CollectFrameBehaviours() {
    // _collectedAt starts at the largest value while the counter starts at 0, so the first frame
    // always collects.
    if (_treeChanges != _collectedAt) {
        _live.clear();
        _animated.clear();
        for (auto& root : _roots) CollectLive(*root);
        _collectedAt = _treeChanges;
        _passesStale = true;
    }
    if (_passesStale) SortIntoPasses();
}

// What was collected is active until an object is activated, deactivated or added.
bool Engine::Runnable(const Behaviour& b) const {
    const GameObject& o = b.gameObject();
    // While the counters match, nothing has been switched since collection and the lookup through
    // the parents is skipped.
    return b.enabled && !o.IsDestroyed() && (_treeChanges == _collectedAt || o.activeInHierarchy());
}

void Engine::StartNewBehaviours() {
    if (_starting.empty()) return;
    for (Behaviour* b : _starting)
        if (!b->_started && Runnable(*b)) {
            // Set before the call, so the behaviour already counts as started while its Start
            // runs.
            b->_started = true;
            b->Start();
        }
    // Behaviours that could not run yet stay listed and are tried again next frame, even if the
    // tree does not change.
    std::erase_if(_starting, [](const Behaviour* b) { return b->_started; });
}

// Runs after Start, so a behaviour started this frame is ready for its first tap. Each target is
// looked up just before delivery, so a tap sees what the previous one changed; a tap with no
// target is dropped.
void Engine::DeliverTaps() {
    for (const auto& path : _input.NamedTaps())
        if (GameObject* target = Find(path)) DeliverTap(target);
    for (const auto& point : _input.Taps())
        if (GameObject* target = HitTest(point)) DeliverTap(target);
}

void Engine::UpdateBehaviours() {
    for (Behaviour* b : _updating)
        if (b->_started && Runnable(*b)) {
            b->Update();
            // An Update that is not overridden clears _updates when it runs; marking the passes
            // stale drops the behaviour from the list next frame.
            _passesStale |= !b->_updates;
        }
}

void Engine::LateUpdateBehaviours() {
    for (Behaviour* b : _lateUpdating)
        if (b->_started && Runnable(*b)) {
            b->LateUpdate();
            _passesStale |= !b->_lateUpdates;
        }
}

void Engine::AdvanceAnimators(float deltaSeconds) {
    if (_treeChanges == _collectedAt) {
        // The animator is tested again because it may have been removed without the counter
        // moving.
        for (GameObject* o : _animated)
            if (!o->_destroyed && o->animator) o->animator->Advance(deltaSeconds);
    } else {
        // Objects were switched or added this frame: the animators are the tree's as it is now.
        for (auto& root : _roots) AdvanceAnimatorsIn(*root, deltaSeconds);
    }
}

void Engine::AdvanceSceneLoad() {
    if (!_pending) return;
    // From 3 the counter drops to 2, 1 and 0, giving progress 0.3, 0.6 and 0.9 over three frames;
    // the frame after that sets up the scene. A plain LoadScene has no async handle and skips the
    // wait.
    if (_pending->async && _pending->framesLeft > 0) {
        --_pending->framesLeft;
        _pending->async->progress = 0.9f * (1.0f - _pending->framesLeft / 3.0f);
        return;
    }
    // Taken out and reset before ApplyScene, so a load requested by the new scene's Awake is kept
    // for a later frame and not wiped.
    Pending p = std::move(*_pending);
    _pending.reset();
    ApplyScene(p.scene);
    if (p.async) {
        p.async->progress = 1;
        p.async->isDone = true;
    }
}

void Engine::RunSeconds(double seconds, float frameSeconds) {
    // Rounded because 1/60 as a float is slightly too large: 1 second divided by it gives just
    // under 60, which truncation would turn into 59 frames.
    const long long frames = std::llround(seconds / frameSeconds);
    for (long long i = 0; i < frames && !_fatal; ++i) RunFrame(frameSeconds);
}

}  // namespace purrlens
