#pragma once

#include <string>

#include "engine/components.hpp"

namespace purrlens {

class Engine;
class Platform;

// Where the screen shows the camera picture: the shown object that draws the preview, or the
// whole frame on a screen without one.
PixelRect CameraPictureArea(const Engine& engine);
// The scan screen's picture share: the camera picture as drawn (not the buttons, bars and advert
// around it), written in the data folder as the given name, made safe, + ".png". Returns the full
// path, or empty when it could not be written.
std::string WriteCameraPicture(Platform& platform, const std::string& file, const PixelRect& area);
// Hands the picture and the text to the platform's share; `package` empty means any app.
void SendPicture(Platform& platform, const std::string& path, const std::string& text,
                 const std::string& package);

}  // namespace purrlens
