#pragma once

#include <vector>

#include "game/contracts/placement_type.hpp"
#include "services/ads/remote_pair.hpp"

namespace OrvaneAds::Scripts::Data {

// The ad unit identifiers of one placement type.
struct Configurations final {
    OrvaneRemote::Scripts::Data::PlacementType PlacementType =
        OrvaneRemote::Scripts::Data::PlacementType::default_;
    std::vector<Data::RemotePair> RemotePair;
};

}  // namespace OrvaneAds::Scripts::Data
