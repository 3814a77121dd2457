#include "engine/game_object.hpp"

#include "engine/behaviour.hpp"
#include "engine/engine.hpp"

#include <functional>

namespace purrlens {

GameObject::GameObject(Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {}

// Behaviours go before children, so none of them sees a half-destroyed subtree.
GameObject::~GameObject() {
    if (audio && audio->IsPlaying()) audio->Stop();
    _behaviours.clear();
    _children.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_active) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    const bool wasActive = activeInHierarchy();
    _active = active;
    ++_engine._treeChanges;
    // Under an inactive parent only the flag changes; OnEnable comes later, when the ancestor's
    // own switch walks down to here.
    if (!wasActive && activeInHierarchy() && !_destroyed) {
        std::function<void(GameObject&)> enable = [&](GameObject& o) {
            if (!o._active) return;
            // Indexed, so a behaviour added to this object during OnEnable cannot invalidate the
            // loop.
            for (std::size_t i = 0; i < o._behaviours.size(); ++i)
                if (o._behaviours[i]->_awoken) o._behaviours[i]->OnEnable();
            for (auto& c : o._children) enable(*c);
        };
        enable(*this);
    }
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : _children) {
        if (c->_name != head || c->_destroyed) continue;
        if (slash == std::string_view::npos) return c.get();
        // A failed path moves on to the next sibling of the same name.
        if (GameObject* deeper = c->FindChild(path.substr(slash + 1))) return deeper;
    }
    // Not a direct child: search deeper for the first name.
    if (slash == std::string_view::npos)
        for (const auto& c : _children)
            if (GameObject* deeper = c->FindChild(path)) return deeper;
    return nullptr;
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

}  // namespace purrlens
