#pragma once

#include <stdexcept>
#include <string>

namespace OrvaneAds::Scripts::Logger {

// The package's one raised error: its settings asset is missing.
class OrvaneAdsException final : public std::runtime_error {
public:
    explicit OrvaneAdsException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace OrvaneAds::Scripts::Logger
