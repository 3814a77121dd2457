#include "game/screens/camera_share.hpp"

#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "game/screens/safe_file_name.hpp"

namespace purrlens {

std::string WriteCameraPicture(Platform& platform, const std::string& file) {
    // PNG data under a PNG name: without its extension the shared copy opens in no viewer.
    const auto path = (platform.PersistentDataPath() / (SafeFileName(file, "my_face") + ".png")).string();
    const PixelRect whole{0, 0, platform.ScreenWidth(), platform.ScreenHeight()};
    if (!platform.CaptureToPng(path, whole)) {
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
