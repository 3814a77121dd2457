#pragma once

#include <stdexcept>

namespace purrlens {

// Raised by the Flurry stand-in for any call that needs the agent before it has been built.
class FlurryMissingAgentError final : public std::logic_error {
public:
    FlurryMissingAgentError() : std::logic_error("Flurry agent has not been built") {}
};

}  // namespace purrlens
