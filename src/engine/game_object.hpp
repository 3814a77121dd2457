#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/components.hpp"

namespace purrlens {

class Behaviour;
class Engine;

// What a scene or template file sets on an object, beside its name, its state and its place in
// the tree: the scene reader fills these, and every GameObject has them.
struct ObjectFields {
    std::string tag;
    RectTransform rect;
    std::optional<Image> image;
    std::optional<TextLabel> text;
    std::optional<Slider> slider;
    std::optional<Toggle> toggle;
    std::optional<Animator> animator;
    std::optional<AudioSource> audio;
    bool cameraView = false;  // the device-camera preview is drawn in this rectangle
    // Canvas scale factor; only meaningful on a root canvas object.
    float canvasScale = 1.0f;
};

// A screen object: a node of the scene tree with a rectangle, optional components and behaviours.
// It owns its children and behaviours; everyone else holds plain observers. Objects are created and
// destroyed only through the Engine, and destruction takes effect at the end of the frame.
class GameObject final : public ObjectFields {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return _engine; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // A descendant by name or relative path "a/b", active or not.
    GameObject* FindChild(std::string_view path) const;
    // "parent/child" path from the root, for messages.
    std::string Path() const;

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return _behaviours; }
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

private:
    friend class Engine;
    Engine& _engine;
    std::string _name;
    bool _active = true;
    bool _destroyed = false;
    bool _persistent = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
};

}  // namespace purrlens
