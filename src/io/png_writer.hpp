#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace purrlens {

// Writes 8-bit RGBA pixels (rows top to bottom) as an uncompressed PNG. For the headless back end,
// which has no image library; the SDL back end uses SDL2_image.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace purrlens
