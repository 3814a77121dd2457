/*
 * Checks how a Screenshot behaviour cuts a band out of the frame, writes it into the data folder
 * and shares it. SaveScreenshot only starts the work, so the tests run frames before they look at
 * the file, the recorded shares or the log. Callers give the band from the bottom of the frame,
 * while the returned rectangle counts from the top.
 */
#include "game/screens/screenshot.hpp"

#include <filesystem>

#include "engine/log.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class ScreenshotTest : public ScreenTest {
protected:
    // Creates the behaviour on first use and then hands out the same one, so repeated calls in a
    // test share its state.
    Screenshot& Shot() {
        if (!_shot) {
            GameObject& o = engine->CreateObject("Shooter");
            _shot = &engine->AddBehaviour<Screenshot>(o);
        }
        return *_shot;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }

private:
    Screenshot* _shot = nullptr;
};

struct Band {
    int screenW, screenH;
    PixelRect expected;
};

class ResultBand : public ScreenshotTest, public ::testing::WithParamInterface<Band> {};

// The band the result screen shares: from 1/3.4 of the height up, full width, half the height.
TEST_P(ResultBand, IsCutFromTheFrameWithTheOriginAtTheBottom) {
    const Band& b = GetParam();
    platform.screenWidth = b.screenW;
    platform.screenHeight = b.screenH;
    // The height is halved as an integer, so 1921 gives 960 and not 960.5.
    const PixelRect r = Shot().CaptureScreenshot(0, b.screenH / 3.4f, static_cast<float>(b.screenW),
                                                 static_cast<float>(b.screenH / 2));
    EXPECT_EQ(r.x, b.expected.x);
    EXPECT_EQ(r.y, b.expected.y);
    EXPECT_EQ(r.width, b.expected.width);
    EXPECT_EQ(r.height, b.expected.height);
}

// For 1920 the band starts at 1920 / 3.4, about 564.7, and its upper edge lies at 1524.7; 1920 -
// 1524.7 leaves 395.3, hence y = 395. For 1280 the result is 263.5, which must become 263, not
// 264.
INSTANTIATE_TEST_SUITE_P(Screens, ResultBand,
                         ::testing::Values(Band{1080, 1920, {0, 395, 1080, 960}},
                                           Band{720, 1280, {0, 263, 720, 640}},
                                           Band{1081, 1921, {0, 396, 1081, 960}}));

TEST_F(ScreenshotTest, ABandReachingOffTheFrameIsClipped) {
    // x is cut to 100, which leaves 720 - 100 = 620 of the 800 asked for. 100 of the 300 rows lie
    // below the frame, so 200 remain and end at its bottom edge.
    PixelRect r = Shot().CaptureScreenshot(100.7f, -100, 800, 300);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.width, 620);
    EXPECT_EQ(r.y + r.height, 1280);
    EXPECT_EQ(r.height, 200);
    // Half the width lies left of the frame, so the width must shrink along with the move to x =
    // 0.
    r = Shot().CaptureScreenshot(-50, 0, 100, 100);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 50);
}

TEST_F(ScreenshotTest, TheShareWritesAfterTheFrameIsDrawnThenShares) {
    // The recent log is shared by the whole run; clearing it keeps an older line from satisfying
    // the check below.
    Log::ClearRecent();
    Shot().SaveScreenshot(0, 100, 720, 640, "my_cat", "look", "#Quillfolk");
    EXPECT_TRUE(platform.captures.empty()) << "nothing is cut before the frame is drawn";
    Frames(1);
    Frames(1);
    const auto file = platform.PersistentDataPath() / "my_cat.png";
    Frames(2);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    ASSERT_EQ(platform.shares.size(), 1u);
    EXPECT_EQ(platform.shares[0].file, file);
    EXPECT_EQ(platform.shares[0].text, "look");
    const auto line = Log::LastContaining("Share result: ");
    ASSERT_TRUE(line);
    EXPECT_NE(line->find(", selected app: "), std::string::npos);
}

TEST_F(ScreenshotTest, TheSaveOnlyVariantRemembersItsPath) {
    // filePath is static and outlives a test, so it is emptied to prove that this save sets it.
    Screenshot::filePath.clear();
    Shot().SaveScreenshot(0, 0, 100, 100, "saved");
    Frames(2);
    EXPECT_EQ(Screenshot::getScreenshotPath(), (platform.PersistentDataPath() / "saved.png").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(Screenshot::getScreenshotPath()));
    EXPECT_TRUE(platform.shares.empty());
}

TEST_F(ScreenshotTest, AFileNameCannotLeadOutOfTheDataFolder) {
    Shot().SaveScreenshot(0, 0, 100, 100, "../../outside", "t", "t");
    Frames(3);
    ASSERT_EQ(platform.shares.size(), 1u);
    // A name that kept its "../" parts would give a different parent path.
    EXPECT_EQ(platform.shares[0].file.parent_path(), platform.PersistentDataPath());
    EXPECT_FALSE(std::filesystem::exists(platform.PersistentDataPath().parent_path() / "outside.png"));
}

TEST_F(ScreenshotTest, ShareImageNeedsTheFile) {
    Log::ClearRecent();
    // No frame is run here: the missing file must be noticed within the call itself.
    Shot().ShareImage((platform.PersistentDataPath() / "absent.png").string(), "m", "t");
    EXPECT_TRUE(platform.shares.empty());
    EXPECT_TRUE(Log::LastContaining("Sharing failed: image file not found."));

    const auto file = platform.PersistentDataPath() / "here.png";
    // The content is not a real image, as only the file's presence matters for sharing.
    data.Write("data/here.png", "png");
    Shot().ShareImage(file.string(), "m", "t");
    ASSERT_EQ(platform.shares.size(), 1u);
    EXPECT_EQ(platform.shares[0].file, file);
    EXPECT_EQ(platform.shares[0].text, "m");
}

TEST_F(ScreenshotTest, AFailedCaptureSharesNothing) {
    Log::ClearRecent();
    Shot().SaveScreenshot(0, 0, 0, 0, "empty", "m", "t");  // an empty band cannot be written
    Frames(3);
    EXPECT_TRUE(platform.shares.empty());
    EXPECT_TRUE(Log::LastContaining("nothing shared"));
}

}  // namespace
}  // namespace purrlens::test
