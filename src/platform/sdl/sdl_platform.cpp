#include "platform/sdl/sdl_platform.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/log.hpp"
#include "io/private_files.hpp"
#include "platform/camera/camera_feed.hpp"
#include "platform/sdl/app_info.hpp"
#include "platform/sdl/camera_stand_in.hpp"
#include "platform/sdl/data_home.hpp"
#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/pictures_folder.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/scene_sprites.hpp"
#include "platform/sdl/share_worker.hpp"
#include "platform/sdl/sound_mixer.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"

namespace purrlens {
namespace {

constexpr int kCanvasWidth = static_cast<int>(Engine::kCanvasWidth);
constexpr int kCanvasHeight = static_cast<int>(Engine::kCanvasHeight);
// Canvas pixels one wheel notch scrolls.
constexpr float kWheelStep = 80;

// Shows a path under the home folder as "~/...".
std::string Friendly(const std::filesystem::path& path) {
    const char* home = std::getenv("HOME");
    std::string text = path.string();
    if (home && *home) {
        const std::string prefix = std::string(home) + "/";
        if (text.rfind(prefix, 0) == 0) return "~/" + text.substr(prefix.size());
    }
    return text;
}

constexpr const char* kNoDisplay =
    "no display: the game needs a graphical session (an X11 or Wayland desktop, or xvfb-run)";

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// False when the environment names no X11 display, no Wayland one and no folder where a Wayland
// desktop's socket would be, and leaves the video driver to SDL.
bool DesktopMayBeThere() {
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
    if (!Set("XDG_RUNTIME_DIR")) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "wayland-0", ec);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, std::string& error) {
    auto platform = std::make_unique<SdlPlatform>(Key{}, options);
    error = platform->Start();
    if (!error.empty()) return nullptr;
    return platform;
}

SdlPlatform::SdlPlatform(Key, const SdlOptions& options) : _options(options), _opener(options.opener) {}

std::string SdlPlatform::Start() {
    _startedAt = FrameTimer::SteadySeconds();
#ifdef __GLIBC__
    // Pixel buffers (a full-screen picture is 3.7 MB) come straight from the system and go back
    // when a cached picture is dropped. By default glibc raises this threshold at the first such
    // free and keeps later buffers in its heap, where a screen left behind stays resident.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // That also fixes the trim threshold at its 128 KB default, so the software renderer's
    // scratch buffer for a turned picture (some 400 KB) went back to the system and was faulted in
    // again, zeroed, in every frame.
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
#endif
    if (_options.offscreen) {
        // An explicit offscreen run must not pick up a desktop from the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws into the window's own pixels. Left to itself, SDL would show
    // them through a GPU texture, which loads a whole GL driver (llvmpipe on a machine without a
    // GPU: some 90 MB resident) and uploads every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool needsDisplay = !_options.offscreen && _options.requireDisplay;
    // Probing for a Wayland desktop with no session prints the Wayland library's own complaint
    // about XDG_RUNTIME_DIR; with nothing to find, the game says so in its one line instead. A
    // browser page is its own display.
    if (needsDisplay && !_options.browser && !DesktopMayBeThere()) return kNoDisplay;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (_options.offscreen)
            return std::string("cannot start the offscreen video driver: ") + SDL_GetError();
        Log::Info(std::string("SDL found no video driver: ") + SDL_GetError());
        return kNoDisplay;
    }
    _sdlStarted = true;
    if (needsDisplay) {
        // Without a display SDL falls back to a driver that draws nowhere instead of failing.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy") return kNoDisplay;
    }
    _imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (TTF_Init() != 0) return std::string("cannot start the font renderer: ") + TTF_GetError();
    _ttfStarted = true;

    if (!_options.locale.empty()) {
        _device = LocaleNames::FromCode(_options.locale);
        if (_device.code.empty()) {
            Log::Warning("the language \"" + _options.locale +
                         "\" is not a locale code; using the desktop's");
            _device = LocaleNames::FromPreferred(LocaleNames::SystemPreferred());
        }
    } else {
        _device = LocaleNames::FromPreferred(LocaleNames::SystemPreferred());
    }

    if (!_options.dataDir.empty()) {
        _dataPath = _options.dataDir;
    } else {
        const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        const auto folder = GameDataFolder(xdgDataHome ? xdgDataHome : "", home ? home : "");
        if (!folder) return "no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder";
        _dataPath = *folder;
    }
    if (const auto ec = CreatePrivateFolder(_dataPath))
        return "cannot create the data folder " + _dataPath.string() + ": " + ec.message();

    if (_options.offscreen) {
        _offscreenSurface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGBA32));
        if (_offscreenSurface) _renderer.reset(SDL_CreateSoftwareRenderer(_offscreenSurface.get()));
        if (!_renderer) return std::string("cannot create the offscreen renderer: ") + SDL_GetError();
        _letterbox.Resize(kCanvasWidth, kCanvasHeight, kCanvasWidth, kCanvasHeight);
    } else {
        int width = _options.windowWidth, height = _options.windowHeight;
        if (width <= 0 || height <= 0) {
            height = 800;
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
                height = std::clamp(static_cast<int>(usable.h * 0.85), 320, kCanvasHeight);
            // Exactly 9:16, so the canvas fills it: bars a pixel wide would cost a stretched
            // picture of the whole window at the start and again while the screen moves.
            height -= height % 16;
            width = height / 16 * 9;
        }
        // In the browser the page's style sizes the canvas and SDL follows it, at the device's pixels.
        _window.reset(SDL_CreateWindow(AppInfo::kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!_window) return std::string("cannot open a window: ") + SDL_GetError();
        SDL_SetWindowMinimumSize(_window.get(), 180, 320);
        if (std::string error = CreateWindowRenderer(); !error.empty()) return error;
        UpdateLetterbox();
    }

    // Everything is drawn on the canvas, which the window shows and captures read.
    const auto& v = _letterbox.viewport();
    const bool atWindowSize = _window && _options.canvasAtWindowSize && v.width > 0 && v.height > 0;
    if (!ResizeCanvas(atWindowSize ? v.width : kCanvasWidth, atWindowSize ? v.height : kCanvasHeight))
        return std::string("cannot create the canvas: ") + SDL_GetError();

    // A window's first frame waits only for its own pictures' files; the rest are read behind it.
    const bool readBehind = _window && !_options.browser;
    _sprites = std::make_unique<SpriteCache>(
        *_renderer, _options.assetsDir / "sprites",
        readBehind ? SpriteCache::Reading::Behind : SpriteCache::Reading::AtStart);
    _sprites->SetFilesToCome(_options.assetsToCome);
    FitRasterBudget();
    if (_window && !_options.firstScene.empty()) {
        // The first screen's pictures are waited for at every start: kept on disk, they are read
        // in a few milliseconds instead of rasterised in tens. A page's data folder is stored in
        // the browser and loaded whole at every start, so there they would only add to the load.
        if (!_options.browser) _sprites->KeepOnDisk(_dataPath / "cache" / "rasters");
        WarmScene(_options.firstScene, SpriteCache::Kept::OnDisk);
    }
    if (_window)
        for (const std::string& name : _options.firstTemplates) WarmTemplate(name);
    _texts = std::make_unique<TextCache>(*_renderer, _options.fontDir);
    _painter = std::make_unique<CanvasPainter>(*_renderer, *_sprites, *_texts);
    CameraFeed::Options camera;
    camera.deviceDir = _options.cameraDeviceDir;
    camera.device = _options.cameraDevice;
    camera.file = _options.cameraFile;
    camera.paced = _options.offscreen;  // offscreen runs are scripted: a file plays on the game's clock
    _camera = std::make_unique<CameraFeed>(camera);
    _scene = std::make_unique<SceneRenderer>(*_painter, *_camera);
    // A window opens the sound once its first frame is up.
    if (!_window) OpenSound();
    _shares = std::make_unique<ShareWorker>();
    return {};
}

