#pragma once

#include <string>

namespace purrlens::yma {

// Why a load failed: the network reports only a message.
struct AdFailure final {
    std::string Message;
};

}  // namespace purrlens::yma
