#pragma once

#include <stdexcept>
#include <string>

namespace OrvaneAnalytics {

// The analytics package's own error: raised only when its settings asset is missing.
class OrvaneAnalyticsException final : public std::runtime_error {
public:
    explicit OrvaneAnalyticsException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace OrvaneAnalytics
