#pragma once

#include <string_view>

namespace purrlens {

// A behaviour whose public operations the window controls call by name (the scene's "Call").
class PrivacyCommandTarget {
public:
    virtual ~PrivacyCommandTarget() = default;
    // Runs the operation and returns true, or returns false when it has none of that name.
    virtual bool RunCommand(std::string_view command) = 0;

protected:
    PrivacyCommandTarget() = default;
    PrivacyCommandTarget(const PrivacyCommandTarget&) = default;
    PrivacyCommandTarget& operator=(const PrivacyCommandTarget&) = default;
};

}  // namespace purrlens
