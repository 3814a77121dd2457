/*
 * Settles which renderer draws the window, and why, before one exists. Make tests its inputs in
 * falling order of authority and returns at the first that decides, so the device folder is
 * searched last. Its third plan stays open: the caller creates the accelerated renderer, passes
 * the GL name to IsSoftwareRasteriser and falls back if that says yes.
 */
#include "platform/sdl/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace purrlens {

RendererChoice RendererChoice::Make(Asked asked, std::string_view renderHint, bool glSoftware,
                                    const std::filesystem::path& deviceDir) {
    if (asked == Asked::Software) return {Plan::Software, "asked for with --renderer software"};
    if (asked == Asked::Accelerated) return {Plan::Accelerated, "asked for with --renderer accelerated"};
    if (!renderHint.empty())
        return {Plan::Accelerated, "as SDL_RENDER_DRIVER=" + std::string(renderHint) + " asks"};
    if (glSoftware) return {Plan::Software, "LIBGL_ALWAYS_SOFTWARE asks OpenGL to draw on the processor"};
    if (!HasGpuDevice(deviceDir))
        return {Plan::Software, "no GPU device in " + (deviceDir / "dri").string() +
                                    ": OpenGL would be a software rasteriser"};
    return {Plan::AcceleratedUnlessSoftwareGl, "a GPU device is present"};
}

// The match is exact and minds case, so "Software" gives false; `asked` then keeps the caller's
// value.
bool RendererChoice::Parse(std::string_view text, Asked& asked) {
    if (text == "software") {
        asked = Asked::Software;
    } else if (text == "accelerated") {
        asked = Asked::Accelerated;
    } else {
        return false;
    }
    return true;
}

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Must be in lower case, since they are sought in the lowered string.
    constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast",
                                                        "software rasterizer", "basic render driver"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool RendererChoice::HasGpuDevice(const std::filesystem::path& deviceDir) {
    const auto any = [](const std::filesystem::path& dir, std::string_view prefix) {
        std::error_code ec;
        // The error_code forms make a missing or unreadable folder count as having no device
        // instead of throwing.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().starts_with(prefix)) return true;
        return false;
    };
    return any(deviceDir / "dri", "card") || any(deviceDir / "dri", "renderD") || any(deviceDir, "nvidia");
}

}  // namespace purrlens
