#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "platform/camera/camera_feed.hpp"

namespace purrlens {

// The test back end: nothing is shown or played; every side effect is recorded so tests and the
// script driver can read it back.
class HeadlessPlatform final : public Platform {
public:
    struct Share {
        std::filesystem::path file;
        std::string text;
        std::string targetPackage;
    };
    struct Sound {
        std::string clip;
        bool loop;
    };

    explicit HeadlessPlatform(std::filesystem::path dataDir, std::string language = "English",
                              std::string locale = "en-US");

    std::string DeviceLanguage() const override { return _language; }
    std::string DeviceLocale() const override { return _locale; }
    std::string AppVersion() const override { return appVersion; }
    std::string AppIdentifier() const override { return appIdentifier; }
    void SetSleepTimeoutNever() override { sleepNever = true; }
    void Quit() override { _quit = true; }
    void ClearQuit() { _quit = false; }
    bool QuitRequested() const override { return _quit; }
    bool ConfirmsQuit() const override { return confirmsQuit; }
    bool OpenUrl(const std::string& url) override;
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void ShareFile(const std::filesystem::path& file, const std::string& text,
                   const std::string& targetPackage) override {
        shares.push_back({file, text, targetPackage});
    }
    // Nothing is drawn, so no text is measured unless a test gives a measure.
    std::optional<float> TextHeight(const TextLabel& label, float width) override {
        return textHeight ? textHeight(label, width) : std::nullopt;
    }
    void SavePicture(const std::filesystem::path& file, const std::string& name) override {
        saved.push_back({file, name});
    }
    bool HasPermission(const std::string& permission) const override { return granted.contains(permission); }
    void RequestPermission(const std::string& permission) override;
    void StartCameraPreview() override;
    void StopCameraPreview() override;
    bool CameraPreviewRunning() const override { return _camera; }
    void SetCameraView(const PixelRect& view) override { _cameraView = view; }
    std::optional<FaceSighting> CameraFace() const override;
    // A picture or video file (or a device) as the camera, played on the clock AdvanceCamera
    // moves (or, not paced, on the wall clock as a webcam); without one the preview shows nothing
    // and finds no face.
    void UseCamera(CameraFeed::Options options, bool paced = true);
    void AdvanceCamera(double seconds);
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    bool CaptureToPng(const std::filesystem::path& file, const PixelRect& area) override;
    void PlaySound(const void* owner, const std::string& clip, bool loop) override;
    void StopSound(const void* owner) override { playing.erase(owner); }
    std::filesystem::path PersistentDataPath() const override { return _dataDir; }

    void SetLanguage(std::string language, std::string locale) {
        _language = std::move(language);
        _locale = std::move(locale);
    }

    std::string appVersion = PURRLENS_APP_VERSION;
    std::string appIdentifier = "com.purrlens.prank";
    int screenWidth = 720;
    int screenHeight = 1280;
    bool sleepNever = false;
    bool confirmsQuit = false;  // as a desktop window does
    std::vector<std::string> toasts;
    std::vector<std::string> opened;
    std::vector<Share> shares;
    std::function<std::optional<float>(const TextLabel&, float)> textHeight;
    struct Saved {
        std::filesystem::path file;
        std::string name;
    };
    std::vector<Saved> saved;
    std::vector<PixelRect> captures;
    std::vector<std::string> permissionRequests;
    std::set<std::string> granted;
    std::vector<std::string> soundsPlayed;
    std::map<const void*, Sound> playing;  // looping sounds still on

private:
    std::filesystem::path _dataDir;
    std::string _language;
    std::string _locale;
    bool _quit = false;
    bool _camera = false;
    PixelRect _cameraView{0, 0, 720, 1280};  // until the game says where the preview is
    std::unique_ptr<CameraFeed> _feed;
};

}  // namespace purrlens