SdlPlatform::~SdlPlatform() {
    // GPU objects go before their renderer, the renderer before its window, and SDL last.
    _shares.reset();
    _scene.reset();
    _camera.reset();
    _painter.reset();
    _texts.reset();
    _sprites.reset();
    _mixer.reset();
    _bars.reset();
    _blur.reset();
    _canvas.reset();
    _renderer.reset();
    _offscreenSurface.reset();
    _window.reset();
    if (_ttfStarted) TTF_Quit();
    if (_imageStarted) IMG_Quit();
    if (_sdlStarted) SDL_Quit();
}

std::string SdlPlatform::AppVersion() const {
    return AppInfo::kVersion;
}
std::string SdlPlatform::AppIdentifier() const {
    return AppInfo::kIdentifier;
}

void SdlPlatform::SetSleepTimeoutNever() {
    SDL_DisableScreenSaver();
}

void SdlPlatform::Quit() {
    if (_options.browser) {
        if (_options.leavePage) _options.leavePage();
        return;
    }
    _quit = true;
}

void SdlPlatform::SetSafeArea(const Letterbox::Insets& insets) {
    _letterbox.SetInsets(insets);
    UpdateLetterbox();
}

PixelRect SdlPlatform::CanvasInWindow() const {
    return _letterbox.ToWindow(PixelRect{0, 0, kCanvasWidth, kCanvasHeight});
}

