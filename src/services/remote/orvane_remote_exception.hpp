#pragma once

#include <stdexcept>
#include <string>

namespace OrvaneRemote {

// The remote package's own error: raised only when its settings asset is missing.
class OrvaneRemoteException final : public std::runtime_error {
public:
    explicit OrvaneRemoteException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace OrvaneRemote
