#pragma once

#include <cstring>

namespace purrlens {

// std::bit_cast, which the browser build's standard library lacks.
template <typename To, typename From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace purrlens
