#include "platform/camera/camera_feed.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../support/temp_dir.hpp"
#include "camera_test_support.hpp"

namespace purrlens {
namespace {

CameraFeed::State Settle(const CameraFeed& feed) {
    for (int i = 0; i < 500 && feed.state() == CameraFeed::State::Opening; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return feed.state();
}

TEST(CameraFeed, ListsVideoNodesInNumericOrder) {
    test::TempDir dir;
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
        if (i % 2) feed.Stop();
    }
    feed.Stop();
    feed.Stop();
    EXPECT_EQ(feed.state(), CameraFeed::State::Off);
}  // and the destructor stops a running one

}  // namespace
}  // namespace purrlens

namespace purrlens {
namespace {

using test::AstronautPhoto;
using test::HavePhoto;

// Where the preview sits on the scan screen, in canvas pixels.
constexpr PixelRect kView{80, 180, 560, 730};

CameraFeed::Options Paced(const std::filesystem::path& file) {
    CameraFeed::Options options;
    options.file = file;
    options.paced = true;
    return options;
}

TEST(CameraFeedFile, APhotoIsPlayedAndItsFaceFoundInTheView) {
    REQUIRE_PHOTO();
    CameraFeed feed(Paced(AstronautPhoto()));
    EXPECT_FALSE(feed.Face(kView)) << "nothing before the preview starts";
    feed.Start();
    feed.Pace(0);  // the first picture is analysed before the frame that asks
    EXPECT_EQ(feed.state(), CameraFeed::State::Live);
    CameraFeed::Frame frame;
    ASSERT_TRUE(feed.TakeFrame(frame));
    EXPECT_EQ(frame.width, 512);
    EXPECT_FALSE(frame.mirrored) << "a photo is shown as it is";
    const auto face = feed.Face(kView);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->current);
    EXPECT_EQ(face->secondsAgo, 0);
    // The square photo covers the tall view: its middle 560/730 of the width shows.
    EXPECT_GT(face->x, kView.x);
    EXPECT_LT(face->x + face->width, kView.x + kView.width);
    EXPECT_GT(face->y, kView.y);
    EXPECT_LT(face->y + face->height, kView.y + kView.height / 2) << "the face is in the upper half";
    // A still picture keeps being seen, as a camera pointed at it would.
    for (int i = 0; i < 60; ++i) feed.Pace(1.0 / 60);
    ASSERT_TRUE(feed.Face(kView));
    EXPECT_LT(feed.Face(kView)->secondsAgo, 0.05);
    feed.Stop();
    EXPECT_FALSE(feed.Face(kView)) << "a stopped preview has no face";
}

TEST(CameraFeedFile, APlainPictureGivesNoFace) {
    test::TempDir dir;
    test::WritePicture(dir / "grey.png", cv::Mat(240, 320, CV_8UC3, cv::Scalar(120, 120, 120)));
    CameraFeed feed(Paced(dir / "grey.png"));
    feed.Start();
    for (int i = 0; i < 10; ++i) feed.Pace(1.0 / 60);
    EXPECT_EQ(feed.state(), CameraFeed::State::Live);
    EXPECT_FALSE(feed.Face(kView));
}

TEST(CameraFeedFile, AVideoPlaysOnThePacedClockAndTheFaceMovesWithThePicture) {
    REQUIRE_PHOTO();
    test::TempDir dir;
    // One second of the photo, then one of the photo moved 80 pixels right.
    test::WriteY4m(dir / "shift.y4m", {test::ShiftedPhoto(320, 0), test::ShiftedPhoto(320, 80)}, 1);
    CameraFeed feed(Paced(dir / "shift.y4m"));
    feed.Start();
    feed.Pace(0.5);
    const auto before = feed.Face(kView);
    ASSERT_TRUE(before);
    feed.Pace(0.6);
    const auto after = feed.Face(kView);
    ASSERT_TRUE(after);
    // 80 of 320 photo pixels, with the photo's 240 shown pixels across the 560-pixel view.
    EXPECT_NEAR(after->x - before->x, 80.0 * 560 / 240, 25);
    EXPECT_NEAR(after->y, before->y, 6);
    feed.Pace(1.0);  // and round again
    ASSERT_TRUE(feed.Face(kView));
    EXPECT_NEAR(feed.Face(kView)->x, before->x, 6);
}

TEST(CameraFeedFile, AFileThatGoesAwayMidScanFallsBackToTheStandIn) {
    REQUIRE_PHOTO();
    test::TempDir dir;
    test::WriteY4m(dir / "clip.y4m", {test::ShiftedPhoto(320, 0), test::ShiftedPhoto(320, 10)}, 10);
    CameraFeed feed(Paced(dir / "clip.y4m"));
    feed.Start();
    feed.Pace(0.05);
    EXPECT_EQ(feed.state(), CameraFeed::State::Live);
    std::filesystem::resize_file(dir / "clip.y4m", 40);  // cut inside the header's first frame
    for (int i = 0; i < 30 && feed.state() == CameraFeed::State::Live; ++i) feed.Pace(0.1);
    EXPECT_EQ(feed.state(), CameraFeed::State::StandIn);
    EXPECT_TRUE(feed.Running()) << "the preview goes on, on the stand-in";
    feed.Pace(0.1);  // and a paced frame does not wait for a thread that has ended
    feed.Stop();
}

TEST(CameraFeedFile, AnUnpacedFileRunsOnTheWallClock) {
    REQUIRE_PHOTO();
    CameraFeed::Options options;
    options.file = AstronautPhoto();
    CameraFeed feed(options);
    feed.Start();
    for (int i = 0; i < 500 && !feed.Face(kView); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(feed.Face(kView));
    EXPECT_GT(feed.LastDetectionTime().count(), 0);
}

struct OptionCase {
    const char* name;
    std::string file;     // under the test folder; empty: the value is `value`
    std::string content;  // written there first
    std::string value;
    const char* error;  // a part of the reason, or null when the value is good
};

TEST(CameraFeedOption, ABadValueGetsOneClearReason) {
    REQUIRE_PHOTO();
    test::TempDir dir;
    test::WritePicture(dir / "ok.jpg", test::ShiftedPhoto(64, 0));
    test::WriteY4m(dir / "ok.y4m", {test::ShiftedPhoto(64, 0)}, 30);
    const OptionCase cases[] = {
        {"missing", "", "", (dir / "absent.png").string(), "no such device or file"},
        {"empty", "", "", "", "no such device or file"},
        {"folder", "", "", dir.path().string(), "is a folder"},
        {"text", "notes.txt", "hello", "", "neither a PNG or JPEG picture nor a Y4M video"},
        {"broken png", "bad.png", "\x89PNG not really", "", "cannot read the picture"},
        {"not y4m", "bad.y4m", "RIFF....", "", "is not a Y4M video"},
        {"odd size", "odd.y4m", "YUV4MPEG2 W321 H240 F30:1\nFRAME\n", "", "even width and height"},
        {"4:4:4", "c444.y4m", "YUV4MPEG2 W320 H240 F30:1 C444\nFRAME\n", "", "only 4:2:0 and grey"},
        {"no frame", "short.y4m", "YUV4MPEG2 W320 H240 F30:1\nFRAME\nxx", "", "no whole Y4M frame"},
        {"jpeg", "", "", (dir / "ok.jpg").string(), nullptr},
        {"y4m", "", "", (dir / "ok.y4m").string(), nullptr},
        {"device", "", "", "/dev/null", nullptr},  // a character device: tried when the preview starts
    };
    for (const OptionCase& c : cases) {
        std::string value = c.value;
        if (!c.file.empty()) {
            dir.Write(c.file, c.content);
            value = (dir / c.file).string();
        }
        std::string error;
        const auto options = CameraFeed::FromOption(value, error);
        if (c.error) {
            EXPECT_FALSE(options) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        } else {
            EXPECT_TRUE(options) << c.name << ": " << error;
        }
    }
}

TEST(CameraFeedDevice, AGivenNodeThatIsNoCameraShowsTheStandIn) {
    CameraFeed::Options options;
    options.device = "/dev/null";
    CameraFeed feed(options);
    feed.Start();
    EXPECT_EQ(Settle(feed), CameraFeed::State::StandIn);
    EXPECT_FALSE(feed.Face(kView));
}

struct ViewCase {
    const char* name;
    FrameBox box;
    int width, height;
    bool mirrored;
    PixelRect view;
    FaceSighting expected;
};

TEST(CameraFeed, FacesArePlacedWhereTheCroppedPictureShowsThem) {
    const ViewCase cases[] = {
        // Same aspect: a plain scale.
        {"fits", {0.25f, 0.5f, 0.5f, 0.25f}, 400, 200, false, {10, 20, 200, 100}, {60, 70, 100, 25}},
        // Mirrored: left and right swap.
        {"mirror", {0.0f, 0.0f, 0.25f, 0.5f}, 400, 200, true, {0, 0, 400, 200}, {300, 0, 100, 100}},
        // A wide picture in a square view: its middle square shows.
        {"wide", {0.25f, 0.0f, 0.5f, 1.0f}, 400, 200, false, {0, 0, 100, 100}, {0, 0, 100, 100}},
        // A tall picture in a square view: its middle square shows.
        {"tall", {0.0f, 0.5f, 1.0f, 0.25f}, 200, 400, false, {0, 0, 100, 100}, {0, 50, 100, 50}},
    };
    for (const ViewCase& c : cases) {
        const FaceSighting s = CameraFeed::InView(c.box, c.width, c.height, c.mirrored, c.view);
        EXPECT_NEAR(s.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(s.y, c.expected.y, 0.01) << c.name;
        EXPECT_NEAR(s.width, c.expected.width, 0.01) << c.name;
        EXPECT_NEAR(s.height, c.expected.height, 0.01) << c.name;
    }
}

}  // namespace
}  // namespace purrlens
