#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/multicast.hpp"
#include "engine/platform.hpp"
#include "platform/sdl/canvas_overlay.hpp"
#include "platform/sdl/canvas_painter.hpp"
#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/frame_timer.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/locale_names.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_options.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/toast_queue.hpp"
#include "platform/sdl/url_opener.hpp"

namespace purrlens {

class CameraFeed;
class SceneRenderer;
class ShareWorker;
class SoundMixer;
class TextCache;

// The desktop back end: a resizable window (or an offscreen canvas) showing the 720 x 1280 game
// canvas letterboxed, mouse and touch as taps, sound, fonts, sprites, the camera, captures,
// toasts, sharing into the pictures folder and opening addresses in the browser.
//
// The app's frame loop, once per frame:
//     const float dt = sdl.NextFrameSeconds();
//     sdl.PollEvents(engine.input());
//     engine.RunFrame(dt);
//     sdl.Render(engine);
// until QuitRequested().
class SdlPlatform final : public Platform {
    struct Key {
        explicit Key() = default;
    };

public:
    struct Shared {
        std::filesystem::path file;
        std::string text;
    };

    // The back end, or null with a one-line reason in `error`, such as no display when no
    // offscreen run was asked for. The app prints the reason and exits non-zero.
    static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options, std::string& error);
    SdlPlatform(Key, const SdlOptions& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::string DeviceLanguage() const override { return _device.language; }
    std::string DeviceLocale() const override { return _device.code; }
    std::string AppVersion() const override;
    std::string AppIdentifier() const override;
    void SetSleepTimeoutNever() override;
    void Quit() override;
    // A scripted restart opens the app again.
    void ClearQuit() { _quit = false; }
    bool QuitRequested() const override { return _quit; }
    // A page cannot quit, so only a desktop window asks.
    bool ConfirmsQuit() const override { return _window && !_options.browser; }
    bool OpenUrl(const std::string& url) override;
    void ShowToast(const std::string& text) override;
    std::optional<float> TextHeight(const TextLabel& label, float width) override;
    void ShareFile(const std::filesystem::path& file, const std::string& text,
                   const std::string& targetPackage) override;
    void SavePicture(const std::filesystem::path& file, const std::string& name) override;
    bool HasPermission(const std::string& permission) const override { return _granted.contains(permission); }
    void RequestPermission(const std::string& permission) override;
    void StartCameraPreview() override;
    void StopCameraPreview() override;
    bool CameraPreviewRunning() const override;
    void SetCameraView(const PixelRect& view) override { _cameraView = view; }
    std::optional<FaceSighting> CameraFace() const override;
    // Scripted runs: a camera file moves on with the game's clock (see CameraFeed::Pace).
    void AdvanceCamera(double seconds);
    int ScreenWidth() const override { return static_cast<int>(Engine::kCanvasWidth); }
    int ScreenHeight() const override { return static_cast<int>(Engine::kCanvasHeight); }
    bool CaptureToPng(const std::filesystem::path& file, const PixelRect& area) override;
    void PlaySound(const void* owner, const std::string& clip, bool loop) override;
    void StopSound(const void* owner) override;
    std::filesystem::path PersistentDataPath() const override { return _dataPath; }

    // Seconds of game time for the coming frame; in a window it first waits so the loop runs at
    // most 60 frames a second (see FrameTimer::PaceWait).
    float NextFrameSeconds();
    // The desktop's events since the last call: clicks and touches become taps at canvas pixels
    // (an overlay under the pointer may take them first), Escape and Backspace the back key.
    void PollEvents(Input& input);
    // Draws the object tree, the overlays and the toast, and shows the frame.
    void Render(const Engine& engine);
    // Notes the game time of a frame that is not drawn,
    // so a toast still lasts its two seconds of game time and cached pictures age as when drawn.
    void KeepTime(const Engine& engine);

    // Where the screen's notch and rounded corners are, in window points: the canvas keeps clear.
    void SetSafeArea(const Letterbox::Insets& insets);
    // The canvas's place in the window, in window points.
    PixelRect CanvasInWindow() const;

    void AddOverlay(CanvasOverlay& overlay) { _overlays.push_back(&overlay); }
    void RemoveOverlay(CanvasOverlay& overlay) { std::erase(_overlays, &overlay); }
    // The window was hidden or minimised: the app commits the store.
    Multicast<> OnHidden;
    // The window lost the keyboard focus to another.
    Multicast<> OnFocusLost;

    const std::optional<std::string>& LastToast() const { return _toasts.Last(); }
    const std::optional<std::string>& LastOpened() const { return _lastOpened; }
    const std::optional<Shared>& LastShared() const { return _lastShared; }
    // The last picture kept by SavePicture: its file and the name asked for.
    const std::optional<Shared>& LastSaved() const { return _lastSaved; }
    std::optional<ToastQueue::Visible> VisibleToast() const { return _toasts.At(_painter->Now()); }
    bool Offscreen() const { return !_window; }
    bool HasVsync() const { return _vsync; }
    // Frames that kept the previous picture while a new screen's pictures were made.
    int Rehearsed() const { return _rehearsed; }
    // The last frame drew the scene (not so while a new screen's first steps or its rehearsals
    // kept the previous picture).
    bool DrewLastFrame() const { return _drewLastFrame; }
    // The window shows its first picture.
    bool FirstFrameShown() const { return _shownFirst; }
    // A message box of its own that waits for the player to close it. Show it only once every
    // platform is gone: SDL draws the box in a forked child, and a fork while the renderer's,
    // mixer's or share worker's threads run can leave the child stuck on a lock one of them held.
    static void ShowErrorBox(const std::string& text);
    // Waits for shares still being copied and shows their toasts (shutdown, tests).
    void FinishBackgroundWork();

    // The next frame draws the whole canvas again, not only what changed since the last.
    void RedrawAll() { _canvasDrawn = false; }
    // The canvas as last drawn, ARGB, row by row, at its own size.
    std::vector<std::uint32_t> CanvasPixels();

    // The second download's files are in the assets folder (or it failed: nothing more comes).
    void AssetsArrived();

    CanvasPainter& painter() { return *_painter; }
    SpriteCache& sprites() { return *_sprites; }
    TextCache& texts() { return *_texts; }
    // Offscreen from the start; in a window once its first frame is up.
    SoundMixer& mixer() { return *_mixer; }
    const SceneRenderer& scene() const { return *_scene; }

private:
    std::string Start();
    std::string CreateWindowRenderer();
    void UpdateLetterbox();
    bool ResizeCanvas(int width, int height);
    // Pictures may keep about two screens' worth of rasters at the canvas's size (the fullest
    // screen holds some four canvases' worth).
    static constexpr int kRasterBudgetInCanvases = 6;
    void FitRasterBudget();
    void WarmNextScene(const Engine& engine);
    // Asks the sprite cache's threads for the scene's pictures at the canvas's size.
    void WarmScene(const std::string& name, SpriteCache::Kept kept = SpriteCache::Kept::InMemory);
    void WarmTemplate(const std::string& name);
    void WarmAtCanvasScale(std::vector<SpriteCache::Want> wants,
                           SpriteCache::Kept kept = SpriteCache::Kept::InMemory);
    // Opens the sound device, loads the sounds and plays those asked for before.
    void OpenSound();
    void DrawBars();
    // Draws the recorded frame again inside each rectangle of the canvas.
    void Repaint(const std::vector<SDL_Rect>& damage);
    void Present(const std::vector<SDL_Rect>& damage);
    void Pointer(float x, float y, bool primary, Input& input);
    // A move of the held pointer from (x - dx, y - dy) to (x, y), in window points: a drag scrolls.
    void Drag(float x, float y, float dx, float dy, Input& input);
    void SyncTextEntry(Input& input);
    void DeliverShares();
    void SayOpenFailed();
    std::filesystem::path PicturesDir() const;
    void DrawToast();
    bool Russian() const { return _device.language == "Russian"; }

    SdlOptions _options;
    LocaleNames::Device _device;
    std::filesystem::path _dataPath;
    bool _sdlStarted = false, _imageStarted = false, _ttfStarted = false;
    WindowPtr _window;
    SurfacePtr _offscreenSurface;
    RendererPtr _renderer;
    TexturePtr _canvas;
    int _canvasWidth = 0, _canvasHeight = 0;
    float _canvasScaleX = 1, _canvasScaleY = 1;  // canvas texture pixels per canvas pixel
    TexturePtr _blur, _bars;  // the letterbox bars' picture: the canvas shrunk, then spread
    static constexpr int kBarsRefreshFrames = 30;
    int _damagedSinceBars = 0;  // frames that changed the canvas since the bars were made
    std::string _warmedScene;   // the pending scene whose pictures were asked for
    static constexpr int kMaxRehearsals = 30;
    int _rehearsals = 0;  // frames left to rehearse a new screen before it shows regardless
    int _rehearsed = 0;
    bool _drewLastFrame = false;
    std::map<std::string, std::vector<SpriteCache::Want>> _sceneSprites;  // per scene, in canvas pixels
    bool _vsync = false;
    bool _softwareWindow = false;  // the renderer draws into the window's own pixels
    DrawList _shown, _drawing;     // the calls of the picture on the canvas, and of the frame being drawn
    bool _canvasDrawn = false;
    bool _presentAll = true;  // the window shows nothing yet, or the display lost it
    bool _presented = false;  // the last frame sent a picture to the display
    std::vector<SDL_Rect> _presentRects;
    std::unique_ptr<SpriteCache> _sprites;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<CanvasPainter> _painter;
    std::unique_ptr<CameraFeed> _camera;
    PixelRect _cameraView{0, 0, 720, 1280};  // until the game says where the preview is
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<SoundMixer> _mixer;
    std::map<const void*, std::pair<std::string, bool>> _soundsBeforeMixer;  // owner: clip, loop
    std::unique_ptr<ShareWorker> _shares;
    std::deque<bool> _shareCopiedText;  // per share in flight: was its text put on the clipboard
    UrlOpener _opener;
    Letterbox _letterbox{Engine::kCanvasWidth, Engine::kCanvasHeight};
    FrameTimer _timer;
    ToastQueue _toasts;
    std::vector<CanvasOverlay*> _overlays;
    std::set<std::string> _granted;
    std::optional<std::string> _lastOpened;
    std::optional<Shared> _lastShared, _lastSaved;
    int _fingers = 0;
    std::optional<bool> _textEntry;  // SDL's text input, as last set
    PixelRect _textEntryField;       // and where its candidate box goes, in window points
    bool _quit = false;
    double _startedAt = 0;  // steady seconds when Start began
    bool _shownFirst = false;
};

}  // namespace purrlens
