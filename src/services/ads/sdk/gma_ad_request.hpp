#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "services/ads/sdk/ad_provider.hpp"

namespace purrlens::gma {

// A Google Mobile Ads request: the extras it carries ("npa").
struct AdRequest final {
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& AddExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }

    // What the provider sees of it; "npa" = "1" asks for non-personalised adverts.
    AdLoadRequest ToLoadRequest() const {
        AdLoadRequest request;
        request.extras = extras;
        const auto npa = std::find_if(extras.begin(), extras.end(),
                                      [](const auto& extra) { return extra.first == "npa"; });
        request.nonPersonalized = npa != extras.end() && npa->second == "1";
        return request;
    }
};

}  // namespace purrlens::gma