bool SdlPlatform::OpenUrl(const std::string& url) {
    if (!_opener.Open(url)) {
        SayOpenFailed();
        return false;
    }
    _lastOpened = url;
    return true;
}

// The player tapped a link and no browser came: a toast says so, not only the terminal.
void SdlPlatform::SayOpenFailed() {
    if (_options.openFailedText) ShowToast(_options.openFailedText());
}

std::optional<float> SdlPlatform::TextHeight(const TextLabel& label, float width) {
    // The label's own alignment: a text measured before it is drawn (a policy sized to its text)
    // is then rendered once, not once for the measure and again for the drawing.
    return _painter->MeasureTextHeight(label.text, label.fontSize, label.bold, width, label.align);
}

void SdlPlatform::ShowToast(const std::string& text) {
    _toasts.Show(text, _painter->Now());
}

// A desktop has no share sheet: the picture goes to the pictures folder and the text to the
// clipboard. There are no app packages to aim at, so the target package is not used.
void SdlPlatform::ShareFile(const std::filesystem::path& file, const std::string& text, const std::string&) {
    _lastShared = Shared{file, text};
    bool copied = false;
    if (!text.empty()) {
        copied = SDL_SetClipboardText(text.c_str()) == 0;
        if (!copied)
            Log::Warning(std::string("cannot put the share text on the clipboard: ") + SDL_GetError());
    }
    _shareCopiedText.push_back(copied);
    _shares->Submit(file, PicturesDir());
}

void SdlPlatform::SavePicture(const std::filesystem::path& file, const std::string& name) {
    _lastSaved = Shared{file, name};
    _shareCopiedText.push_back(false);
    _shares->Submit(file, PicturesDir(), name);
}

std::filesystem::path SdlPlatform::PicturesDir() const {
    if (!_options.picturesDir.empty()) return _options.picturesDir;
    return PicturesFolder::Resolve(PicturesFolder::FromProcess()).value_or(std::filesystem::path{});
}

void SdlPlatform::DeliverShares() {
    for (auto& result : _shares->TakeResults()) {
        const bool copied = !_shareCopiedText.empty() && _shareCopiedText.front();
        if (!_shareCopiedText.empty()) _shareCopiedText.pop_front();
        if (result.destination.empty()) {
            Log::Error("sharing failed: " + result.error);
            ShowToast(Russian() ? "Не удалось сохранить картинку" : "Could not save the picture");
            continue;
        }
        Log::Info("shared picture copied to " + result.destination.string());
        std::string text =
            (Russian() ? "Картинка сохранена в " : "Picture saved to ") + Friendly(result.destination);
        if (copied)
            text += Russian() ? "; текст скопирован в буфер обмена" : "; text copied to the clipboard";
        ShowToast(text);
    }
}

void SdlPlatform::ShowErrorBox(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, AppInfo::kTitle, text.c_str(), nullptr) != 0)
        Log::Warning(std::string("no message box: ") + SDL_GetError());
}

void SdlPlatform::FinishBackgroundWork() {
    _shares->WaitIdle();
    DeliverShares();
}

void SdlPlatform::RequestPermission(const std::string& permission) {
    // Desktop programs need no runtime permissions; the grant is recorded for the game to read.
    if (_granted.insert(permission).second) Log::Info("permission " + permission + " granted");
}

void SdlPlatform::StartCameraPreview() {
    _camera->Start();
}
void SdlPlatform::StopCameraPreview() {
    _camera->Stop();
}
bool SdlPlatform::CameraPreviewRunning() const {
    return _camera->Running();
}
std::optional<FaceSighting> SdlPlatform::CameraFace() const {
    // Our own stand-in is drawn where no camera picture is: its face is where we draw it.
    if (_camera->Running() && _camera->state() != CameraFeed::State::Live) {
        const CanvasRect view{static_cast<float>(_cameraView.x), static_cast<float>(_cameraView.y),
                              static_cast<float>(_cameraView.width), static_cast<float>(_cameraView.height)};
        const CanvasRect face = CameraStandIn::Face(view, _painter->Now());
        return FaceSighting{face.x, face.y, face.width, face.height, 0, true};
    }
    return _camera->Face(_cameraView);
}
void SdlPlatform::AdvanceCamera(double seconds) {
    _camera->Pace(seconds);
}

std::vector<std::uint32_t> SdlPlatform::CanvasPixels() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(_canvasWidth) * _canvasHeight);
    SDL_SetRenderTarget(_renderer.get(), _canvas.get());
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             _canvasWidth * 4) != 0)
        pixels.clear();
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    return pixels;
}

