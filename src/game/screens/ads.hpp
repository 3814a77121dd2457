#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/singleton.hpp"

namespace OrvaneAds::Scripts::Interfaces {
class IAdsService;
}

namespace purrlens {

class GameObject;

// The game's glue to the ads service, on the persistent object "fon": rewarded videos whose reward
// is chosen by `mode_ADV` of the game state, and scene changes behind an interstitial and a
// loading screen.
class Ads final : public Singleton<Ads> {
public:
    void Configure(const SceneFields& fields) override;
    void Construct(Container& container) override;
    void Awake() override;
    void Start() override;

    void ShowVideoAds(const std::string& nameReward);
    void HandleShowResult();
    void Show(const std::string& scene);
    void LoadScene();

    std::string Loadscreen = "Loadscreen";
    std::string info_reklama;

private:
    GameObject* _g = nullptr;
    std::string _nextScene = "Start";
    OrvaneAds::Scripts::Interfaces::IAdsService* _adsService = nullptr;
    // Callbacks handed to the ads service hold this weakly, so a late one after the glue is gone
    // does nothing.
    std::shared_ptr<Ads*> _self = std::make_shared<Ads*>(this);
    // Each Show's callbacks run its load once, and only while no later Show has begun.
    std::uint64_t _showCount = 0;
};

}  // namespace purrlens
