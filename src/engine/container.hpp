/*
 * Keeps one shared object per interface type and builds it when first asked for. Binding stores
 * either a finished instance or a factory; Resolve returns the instance or runs the factory, which
 * may call Resolve again for what it needs. Each object is also recorded once it is ready, and
 * that record sets the order of teardown.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace purrlens {

class Container;

class ContainerError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The dependency-injection container: binds an interface to one shared instance, made on first
// use by a factory that resolves its own constructor dependencies. Instances die in reverse order
// of creation, so nothing outlives what it was given.
class Container final {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    template <typename Interface>
    void BindInstance(std::shared_ptr<Interface> instance) {
        auto& b = _bindings[typeid(Interface)];
        // The stored void pointer must come from an Interface pointer, because Resolve casts it
        // straight back to Interface; an Impl address could differ under multiple inheritance.
        b.instance = std::shared_ptr<void>(instance, instance.get());
        b.factory = nullptr;
        _created.push_back(b.instance);
    }

    template <typename Interface>
    void BindSingle(std::function<std::shared_ptr<Interface>(Container&)> factory) {
        auto& b = _bindings[typeid(Interface)];
        // Binding again makes the next Resolve build a new object. One made earlier stays in
        // _created, so references already handed out remain valid.
        b.instance.reset();
        b.factory = [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> {
            auto made = factory(c);
            return std::shared_ptr<void>(made, made.get());
        };
    }

    // Binds Interface to Impl, constructed with the listed dependency interfaces resolved.
    template <typename Interface, typename Impl, typename... Deps>
    void Bind() {
        // Dependencies arrive as references. C++ leaves the order of these arguments open, so a
        // service that needs another made first must list it among its own Deps.
        BindSingle<Interface>([](Container& c) { return std::make_shared<Impl>(c.Resolve<Deps>()...); });
    }

    template <typename Interface>
    bool IsBound() const {
        return _bindings.contains(typeid(Interface));
    }

    template <typename Interface>
    Interface& Resolve() {
        auto it = _bindings.find(typeid(Interface));
        if (it == _bindings.end())
            throw ContainerError(std::string("nothing is bound to ") + typeid(Interface).name());
        auto& b = it->second;
        if (!b.instance) {
            // The flag is still set only if the factory, directly or through others, asked for its
            // own interface: A needs B, B needs A. Throwing here stops endless recursion.
            if (b.resolving)
                throw ContainerError(std::string("dependency cycle at ") + typeid(Interface).name());
            b.resolving = true;
            auto made = b.factory(*this);
            _bindings[typeid(Interface)].resolving = false;
            _bindings[typeid(Interface)].instance = made;
            // Recorded after the factory returns, so dependencies made inside it come first: if A
            // needs B, the list reads B, A.
            _created.push_back(made);
            return *static_cast<Interface*>(made.get());
        }
        return *static_cast<Interface*>(b.instance.get());
    }

private:
    struct Binding {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>(Container&)> factory;
        bool resolving = false;
    };
    std::map<std::type_index, Binding> _bindings;
    // Holds a share of each instance in order of creation, including ones whose binding was since
    // replaced.
    std::vector<std::shared_ptr<void>> _created;
};

inline Container::~Container() {
    // The bindings let go first, so that popping from the back releases the container's last
    // share: with B, A recorded, A goes while B still lives.
    for (auto& b : _bindings) b.second.instance.reset();
    while (!_created.empty()) _created.pop_back();
}

}  // namespace purrlens
