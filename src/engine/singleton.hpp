#pragma once

#include "engine/behaviour.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace purrlens {

// A behaviour of which one instance lives across scene loads. A second one, created by a later
// scene, destroys its whole object at once and does nothing else: derived types return from their
// Awake when IsInstance() is false.
template <typename T>
class Singleton : public Behaviour {
public:
    static inline T* Instance = nullptr;

    void Awake() override {
        if (Instance != nullptr && Instance != this) {
            engine().Destroy(gameObject());
            return;
        }
        Instance = static_cast<T*>(this);
        engine().DontDestroyOnLoad(gameObject());
    }
    bool IsInstance() const { return Instance == this; }

    ~Singleton() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace purrlens