bool SdlPlatform::CaptureToPng(const std::filesystem::path& file, const PixelRect& area) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, kCanvasWidth),
              y1 = std::min(area.y + area.height, kCanvasHeight);
    if (x1 <= x0 || y1 <= y0) {
        Log::Warning("screen capture of an empty area refused: " + file.string());
        return false;
    }
    if (x0 != area.x || y0 != area.y || x1 - x0 != area.width || y1 - y0 != area.height)
        Log::Warning("screen capture area reaches past the frame; cut to it");
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    // The canvas may be drawn at the window's pixels: the area is read there and brought back to
    // canvas pixels, so a picture has the same size in any window.
    const SDL_Rect pixels{static_cast<int>(std::lround(x0 * _canvasScaleX)),
                          static_cast<int>(std::lround(y0 * _canvasScaleY)),
                          std::max(1, static_cast<int>(std::lround(rect.w * _canvasScaleX))),
                          std::max(1, static_cast<int>(std::lround(rect.h * _canvasScaleY)))};
    SurfacePtr read(SDL_CreateRGBSurfaceWithFormat(0, pixels.w, pixels.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 24, SDL_PIXELFORMAT_RGB24));
    if (!read || !picture) {
        Log::Error(std::string("screen capture failed: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(_renderer.get(), _canvas.get());
    int failed =
        SDL_RenderReadPixels(_renderer.get(), &pixels, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch);
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    if (failed == 0) {
        if (pixels.w == rect.w && pixels.h == rect.h) {
            failed = SDL_BlitSurface(read.get(), nullptr, picture.get(), nullptr);
        } else {
            SurfacePtr fitted(
                SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888));
            failed = !fitted || SDL_SoftStretchLinear(read.get(), nullptr, fitted.get(), nullptr) != 0 ||
                     SDL_BlitSurface(fitted.get(), nullptr, picture.get(), nullptr) != 0;
        }
    }
    if (failed != 0) {
        Log::Error(std::string("screen capture failed: ") + SDL_GetError());
        return false;
    }
    // Written aside and moved in place, so a reader never sees half a picture.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path part = file.string() + ".part";
    // A picture of the player's face is theirs alone; the writer keeps the mode it finds.
    if (!CreatePrivateFile(part)) {
        Log::Error("cannot write the picture " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    if (IMG_SavePNG(picture.get(), part.c_str()) != 0) {
        Log::Error("cannot write the picture " + file.string() + ": " + IMG_GetError());
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        Log::Error("cannot write the picture " + file.string() + ": " + ec.message());
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

void SdlPlatform::OpenSound() {
    // A page decodes its clips over the frames after the first, not all in the first one's callback.
    _mixer = std::make_unique<SoundMixer>(
        _options.assetsDir, _options.offscreen,
        _options.browser ? SoundMixer::Decoding::Later : SoundMixer::Decoding::AtStart);
    _mixer->SetClipsToCome(_options.assetsToCome);
    for (const auto& [owner, sound] : _soundsBeforeMixer) _mixer->Play(owner, sound.first, sound.second);
    _soundsBeforeMixer.clear();
}

void SdlPlatform::AssetsArrived() {
    _options.assetsToCome = false;
    if (_sprites) {
        _sprites->AddArrivedFiles();
        _sprites->SetFilesToCome(false);
    }
    // A mixer opened later finds every clip itself.
    if (_mixer) {
        _mixer->AddArrivedClips();
        _mixer->SetClipsToCome(false);
    }
}

void SdlPlatform::PlaySound(const void* owner, const std::string& clip, bool loop) {
    if (_mixer)
        _mixer->Play(owner, clip, loop);
    else
        _soundsBeforeMixer[owner] = {clip, loop};
}
void SdlPlatform::StopSound(const void* owner) {
    if (_mixer)
        _mixer->Stop(owner);
    else
        _soundsBeforeMixer.erase(owner);
}

float SdlPlatform::NextFrameSeconds() {
    if (_mixer) _mixer->DecodeNext();
    if (_window && !_options.browser) {
        // A frame that showed nothing did not wait for the display.
        const double wait = _timer.PaceWait(_vsync && _presented);
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return _timer.Tick();
}

bool SdlPlatform::ResizeCanvas(int width, int height) {
    if (_canvas && width == _canvasWidth && height == _canvasHeight) return true;
    TexturePtr canvas(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        width, height));
    if (!canvas) {
        Log::Warning(std::string("cannot make a canvas of the window's size: ") + SDL_GetError());
        return _canvas != nullptr;
    }
    _canvas = std::move(canvas);
    SDL_SetTextureBlendMode(_canvas.get(), SDL_BLENDMODE_NONE);  // opaque: copied, never blended
    _canvasWidth = width;
    _canvasHeight = height;
    _canvasScaleX = static_cast<float>(width) / kCanvasWidth;
    _canvasScaleY = static_cast<float>(height) / kCanvasHeight;
    SDL_SetRenderTarget(_renderer.get(), _canvas.get());
    SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(_renderer.get());
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    FitRasterBudget();
    return true;
}

void SdlPlatform::FitRasterBudget() {
    if (_sprites)
        _sprites->SetRasterBudget(std::size_t{kRasterBudgetInCanvases} * 4 * _canvasWidth * _canvasHeight);
}

// The bars beside the canvas show its picture blurred and dimmed, as if the background went on:
// the canvas shrunk to a few pixels and stretched back over the whole window. Stretching is slow
// on the software renderer, so the bars are made again only twice a second and on a resize, and
// each frame copies them unscaled.
void SdlPlatform::DrawBars() {
    SDL_Renderer* renderer = _renderer.get();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer, &windowWidth, &windowHeight);
    const auto& v = _letterbox.viewport();
    if (v.width <= 0 || (v.width >= windowWidth && v.height >= windowHeight)) return;
    constexpr int kBlurWidth = 18, kBlurHeight = 32;
    int barsWidth = 0, barsHeight = 0;
    if (_bars) SDL_QueryTexture(_bars.get(), nullptr, nullptr, &barsWidth, &barsHeight);
    const bool resized = !_bars || barsWidth != windowWidth || barsHeight != windowHeight;
    if (resized) {
        _bars.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      windowWidth, windowHeight));
        if (!_blur)
            _blur.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          kBlurWidth, kBlurHeight));
        if (!_bars || !_blur) return;
        SDL_SetTextureBlendMode(_blur.get(), SDL_BLENDMODE_NONE);
        // Spread with linear filtering: a soft blur, not blocks.
        SDL_SetTextureScaleMode(_blur.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(_bars.get(), SDL_BLENDMODE_NONE);
    }
    if (resized || _damagedSinceBars >= kBarsRefreshFrames) {
        _damagedSinceBars = 0;
        SDL_SetTextureColorMod(_canvas.get(), 255, 255, 255);
        SDL_SetRenderTarget(renderer, _blur.get());
        SDL_RenderCopy(renderer, _canvas.get(), nullptr, nullptr);
        // Covering the window, centred on the canvas, so the bars continue its edges.
        const float cover =
            std::max(static_cast<float>(windowWidth) / v.width, static_cast<float>(windowHeight) / v.height);
        const int w = static_cast<int>(std::ceil(v.width * cover)),
                  h = static_cast<int>(std::ceil(v.height * cover));
        const SDL_Rect spread{(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
        SDL_SetRenderTarget(renderer, _bars.get());
        SDL_SetTextureColorMod(_blur.get(), 150, 150, 150);
        SDL_RenderCopy(renderer, _blur.get(), nullptr, &spread);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    // Only the bars: the canvas covers the rest. A phone's insets can leave bars on every side.
    const SDL_Rect above{0, 0, windowWidth, v.y},
        below{0, v.y + v.height, windowWidth, windowHeight - v.y - v.height};
    const SDL_Rect left{0, v.y, v.x, v.height},
        right{v.x + v.width, v.y, windowWidth - v.x - v.width, v.height};
    for (const SDL_Rect& bar : {above, below, left, right})
        if (bar.w > 0 && bar.h > 0) SDL_RenderCopy(renderer, _bars.get(), &bar, &bar);
}

namespace {

// The GL renderer string of the current context (the accelerated renderer's), or empty.
std::string GlRendererName(const SDL_RendererInfo& info) {
    if (std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

std::string SdlPlatform::CreateWindowRenderer() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const char* glSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    RendererChoice choice = RendererChoice::Make(
        _options.renderer, hint ? hint : "", glSoftware && *glSoftware && std::string_view(glSoftware) != "0",
        _options.gpuDeviceDir);
    if (_options.browser) choice = {RendererChoice::Plan::Accelerated, "the browser's WebGL"};
    if (choice.plan != RendererChoice::Plan::Software) {
        _renderer.reset(SDL_CreateRenderer(
            _window.get(), -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
        SDL_RendererInfo info;
        if (_renderer && choice.plan == RendererChoice::Plan::AcceleratedUnlessSoftwareGl &&
            SDL_GetRendererInfo(_renderer.get(), &info) == 0) {
            const std::string gl = GlRendererName(info);
            if (RendererChoice::IsSoftwareRasteriser(gl)) {
                _renderer.reset();
                choice.reason =
                    "SDL's accelerated renderer here is OpenGL on " + gl + ", a software rasteriser";
            } else {
                choice.reason += gl.empty() ? std::string() : "; OpenGL on " + gl;
            }
        }
        if (!_renderer && choice.plan != RendererChoice::Plan::AcceleratedUnlessSoftwareGl)
            choice.reason += std::string("; the accelerated renderer failed (") + SDL_GetError() + ")";
    }
    if (!_renderer)
        _renderer.reset(
            SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!_renderer) return std::string("cannot create a renderer: ") + SDL_GetError();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer.get(), &info) == 0) {
        // The software renderer takes the flag but never waits for the display.
        _softwareWindow = std::string(info.name) == "software";
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !_softwareWindow;
        Log::Info(std::string("renderer: ") + info.name + " (" + choice.reason + ")" +
                  (_vsync ? ", with vertical sync" : ", paced to 60 frames a second"));
    }
    return {};
}

void SdlPlatform::UpdateLetterbox() {
    if (!_window) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window.get(), &w, &h);
    SDL_GetRendererOutputSize(_renderer.get(), &pw, &ph);
    _letterbox.Resize(w, h, pw, ph);
}

void SdlPlatform::Pointer(float x, float y, bool primary, Input& input) {
    const auto canvas = _letterbox.ToCanvas(x, y);
    if (!canvas) return;  // on a bar beside the canvas
    if (!primary) {
        input.QueuePointerDown(1);
        return;
    }
    for (auto it = _overlays.rbegin(); it != _overlays.rend(); ++it)
        if ((*it)->Tap(*canvas)) return;
    input.QueueTap(*canvas);
}

void SdlPlatform::Drag(float x, float y, float dx, float dy, Input& input) {
    const auto to = _letterbox.ToCanvas(x, y);
    const auto from = _letterbox.ToCanvas(x - dx, y - dy);
    if (to && from && from->y != to->y) input.QueueScroll(*to, from->y - to->y);
}

// SDL starts with text input on; it is on only while a screen has a text field open, so that an
// input method pops up only then and Backspace is the back key everywhere else. Its candidate box
// opens under the field rather than at the window's corner.
void SdlPlatform::SyncTextEntry(Input& input) {
    const bool wanted = input.TextEntryWanted();
    if (wanted) {
        const PixelRect field = _letterbox.ToWindow(input.TextEntryField());
        if (field != _textEntryField) {
            _textEntryField = field;
            SDL_Rect rect{field.x, field.y, field.width, field.height};
            SDL_SetTextInputRect(&rect);
        }
    }
    if (_textEntry == wanted) return;
    _textEntry = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
        input.SetComposition("");
    }
}

void SdlPlatform::PollEvents(Input& input) {
    _opener.Reap();
    if (_opener.TakeFailures() > 0) SayOpenFailed();
    DeliverShares();
    UpdateLetterbox();
    SyncTextEntry(input);
    const bool typing = input.TextEntryWanted();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // In the browser the page is being left (or reloaded): keep what there is.
                if (_options.browser)
                    OnHidden.Raise();
                else
                    _quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                OnHidden.Raise();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    OnHidden.Raise();
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    OnFocusLost.Raise();
                else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    UpdateLetterbox();
                // The display may have lost what the window showed.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    _presentAll = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches arrive as finger events too; their mouse copies would tap twice.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    Pointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y), true,
                            input);
                break;
            case SDL_FINGERDOWN: {
                int w = kCanvasWidth, h = kCanvasHeight;
                if (_window) SDL_GetWindowSize(_window.get(), &w, &h);
                ++_fingers;
                Pointer(event.tfinger.x * w, event.tfinger.y * h, _fingers == 1, input);
                break;
            }
            case SDL_FINGERUP:
                _fingers = std::max(0, _fingers - 1);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                    Drag(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                         static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel), input);
                break;
            case SDL_FINGERMOTION:
                if (_fingers == 1) {
                    int w = kCanvasWidth, h = kCanvasHeight;
                    if (_window) SDL_GetWindowSize(_window.get(), &w, &h);
                    Drag(event.tfinger.x * w, event.tfinger.y * h, event.tfinger.dx * w, event.tfinger.dy * h,
                         input);
                }
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const float notches =
                    event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                if (const auto at = _letterbox.ToCanvas(static_cast<float>(x), static_cast<float>(y)))
                    input.QueueScroll(*at, -notches * kWheelStep);  // turned towards the user: further down
                break;
            }
            case SDL_TEXTINPUT:
                if (typing) {
                    input.SetComposition("");
                    input.QueueText(event.text.text);
                }
                break;
            case SDL_TEXTEDITING:
                if (typing) input.SetComposition(event.edit.text);
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                if (typing && key == SDLK_BACKSPACE) {
                    input.QueueErase();  // repeats while held, as in any text field
                } else if (!event.key.repeat &&
                           (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)) {
                    input.QueueBack();
                }
                break;
            }
            default:
                break;
        }
    }
}

