#pragma once

#include "services/ads/ads_service.hpp"

namespace purrlens {

class Container;
class Engine;

// Binds every service interface the game uses to one shared instance for the whole run, before
// the first scene is set up. The advert provider (purrlens::AdProvider) is bound by the app first,
// since what serves adverts differs between the desktop game and scripted runs.
class ServicesRegistration final {
public:
    // scripted: the remote configuration's fetch is waited for before the next frame, so a
    // scripted run's start-up takes the same frames however busy the machine is.
    ServicesRegistration(Engine& engine, OrvaneAds::AdsService::Options adsOptions, bool scripted = false)
        : _engine(engine), _adsOptions(std::move(adsOptions)), _scripted(scripted) {}
    void InstallBindings(Container& container);

private:
    Engine& _engine;
    OrvaneAds::AdsService::Options _adsOptions;
    bool _scripted;
};

}  // namespace purrlens
