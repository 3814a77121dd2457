/*
 * Folds several stored entries into one answer, stopping at the first that holds exactly "1"; any
 * other text counts as "0".
 */
#include "services/ads/non_personalized_choice.hpp"

#include "engine/settings_store.hpp"

namespace OrvaneAds::Scripts::Additional {

std::string NonPersonalizedChoice(const purrlens::SettingsStore& store) {
    for (const char* key :
         {"PersonilizedAds", "GoogleAds.PersonilizedAds", "PersonolizedAdsCheck.NonPersonKey"})
        if (store.GetString(key, "0") == "1") return "1";
    return "0";
}

}  // namespace OrvaneAds::Scripts::Additional
