#pragma once

#include <string_view>

#include "engine/behaviour.hpp"

namespace OrvaneAds::Scripts::Interfaces {
class IAdsService;
}

namespace purrlens {

// The "allow personalised adverts" check box. Ticked means personalised adverts are allowed
// (stored "0"); a tap stores the other choice, tells the ads service and asks for a new banner and
// interstitial, whose requests carry the choice.
class PersonolizedAdsCheck final : public Behaviour {
public:
    static constexpr std::string_view NonPersonKey = "PersonolizedAdsCheck.NonPersonKey";

    void Configure(const SceneFields& fields) override;
    void Construct(Container& container) override;
    void OnEnable() override;
    bool OnTap() override;

    void Change();

    GameObject* CheckBox = nullptr;

private:
    Routine KeepInteractable();

    OrvaneAds::Scripts::Interfaces::IAdsService* _adsService = nullptr;
};

}  // namespace purrlens
