#pragma once

#include <cstdint>
#include <string>

namespace OrvaneAds::Scripts::Interfaces {

// The network's revenue record of one impression.
struct AdValue final {
    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
    std::int32_t precision = 0;
};

}  // namespace OrvaneAds::Scripts::Interfaces
