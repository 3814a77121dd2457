#include "services/ads/location.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace OrvaneAds::Scripts::Additional {

void Location::RequestForCode(purrlens::Engine& engine, std::function<void(const std::string&)> onComplete,
                              LocationOptions options) {
    auto& object = engine.CreateObject("Location Definer Mono");
    _locationDefiner = &engine.AddBehaviour<LocationDefiner>(object);
    // Needs nothing of this Location, which may be gone by the time the answer comes.
    _locationDefiner->Launch(
        [&engine, definer = _locationDefiner, onComplete = std::move(onComplete)](const std::string& answer) {
            if (onComplete) onComplete(answer);
            purrlens::Log::Info("[Location] " + answer);
            // The definer is running this very routine, so its object is alive here.
            if (!definer->gameObject().IsDestroyed()) engine.Destroy(definer->gameObject());
        },
        std::move(options));
}

}  // namespace OrvaneAds::Scripts::Additional
