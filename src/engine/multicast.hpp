#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace purrlens {

// A callback with an identity, so that a list can remove "the same callback" again. Copies of one
// Delegate are the same callback; two Delegates made from equal lambdas are not.
template <typename... Args>
class Delegate final {
public:
    Delegate() = default;
    template <typename F>
    requires std::is_invocable_v<F&, Args...> &&(!std::is_same_v<std::decay_t<F>, Delegate>)Delegate(F&& f)
        : _fn(std::make_shared<std::function<void(Args...)>>(std::forward<F>(f))) {}

    void operator()(Args... args) const {
        if (_fn && *_fn) (*_fn)(args...);
    }
    explicit operator bool() const { return _fn && *_fn; }
    bool operator==(const Delegate& other) const { return _fn == other._fn; }

private:
    std::shared_ptr<std::function<void(Args...)>> _fn;
};

// The one listener list of the project: Add appends, Remove takes away one registration of the
// same callback (the latest), Raise calls every registration in the order added.
template <typename... Args>
class Multicast final {
public:
    using Callback = Delegate<Args...>;

    void Add(const Callback& cb) {
        if (cb) _list.push_back(cb);
    }
    void Remove(const Callback& cb) {
        auto it = std::find(_list.rbegin(), _list.rend(), cb);
        if (it != _list.rend()) _list.erase(std::next(it).base());
    }
    // Raises over a copy, so a listener may add or remove listeners while being called.
    void Raise(Args... args) const {
        const auto snapshot = _list;
        for (const auto& cb : snapshot) cb(args...);
    }
    void Clear() { _list.clear(); }
    std::size_t Count() const { return _list.size(); }
    bool Empty() const { return _list.empty(); }

private:
    std::vector<Callback> _list;
};

}  // namespace purrlens
