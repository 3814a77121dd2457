#pragma once

#include <algorithm>
#include <cstdint>

namespace purrlens {

// Two pixels side by side as YUYV, BT.601 studio range, as SDL shows a YUY2 picture of camera size.
inline void ToYuyvPair(int r0, int g0, int b0, int r1, int g1, int b1, std::uint8_t* out) {
    const auto clamp8 = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    const auto luma = [](int r, int g, int b) { return ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16; };
    const auto u = [](int r, int g, int b) { return ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128; };
    const auto v = [](int r, int g, int b) { return ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128; };
    out[0] = clamp8(luma(r0, g0, b0));
    out[1] = clamp8((u(r0, g0, b0) + u(r1, g1, b1)) / 2);
    out[2] = clamp8(luma(r1, g1, b1));
    out[3] = clamp8((v(r0, g0, b0) + v(r1, g1, b1)) / 2);
}

// An RGBA picture (a page's canvas pixels) as YUYV of the even width at most `width`: 2 bytes a
// pixel, `(width & ~1) * 2` bytes a row.
void RgbaToYuyv(const std::uint8_t* rgba, int width, int height, std::uint8_t* yuyv);

}  // namespace purrlens
