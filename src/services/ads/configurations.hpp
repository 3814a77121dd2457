#pragma once

#include <vector>

#include "services/ads/remote_pair.hpp"
#include "services/interfaces/placement_type.hpp"

namespace OrvaneAds::Scripts::Data {

// The ad unit identifiers of one placement type.
struct Configurations final {
    OrvaneRemote::Scripts::Data::PlacementType PlacementType =
        OrvaneRemote::Scripts::Data::PlacementType::default_;
    std::vector<Data::RemotePair> RemotePair;
};

}  // namespace OrvaneAds::Scripts::Data