void SdlPlatform::DrawToast() {
    const auto toast = _toasts.At(_painter->Now());
    if (!toast) return;
    constexpr float kFont = 30, kWrap = 560, kPadX = 28, kPadY = 16, kBottom = 150;
    const auto size = _painter->MeasureText(toast->text, kFont, false, kWrap);
    if (!size) return;
    const CanvasRect box{Engine::kCanvasWidth / 2 - size->x / 2 - kPadX,
                         Engine::kCanvasHeight - kBottom - size->y - 2 * kPadY, size->x + 2 * kPadX,
                         size->y + 2 * kPadY};
    _painter->FillRoundedRect(box, 26, {0.12f, 0.12f, 0.12f, 0.88f * toast->alpha});
    _painter->DrawText(toast->text, {Engine::kCanvasWidth / 2 - kWrap / 2, box.y + kPadY, kWrap, size->y},
                       kFont, {1, 1, 1, toast->alpha}, TextAlign::Center, false);
}

// While a scene change waits (the loading screen shows), the next screen's pictures are made on the
// sprite cache's threads, so its first frame does not stop to rasterise them.
void SdlPlatform::WarmNextScene(const Engine& engine) {
    const std::string* next = engine.PendingScene();
    if (!next) {
        _warmedScene.clear();
        return;
    }
    if (*next == _warmedScene) return;
    _warmedScene = *next;
    WarmScene(*next);
}

