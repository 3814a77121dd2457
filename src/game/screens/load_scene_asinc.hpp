#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// On the loading screen: loads the next scene in the background and removes the loading screen
// once the load has finished.
class LoadSceneAsinc final : public Behaviour {
public:
    void LoadScene(const std::string& scene);

private:
    Routine LoadAsync(std::string scene);
};

}  // namespace purrlens
