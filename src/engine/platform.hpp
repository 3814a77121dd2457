#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/components.hpp"

namespace purrlens {

class Engine;

// A face the camera's detector found, in canvas pixels (origin top left).
struct FaceSighting {
    float x = 0, y = 0, width = 0, height = 0;
    double secondsAgo = 0;  // since the camera took the picture it was found in
    bool current = false;   // the newest picture analysed shows it
};

// Everything the game needs from the device that is not the engine itself. The headless back end
// records each side effect; the SDL back end performs it.
class Platform {
public:
    virtual ~Platform() = default;

    // Device language as an English language name ("Russian", "English", "German", ...).
    virtual std::string DeviceLanguage() const = 0;
    // Device locale code, "ru-RU" style; empty when unknown.
    virtual std::string DeviceLocale() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string AppIdentifier() const = 0;
    virtual void SetSleepTimeoutNever() = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // A desktop window asks before the back key quits (Escape also closes panels there); a phone
    // and scripted runs quit at once.
    virtual bool ConfirmsQuit() const { return false; }

    // Opens an http or https address in the user's browser; anything else is refused (false).
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void ShowToast(const std::string& text) = 0;
    // Shares a file with a text; `targetPackage` empty means any app.
    virtual void ShareFile(const std::filesystem::path& file, const std::string& text,
                           const std::string& targetPackage) = 0;
    // Keeps a copy of a picture where the player finds their pictures, as `name` (or a free
    // variant of it: nothing is overwritten), and tells the player where it went.
    virtual void SavePicture(const std::filesystem::path& file, const std::string& name) = 0;

    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission) = 0;

    virtual void StartCameraPreview() = 0;
    virtual void StopCameraPreview() = 0;
    virtual bool CameraPreviewRunning() const = 0;
    // Where the game shows the preview, in canvas pixels: faces are reported in that frame.
    virtual void SetCameraView(const PixelRect& view) = 0;
    // The last face found since the preview started; none without a camera picture.
    virtual std::optional<FaceSighting> CameraFace() const = 0;

    // How tall a label's text is when wrapped to `width`, in canvas pixels, in the fonts this back
    // end draws with; empty where it draws no text.
    virtual std::optional<float> TextHeight(const TextLabel& /*label*/, float /*width*/) {
        return std::nullopt;
    }

    // Frame size in pixels (the logical canvas on desktop: 720 x 1280).
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Writes the given part of the last drawn frame as a PNG file; false when it could not.
    virtual bool CaptureToPng(const std::filesystem::path& file, const PixelRect& area) = 0;

    // Sound: a clip path under assets/, played once or looped on a channel owned by `owner`.
    virtual void PlaySound(const void* owner, const std::string& clip, bool loop) = 0;
    virtual void StopSound(const void* owner) = 0;

    virtual std::filesystem::path PersistentDataPath() const = 0;
};

}  // namespace purrlens