void SdlPlatform::WarmScene(const std::string& name, SpriteCache::Kept kept) {
    if (!_options.warmSprites) return;
    auto known = _sceneSprites.find(name);
    if (known == _sceneSprites.end()) {
        // Read once per scene; a file that cannot be read is the engine's to report.
        std::ifstream in(_options.assetsDir / "scenes" / (name + ".json"), std::ios::binary);
        const auto scene = nlohmann::json::parse(in, nullptr, false);
        known = _sceneSprites.emplace(name, SceneSprites::Drawn(scene, 1)).first;
    }
    WarmAtCanvasScale(known->second, kept);
}

void SdlPlatform::WarmTemplate(const std::string& name) {
    if (!_options.warmSprites) return;
    // A template is one root object; a file that cannot be read is the engine's to report.
    std::ifstream in(_options.assetsDir / "templates" / (name + ".json"), std::ios::binary);
    auto root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_object() && root.contains("object")) root = root["object"];
    WarmAtCanvasScale(SceneSprites::Drawn(nlohmann::json{{"objects", nlohmann::json::array({root})}}, 1));
}

void SdlPlatform::WarmAtCanvasScale(std::vector<SpriteCache::Want> wants, SpriteCache::Kept kept) {
    for (auto& want : wants) {
        want.width *= _canvasScaleX;
        want.height *= _canvasScaleY;
    }
    _sprites->Warm(wants, kept);
}

