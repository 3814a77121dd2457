#pragma once

#include <string>

namespace purrlens {

class Platform;

// The scan screen's picture share. The picture is the whole drawn frame (the camera preview with
// the screen around it), written in the data folder as the given name, made safe, + ".png".
// Returns the full path, or empty when it could not be written.
std::string WriteCameraPicture(Platform& platform, const std::string& file);
// Hands the picture and the text to the platform's share; `package` empty means any app.
void SendPicture(Platform& platform, const std::string& path, const std::string& text,
                 const std::string& package);

}  // namespace purrlens
