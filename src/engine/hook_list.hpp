#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace purrlens {

// One registration in a HookList, seen by its handle without knowing the hook's arguments.
class HookSlot {
public:
    virtual ~HookSlot() = default;
    // Stops the hook. Its call (and what that captured) goes at once, or when it returns if it is
    // running now.
    void Remove() {
        _removed = true;
        if (!_running) Release();
    }
    bool removed() const { return _removed; }

protected:
    virtual void Release() = 0;
    bool _removed = false;
    bool _running = false;
};

// Keeps a hook registered: resetting or destroying the handle removes it. The owner keeps the
// handle as a member, so no hook outlives what it calls; a handle outliving its list does nothing.
class [[nodiscard]] HookHandle final {
public:
    HookHandle() = default;
    explicit HookHandle(std::weak_ptr<HookSlot> slot) : _slot(std::move(slot)) {}
    HookHandle(HookHandle&& other) noexcept : _slot(std::exchange(other._slot, {})) {}
    HookHandle& operator=(HookHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            _slot = std::exchange(other._slot, {});
        }
        return *this;
    }
    HookHandle(const HookHandle&) = delete;
    HookHandle& operator=(const HookHandle&) = delete;
    ~HookHandle() { Reset(); }

    void Reset() {
        if (auto slot = _slot.lock()) slot->Remove();
        _slot.reset();
    }
    bool Active() const {
        auto slot = _slot.lock();
        return slot && !slot->removed();
    }

private:
    std::weak_ptr<HookSlot> _slot;
};

// Hooks run once a frame in the order added. A hook may add or remove hooks while it runs: one
// added runs in the same pass, one removed does not run again. A steady pass allocates nothing.
template <typename... Args>
class HookList final {
public:
    HookHandle Add(std::function<void(Args...)> call) {
        auto hook = std::make_shared<Hook>(std::move(call));
        _hooks.push_back(hook);
        return HookHandle(hook);
    }

    // Index loop: the list may grow while it runs. The copy of the pointer keeps a hook that
    // removes itself alive until it returns.
    void Run(Args... args) {
        for (std::size_t i = 0; i < _hooks.size(); ++i) {
            std::shared_ptr<Hook> hook = _hooks[i];
            if (!hook->removed()) hook->Call(args...);
        }
        std::erase_if(_hooks, [](const std::shared_ptr<Hook>& h) { return h->removed(); });
    }

    void Clear() {
        for (auto& hook : _hooks) hook->Remove();
        _hooks.clear();
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_hooks.begin(), _hooks.end(), [](const auto& h) { return !h->removed(); }));
    }

private:
    class Hook final : public HookSlot {
    public:
        explicit Hook(std::function<void(Args...)> call) : _call(std::move(call)) {}
        void Call(Args... args) {
            _running = true;
            _call(args...);
            _running = false;
            if (_removed) Release();
        }

    private:
        void Release() override { _call = nullptr; }
        std::function<void(Args...)> _call;
    };

    std::vector<std::shared_ptr<Hook>> _hooks;
};

}  // namespace purrlens