void SdlPlatform::KeepTime(const Engine& engine) {
    WarmNextScene(engine);
    _painter->SetNow(engine.time().time);
    // Pictures and texts age by the game's frames, drawn or not, so a scripted run keeps no more
    // of the screens it left than a window does.
    _sprites->EndFrame();
    _texts->EndFrame();
}

void SdlPlatform::Render(const Engine& engine) {
    WarmNextScene(engine);
    SDL_Renderer* renderer = _renderer.get();
    _painter->SetNow(engine.time().time);
    // In a window the canvas is drawn at the pixels it covers there: pictures and texts are made
    // at that size and the frame is shown without a scaled copy, which on the software renderer
    // costs more than the drawing itself in a large window.
    const auto& v = _letterbox.viewport();
    const SDL_Texture* before = _canvas.get();
    if (_window && v.width > 0 && v.height > 0 && _options.canvasAtWindowSize)
        ResizeCanvas(v.width, v.height);
    SDL_SetRenderTarget(renderer, _canvas.get());
    SDL_RenderSetScale(renderer, _canvasScaleX, _canvasScaleY);
    _painter->SetPixelScale(_canvasScaleX);
    // A scene set up at the end of the last frame has not had its first-frame steps (a top bar of
    // zeros, empty bars, unset pictures): the previous picture stays until they ran. A canvas
    // just made again for a new window size has no picture to keep.
    const bool newCanvas = _canvas.get() != before;
    bool show = !engine.SceneAwaitsFirstFrame() || newCanvas;
    if (!show) {
        _rehearsals = _window && _options.warmSprites ? kMaxRehearsals : 0;
    } else if (_rehearsals > 0 && !newCanvas) {
        // In a window a new screen shows once its pictures are made, so that no frame stalls on
        // them: until then, for at most kMaxRehearsals frames, its frames are rehearsed (which
        // asks the sprite cache's threads for what they would draw) and the previous picture stays.
        _painter->BeginRehearsal();
        _scene->Draw(engine, _camera->Running());
        _painter->EndRehearsal();
        show = _painter->Unready() == 0 || --_rehearsals == 0;
        _rehearsed += !show;
    }
    _drewLastFrame = show;
    std::vector<SDL_Rect> damage;
    if (show) {
        _rehearsals = 0;
        // Recorded first, then only what differs from the picture on the canvas is drawn again.
        _painter->BeginRecording(_drawing);
        _scene->Draw(engine, _camera->Running());
        for (CanvasOverlay* overlay : _overlays) overlay->Draw(*_painter);
        DrawToast();
        _painter->EndRecording();
        _drawing.DropHidden(_canvasScaleX, _canvasScaleY, _canvasWidth, _canvasHeight);
        damage =
            newCanvas || !_canvasDrawn
                ? std::vector<SDL_Rect>{SDL_Rect{0, 0, _canvasWidth, _canvasHeight}}
                : FrameDamage(_shown, _drawing, _canvasScaleX, _canvasScaleY, _canvasWidth, _canvasHeight);
        Repaint(damage);
        std::swap(_shown, _drawing);
        _canvasDrawn = true;
    }
    _sprites->EndFrame();
    _texts->EndFrame();
    SDL_SetRenderTarget(renderer, nullptr);
    if (!_window) {
        SDL_RenderFlush(renderer);
        return;
    }
    Present(damage);
}

