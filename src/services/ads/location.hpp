#pragma once

#include <functional>
#include <string>

#include "services/ads/location_definer.hpp"

namespace purrlens {
class Engine;
}

namespace OrvaneAds::Scripts::Additional {

// Asks once for a short code of where the player is ("ru", "pt-BR", "default" on failure).
class Location final {
public:
    // onComplete runs exactly once, on the frame loop, with the answer.
    void RequestForCode(purrlens::Engine& engine, std::function<void(const std::string&)> onComplete,
                        LocationOptions options);

private:
    // The definer of the latest request; its object is destroyed once it has answered.
    LocationDefiner* _locationDefiner = nullptr;
};

}  // namespace OrvaneAds::Scripts::Additional
