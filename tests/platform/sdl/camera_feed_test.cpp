/*
 * Points CameraFeed at a temporary directory in place of the real device directory, so the outcome
 * does not depend on the cameras of the machine. Start leaves the feed in Opening for a while, so
 * tests wait for it to settle before they check the state.
 */
#include "platform/sdl/camera_feed.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../support/temp_dir.hpp"

namespace purrlens {
namespace {

// Waits at most 500 x 10 ms, about 5 seconds, then returns the state as it is; a feed that never
// settles fails the caller's check instead of hanging the run.
CameraFeed::State Settle(const CameraFeed& feed) {
    for (int i = 0; i < 500 && feed.state() == CameraFeed::State::Opening; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return feed.state();
}

TEST(CameraFeed, ListsVideoNodesInNumericOrder) {
    test::TempDir dir;
    // Sorting by name would put video10 before video2. Names without a number, with another prefix
    // or with six digits are left out.
    for (const char* name : {"video10", "video2", "video0", "videox", "video", "vbi0", "video123456"})
        dir.Write(name, "");
    const auto devices = CameraFeed::Devices(dir.path());
    EXPECT_EQ(devices, (std::vector<std::filesystem::path>{dir / "video0", dir / "video2", dir / "video10"}));
    EXPECT_TRUE(CameraFeed::Devices(dir / "absent").empty());
}

TEST(CameraFeed, WithoutACameraThePreviewRunsOnTheStandIn) {
    test::TempDir dir;
    CameraFeed feed(dir.path());
    EXPECT_EQ(feed.state(), CameraFeed::State::Off);
    feed.Start();
    EXPECT_TRUE(feed.Running());
    EXPECT_EQ(Settle(feed), CameraFeed::State::StandIn);
    CameraFeed::Frame frame;
    EXPECT_FALSE(feed.TakeFrame(frame));
    feed.Stop();
    EXPECT_FALSE(feed.Running());
    EXPECT_EQ(feed.state(), CameraFeed::State::Off);
}

TEST(CameraFeed, NodesThatAreNoCameraAreSkipped) {
    test::TempDir dir;
    dir.Write("video0", "not a device");  // opens, but answers no V4L2 request
    CameraFeed feed(dir.path());
    feed.Start();
    EXPECT_EQ(Settle(feed), CameraFeed::State::StandIn);
}

TEST(CameraFeed, StartAndStopInAnyRhythm) {
    test::TempDir dir;
    dir.Write("video0", "");
    CameraFeed feed(dir.path());
    for (int i = 0; i < 20; ++i) {
        feed.Start();
        feed.Start();  // a second start is the same preview
        // Even rounds leave the feed running into the next Start, odd rounds stop it.
        if (i % 2) feed.Stop();
    }
    feed.Stop();
    feed.Stop();
    EXPECT_EQ(feed.state(), CameraFeed::State::Off);
}  // and the destructor stops a running one

}  // namespace
}  // namespace purrlens
