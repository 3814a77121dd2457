#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace purrlens {

// Which SDL renderer draws the window. SDL's accelerated renderer is OpenGL, and on a machine
// without a GPU that is Mesa's llvmpipe, a rasteriser on the processor that costs many times what
// SDL's own software renderer does for the same picture (and loads some 90 MB of GL driver).
struct RendererChoice {
    enum class Asked { Pick, Software, Accelerated };
    enum class Plan {
        Software,
        Accelerated,
        // The accelerated one, unless its GL renderer string names a software rasteriser.
        AcceleratedUnlessSoftwareGl,
    };

    Plan plan = Plan::AcceleratedUnlessSoftwareGl;
    std::string reason;  // for the log line: why this one

    // `renderHint`: SDL_RENDER_DRIVER as set (empty when not), which SDL follows by itself;
    // `glSoftware`: LIBGL_ALWAYS_SOFTWARE is set; `deviceDir`: where GPU device nodes would be.
    static RendererChoice Make(Asked asked, std::string_view renderHint, bool glSoftware,
                               const std::filesystem::path& deviceDir);
    // "--renderer" text to Asked; false for anything else.
    static bool Parse(std::string_view text, Asked& asked);

    // A GL renderer string of a rasteriser on the processor (Mesa's llvmpipe, softpipe and swrast,
    // Windows' basic render driver).
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    // A GPU's device node exists: a DRM card or render node, or NVIDIA's own.
    static bool HasGpuDevice(const std::filesystem::path& deviceDir);
};

}  // namespace purrlens
