/*
 * Packs RGBA rows into YUYV two pixels at a time, ignoring alpha.
 */
#include "platform/camera/yuyv.hpp"

#include <cstddef>

namespace purrlens {

void RgbaToYuyv(const std::uint8_t* rgba, int width, int height, std::uint8_t* yuyv) {
    const int even = width & ~1;
    for (int y = 0; y < height; ++y) {
        // Source rows still hold the odd last pixel: at width 5 they are 20 bytes apart, output
        // rows 8.
        const std::uint8_t* src = rgba + static_cast<std::size_t>(y) * width * 4;
        std::uint8_t* dst = yuyv + static_cast<std::size_t>(y) * even * 2;
        for (int x = 0; x < even; x += 2, src += 8, dst += 4)
            ToYuyvPair(src[0], src[1], src[2], src[4], src[5], src[6], dst);
    }
}

}  // namespace purrlens
