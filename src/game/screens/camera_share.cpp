/*
 * Finds the part of the frame that shows the camera, captures it to a PNG and passes the file to
 * the platform's share. The steps are joined by a path string: an empty one means that the capture
 * failed, and sharing then stops with a warning.
 */
#include "game/screens/camera_share.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "game/screens/safe_file_name.hpp"

namespace purrlens {

PixelRect CameraPictureArea(const Engine& engine) {
    std::optional<PixelRect> area;
    engine.Walk([&](GameObject& o) {
        // The first match in walk order wins, since `!area` skips the later ones.
        if (!area && o.cameraView && !o.IsDestroyed() && o.activeInHierarchy()) area = engine.PixelRectOf(o);
    });
    return area.value_or(
        PixelRect{0, 0, static_cast<int>(Engine::kCanvasWidth), static_cast<int>(Engine::kCanvasHeight)});
}

std::string WriteCameraPicture(Platform& platform, const std::string& file, const PixelRect& area) {
    // PNG data under a PNG name: without its extension the shared copy opens in no viewer.
    auto path = (platform.PersistentDataPath() / (SafeFileName(file, "my_face") + ".png")).string();
    if (!platform.CaptureToPng(path, area)) {
        Log::Warning("camera picture could not be written to " + path);
        return {};
    }
    return path;
}

void SendPicture(Platform& platform, const std::string& path, const std::string& text,
                 const std::string& package) {
    if (path.empty()) {
        Log::Warning("no picture to share");
        return;
    }
    platform.ShareFile(path, text, package);
}

}  // namespace purrlens
