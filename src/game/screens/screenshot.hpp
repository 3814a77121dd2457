#pragma once

#include <string>

#include "engine/behaviour.hpp"
#include "engine/platform.hpp"

namespace purrlens {

// Saves a band of the finished frame as a PNG in the data folder, and shares it. Rectangles are
// given as on the phone: lower-left corner and size in screen pixels, origin at the bottom left.
class Screenshot final : public Behaviour {
public:
    // The last picture written by the save-only variant.
    static inline std::string filePath;

    void SaveScreenshot(float startX, float startY, float width, float height, const std::string& filename);
    void SaveScreenshot(float startX, float startY, float width, float height, const std::string& filename,
                        const std::string& message, const std::string& title);
    static std::string getScreenshotPath() { return filePath; }
    // The platform cuts and encodes in one step when the file is written, so the "image" is the
    // band of the frame to cut, in the frame's own pixels (origin top left), clipped to the frame.
    PixelRect CaptureScreenshot(float startX, float startY, float width, float height) const;
    void TakeScreenshotAndShare(PixelRect image, const std::string& filename, const std::string& message,
                                const std::string& title);
    void ShareImage(const std::string& imagePath, const std::string& message, const std::string& title);

    // Where a picture called `filename` goes: the data folder, the name made safe, ".png" added.
    std::string PicturePath(const std::string& filename) const;

private:
    Routine SaveOnly(float startX, float startY, float width, float height, std::string filename);
    Routine CutThenShare(float startX, float startY, float width, float height, std::string filename,
                         std::string message, std::string title);
    Routine WriteThenShare(PixelRect image, std::string filename, std::string message, std::string title);
};

}  // namespace purrlens
