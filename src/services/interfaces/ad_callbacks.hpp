#pragma once

#include <string>

#include "engine/multicast.hpp"
#include "services/interfaces/ad_value.hpp"

namespace OrvaneAds::Scripts::Interfaces {

// A callback without arguments; a default-constructed one is absent.
using Action = purrlens::Delegate<>;
// Banner show listener: true when the banner is shown, false when hidden or lost.
using BannerShowAction = purrlens::Delegate<bool>;
// Paid event: revenue record, ad unit identifier, block kind ("banner", ...).
using PaidEventAction = purrlens::Delegate<const AdValue&, const std::string&, const std::string&>;

using ActionList = purrlens::Multicast<>;
using BannerShowList = purrlens::Multicast<bool>;
using PaidEventList = purrlens::Multicast<const AdValue&, const std::string&, const std::string&>;

}  // namespace OrvaneAds::Scripts::Interfaces