void SdlPlatform::Repaint(const std::vector<SDL_Rect>& damage) {
    SDL_Renderer* renderer = _renderer.get();
    for (const SDL_Rect& area : damage) {
        // The clip is set in the canvas texture's own pixels.
        SDL_RenderSetScale(renderer, 1, 1);
        SDL_RenderSetClipRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &area);
        SDL_RenderSetScale(renderer, _canvasScaleX, _canvasScaleY);
        for (const DrawOp& op : _drawing)
            if (Overlap(PixelBounds(op.bounds, _canvasScaleX, _canvasScaleY, _canvasWidth, _canvasHeight),
                        area))
                _painter->Replay(op);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Shows what changed. The software renderer draws into the window's own pixels, which keep the
// last picture: only the changed rectangles are copied there and sent to the display. Other
// renderers show the whole canvas again, and only when it changed.
void SdlPlatform::Present(const std::vector<SDL_Rect>& damage) {
    SDL_Renderer* renderer = _renderer.get();
    _presented = !damage.empty() || _presentAll;
    if (!_presented) return;
    const auto& v = _letterbox.viewport();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer, &windowWidth, &windowHeight);
    const bool bars = v.width < windowWidth || v.height < windowHeight;
    if (!damage.empty() && bars) ++_damagedSinceBars;
    const bool partial = _softwareWindow && !_presentAll && _canvasWidth == v.width &&
                         _canvasHeight == v.height && !(bars && _damagedSinceBars >= kBarsRefreshFrames);
    SDL_SetTextureColorMod(_canvas.get(), 255, 255, 255);
    if (partial) {
        _presentRects.clear();
        for (const SDL_Rect& area : damage) {
            const SDL_Rect shown{area.x + v.x, area.y + v.y, area.w, area.h};
            SDL_RenderCopy(renderer, _canvas.get(), &area, &shown);
            _presentRects.push_back(shown);
        }
        SDL_RenderFlush(renderer);
        SDL_UpdateWindowSurfaceRects(_window.get(), _presentRects.data(),
                                     static_cast<int>(_presentRects.size()));
    } else {
        if (bars) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            DrawBars();
        }
        const SDL_Rect target{v.x, v.y, v.width, v.height};
        SDL_RenderCopy(renderer, _canvas.get(), nullptr, &target);
        SDL_RenderPresent(renderer);
    }
    _presentAll = false;
    if (!_shownFirst) {
        _shownFirst = true;
        // Said when it is up, before the sound (some milliseconds) opens behind it.
        Log::Info("first frame shown " +
                  std::to_string(std::lround((FrameTimer::SteadySeconds() - _startedAt) * 1000)) +
                  " ms after the window's start-up began");
        _sprites->StartReadingFolder();
        OpenSound();
    }
}

}  // namespace purrlens
