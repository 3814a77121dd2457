/*
 * Cuts rectangles out of the drawn frame, writes them as PNG files and passes them to the
 * platform's share call. Saving waits a frame, then converts the rectangle and writes the file.
 * Sharing a new picture runs through two routines, CutThenShare and then WriteThenShare, each with
 * its own wait. A failed write is logged and ends the routine. ShareImage skips all this and
 * shares a file that already exists.
 */
#include "game/screens/screenshot.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/log.hpp"
#include "game/screens/safe_file_name.hpp"
#include "game/screens/screen_objects.hpp"

namespace purrlens {

// On a 720 x 1280 screen, a 720 x 600 band with its lower edge at 200 gets y = 1280 - 200 - 600 =
// 480.
PixelRect Screenshot::CaptureScreenshot(float startX, float startY, float width, float height) const {
    const int screenW = platform().ScreenWidth(), screenH = platform().ScreenHeight();
    PixelRect r;
    r.x = static_cast<int>(startX);
    r.width = static_cast<int>(width);
    r.height = static_cast<int>(height);
    // Flip from a bottom-left origin to the frame's top-left one.
    r.y = static_cast<int>(static_cast<float>(screenH) - startY - static_cast<float>(r.height));
    // Clamps the edges, not the size, so only the part outside the screen is cut off: y 1080 with
    // height 300 on a 1280-high screen ends at 1280 and keeps 200 rows. A rectangle wholly outside
    // gets zero width or height.
    const int left = std::clamp(r.x, 0, screenW), top = std::clamp(r.y, 0, screenH);
    const int right = std::clamp(r.x + r.width, 0, screenW), bottom = std::clamp(r.y + r.height, 0, screenH);
    return PixelRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The same name gives the same path each time; a name with nothing usable in it becomes
// "screenshot.png".
std::string Screenshot::PicturePath(const std::string& filename) const {
    return (platform().PersistentDataPath() / (SafeFileName(filename, "screenshot") + ".png")).string();
}

void Screenshot::SaveScreenshot(float startX, float startY, float width, float height,
                                const std::string& filename) {
    StartRoutine(SaveOnly(startX, startY, width, height, filename));
}

void Screenshot::SaveScreenshot(float startX, float startY, float width, float height,
                                const std::string& filename, const std::string& message,
                                const std::string& title) {
    StartRoutine(CutThenShare(startX, startY, width, height, filename, message, title));
}

void Screenshot::TakeScreenshotAndShare(PixelRect image, const std::string& filename,
                                        const std::string& message, const std::string& title) {
    StartRoutine(WriteThenShare(image, filename, message, title));
}

// The frame is drawn after the frame's steps; each wait lets the current frame be finished.
Routine Screenshot::SaveOnly(float startX, float startY, float width, float height, std::string filename) {
    co_await NextFrame{};
    const PixelRect image = CaptureScreenshot(startX, startY, width, height);
    const std::string path = PicturePath(filename);
    if (!platform().CaptureToPng(path, image)) {
        Log::Warning("Screenshot: could not write " + path);
        co_return;
    }
    // Set only after a successful write, so a failure leaves the path of the earlier picture.
    filePath = path;
}

// The texts are taken by value because the routine goes on after its caller has returned, when
// references could point at strings already gone.
Routine Screenshot::CutThenShare(float startX, float startY, float width, float height, std::string filename,
                                 std::string message, std::string title) {
    co_await NextFrame{};
    TakeScreenshotAndShare(CaptureScreenshot(startX, startY, width, height), filename, message, title);
}

Routine Screenshot::WriteThenShare(PixelRect image, std::string filename, std::string message,
                                   std::string title) {
    co_await NextFrame{};
    const std::string path = PicturePath(filename);
    if (!platform().CaptureToPng(path, image)) {
        Log::Warning("Screenshot: could not write " + path + "; nothing shared");
        co_return;
    }
    (void)title;  // the platform's share call has no subject line
    platform().ShareFile(path, message, "");
    // The platform does not report what the player chose.
    Log::Info("Share result: Unknown, selected app: ");
}

void Screenshot::ShareImage(const std::string& imagePath, const std::string& message,
                            const std::string& title) {
    // With an error code the check returns false on a file-system error instead of throwing; a
    // directory also counts as not found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(imagePath, ec)) {
        Log::Warning("Sharing failed: image file not found.");
        return;
    }
    (void)title;  // nor a chooser title
    platform().ShareFile(imagePath, message, "");
}

}  // namespace purrlens
