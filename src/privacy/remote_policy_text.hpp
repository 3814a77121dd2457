#pragma once

#include <optional>
#include <string>

namespace OrvaneRemote {
class IRemote;
}

namespace purrlens {

// The policy body that remote configuration supplies, ready for a plain label.
class RemotePolicyText final {
public:
    RemotePolicyText() = delete;

    // Nothing when the remote value is "base" or empty (the scene's own text stays); otherwise the
    // value with its escapes decoded, as plain text. A text with an escape that cannot be decoded
    // is not shown at all (the player consents to an intact text only): nothing, and one log line.
    static std::optional<std::string> Fetch(OrvaneRemote::IRemote& remote);
};

}  // namespace purrlens
