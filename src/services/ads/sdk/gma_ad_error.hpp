#pragma once

#include <string>

namespace purrlens::gma {

// Why a load failed.
struct AdError final {
    int code = 0;
    std::string message;
};

}  // namespace purrlens::gma
