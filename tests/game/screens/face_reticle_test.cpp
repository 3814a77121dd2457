#include "game/screens/face_reticle.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "../../platform/camera/camera_test_support.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

// The scan screen with a picture file as its camera, played on the game's clock as in a
// scripted run: the camera thread analyses each picture before the frame that is due to see it.
class FaceScan : public ScreenTest {
protected:
    void Open(const std::filesystem::path& file) {
        CameraFeed::Options options;
        options.file = file;
        platform.UseCamera(options);
        Enter("game");
        home = Centre();
    }
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }
    void Frame() {
        platform.AdvanceCamera(kFrame);
        engine->RunFrame(kFrame);
        cameraTime += kFrame;
    }
    // Runs frames until the camera's clock reaches `seconds` since the preview started.
    void Until(double seconds) {
        while (cameraTime < seconds - 1e-6) Frame();
    }

    // The scan frame's centre in canvas pixels (top left, y down) and its size.
    struct Box {
        float cx, cy, w, h;
    };
    Box Centre() {
        const WorldRect r = engine->WorldRectOf(*Obj("CameraFrame"));
        return {Engine::kCanvasWidth / 2 + r.cx, Engine::kCanvasHeight / 2 - r.cy,
                std::abs(r.width * r.scaleX), std::abs(r.height * r.scaleY)};
    }
    FaceSighting Face() {
        const auto face = platform.CameraFace();
        EXPECT_TRUE(face && face->current) << "the detector lost the face";
        return face.value_or(FaceSighting{});
    }
    int FoundSounds() {
        return static_cast<int>(
            std::count(platform.soundsPlayed.begin(), platform.soundsPlayed.end(), "sounds/face_found.wav"));
    }

    TempDir pictures;
    Box home{};
    double cameraTime = 0;
};

TEST_F(FaceScan, SettlesOnTheFaceInThePhotoWithinHalfASecondAndHoldsStill) {
    REQUIRE_PHOTO();
    Open(AstronautPhoto());
    EXPECT_FALSE(TextShown("Text_lookhint"));
    Frames(0.5);
    const FaceSighting face = Face();
    const Box box = Centre();
    EXPECT_NEAR(box.cx, face.x + face.width / 2, 6);
    EXPECT_NEAR(box.cy, face.y + face.height / 2, 6);
    EXPECT_LT(box.w, home.w * 0.9f) << "the frame closes in on the face";
    EXPECT_GT(box.w, face.width) << "and still frames all of it";
    EXPECT_TRUE(TextShown("Text_facefound"));
    EXPECT_FALSE(TextShown("Text_lookhint"));
    EXPECT_EQ(FoundSounds(), 1);

    // Another second on the same picture: the frame does not stir, the note goes away.
    float drift = 0;
    for (int i = 0; i < 60; ++i) {
        const Box before = Centre();
        Frame();
        const Box after = Centre();
        drift = std::max({drift, std::abs(after.cx - before.cx), std::abs(after.cy - before.cy),
                          std::abs(after.w - before.w)});
    }
    EXPECT_LT(drift, 0.5f);
    EXPECT_FALSE(TextShown("Text_facefound"));
    EXPECT_FALSE(TextShown("Text_lookhint"));
    EXPECT_EQ(FoundSounds(), 1) << "one sound for one face";
}

TEST_F(FaceScan, APictureWithoutAFaceLeavesTheFrameInPlaceAndShowsTheHint) {
    cv::Mat noise(480, 640, CV_8UC3);
    cv::randu(noise, 0, 255);
    const std::vector<std::pair<const char*, cv::Mat>> cases = {
        {"grey", cv::Mat(480, 640, CV_8UC3, cv::Scalar(128, 128, 128))},
        {"noise", noise},
    };
    for (const auto& [name, picture] : cases) {
        SCOPED_TRACE(name);
        const auto file = pictures / (std::string(name) + ".png");
        WritePicture(file, picture);
        cameraTime = 0;
        Open(file);
        Frames(0.3);
        EXPECT_FALSE(TextShown("Text_lookhint")) << "no hint before half a second without a face";
        Frames(0.4);
        EXPECT_FALSE(platform.CameraFace());
        const Box box = Centre();
        EXPECT_FLOAT_EQ(box.cx, home.cx);
        EXPECT_FLOAT_EQ(box.cy, home.cy);
        EXPECT_FLOAT_EQ(box.w, home.w);
        EXPECT_TRUE(TextShown("Text_lookhint"));
        EXPECT_FALSE(TextShown("Text_facefound"));
        EXPECT_EQ(FoundSounds(), 0);
        platform.StopCameraPreview();
    }
}

TEST_F(FaceScan, FollowsAPhotoThatMovesAndGoesHomeHalfASecondAfterTheFaceIsGone) {
    REQUIRE_PHOTO();
    // A camera at 10 pictures a second: a second of the photo, a second of the photo 80 pixels
    // to the right, then two seconds of an empty wall.
    const cv::Mat photo = ShiftedPhoto(320, 0), moved = ShiftedPhoto(320, 80);
    const cv::Mat wall(photo.size(), CV_8UC3, cv::Scalar(128, 128, 128));
    std::vector<cv::Mat> video(10, photo);
    video.insert(video.end(), 10, moved);
    video.insert(video.end(), 20, wall);
    WriteY4m(pictures / "move.y4m", video, 10);
    Open(pictures / "move.y4m");
    Until(0.95);
    const Box first = Centre();
    const float firstFace = Face().x;
    Until(1.02);
    ASSERT_GT(Face().x, firstFace + 100) << "the second picture shows the face further right";
    EXPECT_GT(Centre().cx, first.cx + 1) << "the frame sets off towards the new place at once";
    Until(1.5);
    EXPECT_NEAR(Centre().cx, Face().x + Face().width / 2, 6);
    EXPECT_NEAR(Centre().cy, first.cy, 6) << "moved sideways only";

    // The wall comes at 2 s, the last face was seen at 1.9 s: for half a second from then the
    // frame waits where the face was, then it eases home and the hint comes.
    Until(2.0);
    const Box last = Centre();
    Until(2.35);
    EXPECT_NEAR(Centre().cx, last.cx, 1);
    EXPECT_FALSE(TextShown("Text_lookhint"));
    Until(2.7);
    EXPECT_LT(Centre().cx, last.cx - 5) << "on its way home";
    Until(3.0);
    EXPECT_TRUE(TextShown("Text_lookhint"));
    Until(3.95);
    EXPECT_NEAR(Centre().cx, home.cx, 1);
    EXPECT_NEAR(Centre().w, home.w, 1);
}

TEST_F(FaceScan, AFaceDoesNotChangeTheScan) {
    REQUIRE_PHOTO();
    Open(AstronautPhoto());
    Frames(0.5);
    Tap("btn_scan");
    Frames(0.5);
    EXPECT_TRUE(ImageShown("scan_line") && engine->Find("scan_line")->animator->enabled);
    EXPECT_TRUE(State().anim_on_catface);
}

}  // namespace
}  // namespace purrlens::test
