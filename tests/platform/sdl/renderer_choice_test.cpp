/*
 * Checks how RendererChoice settles between software and accelerated drawing. Parse reads the
 * command line's name, HasGpuDevice looks for device nodes under a folder, and Make weighs the
 * request, SDL's hint, the software GL flag and that folder into a plan with a reason.
 * IsSoftwareRasteriser judges a GL renderer string by itself. Temporary folders replace the real
 * device folder, so results do not depend on the machine's hardware.
 */
#include "platform/sdl/renderer_choice.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"

namespace purrlens {
namespace {

using Asked = RendererChoice::Asked;
using Plan = RendererChoice::Plan;

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpusByTheirGlRendererString) {
    // Matching ignores case, and "LLVM" alone is not enough: the AMD row contains it too, yet is a
    // GPU. An empty string counts as not software.
    const struct {
        const char* gl;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},  // Mesa's classic swrast
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) UHD Graphics)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RendererChoice::IsSoftwareRasteriser(c.gl), c.software) << c.gl;
}

TEST(RendererChoice, AGpuIsADrmCardOrRenderNodeOrAnNvidiaDevice) {
    const struct {
        const char* node;  // relative to the device folder; empty: none
        bool gpu;
    } cases[] = {
        {"dri/renderD128", true}, {"dri/card0", true},
        {"nvidia0", true},        {"dri/by-path/pci-0000:00:02.0-render", false},
        {"video0", false},        {"", false},
    };
    for (const auto& c : cases) {
        // A new folder for each row, or the nodes of earlier rows would make the later false rows
        // find a GPU.
        test::TempDir dev;
        if (*c.node) dev.Write(c.node, "");
        EXPECT_EQ(RendererChoice::HasGpuDevice(dev.path()), c.gpu) << c.node;
    }
    EXPECT_FALSE(RendererChoice::HasGpuDevice("/nonexistent/dev"));
}

TEST(RendererChoice, TheCommandLineThenSdlsHintThenTheMachineDecide) {
    test::TempDir withGpu, withoutGpu;
    withGpu.Write("dri/renderD128", "");
    // Rows set the sources against each other. The third asks for acceleration against a software
    // hint, software GL and no GPU, and the request still wins. In the fourth a set hint decides
    // before the machine is looked at: the plan is Accelerated even though the hint names
    // software. In the sixth and seventh only the device folder differs.
    const struct {
        Asked asked;
        const char* hint;
        bool glSoftware;
        bool gpu;
        Plan plan;
        const char* reasonHas;
    } cases[] = {
        {Asked::Software, "", false, true, Plan::Software, "--renderer software"},
        {Asked::Accelerated, "", false, false, Plan::Accelerated, "--renderer accelerated"},
        {Asked::Accelerated, "software", true, false, Plan::Accelerated, "--renderer accelerated"},
        {Asked::Pick, "software", false, true, Plan::Accelerated, "SDL_RENDER_DRIVER=software"},
        {Asked::Pick, "", true, true, Plan::Software, "LIBGL_ALWAYS_SOFTWARE"},
        {Asked::Pick, "", false, false, Plan::Software, "no GPU device"},
        {Asked::Pick, "", false, true, Plan::AcceleratedUnlessSoftwareGl, "GPU device"},
    };
    for (const auto& c : cases) {
        const auto choice =
            RendererChoice::Make(c.asked, c.hint, c.glSoftware, c.gpu ? withGpu.path() : withoutGpu.path());
        EXPECT_EQ(choice.plan, c.plan) << c.reasonHas;
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << choice.reason;
    }
}

TEST(RendererChoice, OnlyTheTwoNamesAreRenderers) {
    Asked asked = Asked::Pick;
    EXPECT_TRUE(RendererChoice::Parse("software", asked));
    EXPECT_EQ(asked, Asked::Software);
    EXPECT_TRUE(RendererChoice::Parse("accelerated", asked));
    EXPECT_EQ(asked, Asked::Accelerated);
    for (const char* bad : {"", "opengl", "Software", "gpu"}) {
        // Reset first, since the check below is that a refused name leaves the output untouched;
        // names are case-sensitive.
        asked = Asked::Pick;
        EXPECT_FALSE(RendererChoice::Parse(bad, asked)) << bad;
        EXPECT_EQ(asked, Asked::Pick) << bad;
    }
}

}  // namespace
}  // namespace purrlens
