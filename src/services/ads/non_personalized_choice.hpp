#pragma once

#include <string>

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::Additional {

// The player's non-personalised-advert choice as the requests send it: "1" or "0". Three entries
// hold such a choice: "PersonilizedAds" (what the requests were meant to read, written by nothing),
// "GoogleAds.PersonilizedAds" (the service's SetNonPersonalized) and
// "PersonolizedAdsCheck.NonPersonKey" (the privacy window's check box). Any of them at "1" asks for
// non-personalised adverts, so whichever way the player said no, the requests honour it.
std::string NonPersonalizedChoice(const purrlens::SettingsStore& store);

}  // namespace OrvaneAds::Scripts::Additional
