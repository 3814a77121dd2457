/*
 * Keeps one factory per type name and runs it anew for each Create, so the caller owns the
 * behaviour it gets. Registering a name again replaces its factory.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// Maps the behaviour type names used in scene files to factories.
class BehaviourRegistry final {
public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;

    template <typename T>
    void Register(const std::string& typeName) {
        _factories[typeName] = [] { return std::make_unique<T>(); };
    }
    void Register(const std::string& typeName, Factory factory) { _factories[typeName] = std::move(factory); }
    bool Has(const std::string& typeName) const { return _factories.contains(typeName); }
    // An unknown name gives null instead of an exception; BuildObject relies on this to warn and
    // skip the entry.
    std::unique_ptr<Behaviour> Create(const std::string& typeName) const {
        auto it = _factories.find(typeName);
        return it == _factories.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, Factory> _factories;
};

}  // namespace purrlens
