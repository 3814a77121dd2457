// What finding faces costs and how soon the scan frame answers, each against a named alternative:
//   detection per camera picture with the LBP cascade   against the Haar cascade (one core),
//     and on the browser camera test's picture          against the browser's own time (measure-web);
//   a scan-screen frame with the camera thread detecting against the same screen without a camera;
//   camera picture to the scan frame moving, LBP        against the same with the Haar cascade.
// The photograph is the one the tests use (scripts/fetch-test-photos); files go under TMPDIR.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../tests/platform/camera/camera_test_support.hpp"
#include "../../tests/support/temp_dir.hpp"
#include "app/game.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "platform/camera/face_detector.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/ads/main_thread_queue.hpp"

namespace purrlens {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
const fs::path kPhoto = test::AstronautPhoto();

// The photograph at `width` x `height` (cropped from the top to keep the face), moved `dx` right.
cv::Mat Photo(int width, int height, int dx = 0) {
    cv::Mat photo = cv::imread(kPhoto.string(), cv::IMREAD_COLOR);
    if (photo.empty()) return {};
    cv::resize(photo, photo, cv::Size(width, photo.rows * width / photo.cols), 0, 0, cv::INTER_AREA);
    photo = photo(cv::Rect(0, 0, width, std::min(height, photo.rows))).clone();
    cv::Mat out(height, width, CV_8UC3, cv::Scalar(128, 128, 128));
    const int w = width - std::abs(dx);
    photo(cv::Rect(dx < 0 ? -dx : 0, 0, w, photo.rows))
        .copyTo(out(cv::Rect(dx > 0 ? dx : 0, 0, w, photo.rows)));
    return out;
}

bool HavePhoto(benchmark::State& state) {
    if (fs::exists(kPhoto)) return true;
    state.SkipWithError(("no " + kPhoto.string() + ": run scripts/fetch-test-photos").c_str());
    return false;
}

// ---------------------------------------------------------------- detection per picture

// The browser camera test's picture (tests/web/camera_test.py): the portrait's 384 x 288 from
// x = 64 at the top enlarged to the camera's size, so the browser's detection time per picture has
// its native counterpart on the same picture.
cv::Mat ClipPicture(int width, int height) {
    cv::Mat photo = cv::imread(kPhoto.string(), cv::IMREAD_COLOR), out;
    if (photo.empty()) return {};
    cv::resize(photo(cv::Rect(64, 0, 384, 288)), out, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    return out;
}

void Detect(benchmark::State& state, const char* cascade, bool yuyv, cv::Mat (*picture)(int, int) = nullptr) {
    if (!HavePhoto(state)) return;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    cv::Mat grey;
    cv::cvtColor(picture ? picture(width, height) : Photo(width, height), grey, cv::COLOR_BGR2GRAY);
    // A camera's YUYV picture: the detector reads every second byte.
    std::vector<std::uint8_t> packed(grey.total() * 2, 128);
    for (std::size_t i = 0; i < grey.total(); ++i) packed[i * 2] = grey.data[i];
    FaceDetector detector(cascade);
    if (!detector.Loaded()) {
        state.SkipWithError("cascade missing");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        const auto face = yuyv ? detector.Detect(packed.data(), width, height, width * 2, 2)
                               : detector.Detect(grey.data, width, height, width);
        found += face.has_value();
        benchmark::DoNotOptimize(face);
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

void BM_Detect_Lbp(benchmark::State& state) {
    Detect(state, FaceDetector::kLbpCascade, false);
}
void BM_Detect_Haar(benchmark::State& state) {
    Detect(state, FaceDetector::kHaarCascade, false);
}
void BM_DetectYuyv_Lbp(benchmark::State& state) {
    Detect(state, FaceDetector::kLbpCascade, true);
}
void BM_DetectYuyv_Haar(benchmark::State& state) {
    Detect(state, FaceDetector::kHaarCascade, true);
}
void BM_DetectYuyv_Lbp_BrowserClip(benchmark::State& state) {
    Detect(state, FaceDetector::kLbpCascade, true, ClipPicture);
}

// ---------------------------------------------------------------- the game on the scan screen

std::int64_t StartTicks() {
    return *ToTicks(DateTime{2026, 3, 1, 10, 0, 0});
}

// The game as the script driver runs it, on the scan screen, with an optional camera file played
// on the wall clock as a webcam would be.
class ScanGame final {
public:
    ScanGame(const fs::path& data, const std::optional<CameraFeed::Options>& camera)
        : _platform(data), _clock(StartTicks()) {
        if (camera) _platform.UseCamera(*camera, false);
        GameOptions options;
        options.dataDir = data;
        options.seed = 7;
        options.scripted = true;
        _game = std::make_unique<Game>(_platform, _clock, options);
        UntilScene("main");
        Tap("Start");
        UntilScene("selected");
        Tap("Go_scan");
        UntilScene("game");
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~ScanGame() {
        _game.reset();
        OrvaneAds::Scripts::Common::MainThreadQueue::Clear();
    }
    Engine& engine() { return _game->engine(); }
    HeadlessPlatform& platform() { return _platform; }
    void Frame() {
        _game->Frame(kFrame);
        _clock.AdvanceSeconds(kFrame);
    }
    float ReticleX() { return engine().Find("CameraFrame")->rect.position.x; }

private:
    void UntilScene(const std::string& scene) {
        for (int i = 0; engine().CurrentScene() != scene; ++i) {
            if (i > 60 * 60 || engine().FatalError())
                throw std::runtime_error("never reached " + scene + ": " +
                                         engine().FatalError().value_or("time out"));
            Frame();
        }
    }
    void Tap(const std::string& name) {
        engine().input().QueueTapOn(name);
        Frame();
    }

    HeadlessPlatform _platform;
    ManualWallClock _clock;
    std::unique_ptr<Game> _game;
};

// A 640 x 480 camera at 30 pictures a second whose face moves a little in every picture, so every
// picture is analysed.
CameraFeed::Options MovingCamera(const test::TempDir& dir, const char* cascade, int fps, int dx) {
    std::vector<cv::Mat> pictures;
    for (int i = 0; i < 6; ++i) pictures.push_back(Photo(640, 480, i % 2 ? dx : 0));
    test::WriteY4m(dir / "camera.y4m", pictures, fps);
    CameraFeed::Options options;
    options.file = dir / "camera.y4m";
    options.cascade = cascade;
    return options;
}

void ScanFrame(benchmark::State& state, bool camera) {
    if (!HavePhoto(state)) return;
    Log::SetStderrLevel(LogLevel::Error);
    test::TempDir dir;
    std::optional<CameraFeed::Options> options;
    if (camera) options = MovingCamera(dir, FaceDetector::kLbpCascade, 30, 8);
    ScanGame game(dir / "data", options);
    // The camera thread loads its cascade first: time frames only once it is finding faces.
    for (int i = 0; camera && i < 1000 && !game.platform().CameraFace(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (auto _ : state) game.Frame();
    if (game.engine().CurrentScene() != "game") state.SkipWithError("left the scan screen");
    if (camera && !game.platform().CameraFace()) state.SkipWithError("the camera thread found no face");
}

void BM_ScanFrame_DetectingCamera(benchmark::State& state) {
    ScanFrame(state, true);
}
void BM_ScanFrame_NoCamera(benchmark::State& state) {
    ScanFrame(state, false);
}

// ---------------------------------------------------------------- latency

// A frame loop at 60 frames a second in real time over a camera whose face jumps 120 pixels
// sideways five times a second. Each iteration is one jump: the time from the camera taking the
// picture to the end of the first frame in which the scan frame moves towards the new place.
void PictureToReticle(benchmark::State& state, const char* cascade) {
    if (!HavePhoto(state)) return;
    Log::SetStderrLevel(LogLevel::Error);
    test::TempDir dir;
    ScanGame game(dir / "data", MovingCamera(dir, cascade, 5, 120));
    const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    auto next = Clock::now();
    auto face = game.platform().CameraFace();
    double worst = 0;
    for (auto _ : state) {
        for (int frames = 0;; ++frames) {
            if (frames > 600) {
                state.SkipWithError("the face never moved");
                return;
            }
            std::this_thread::sleep_until(next += tick);
            const float before = game.ReticleX();
            game.Frame();
            const auto now = game.platform().CameraFace();
            const bool jumped = now && face && std::abs(now->x - face->x) > 60;
            const bool first = now && !face;
            const float moved = game.ReticleX() - before;
            if (!first && !jumped) continue;
            const float towards = first ? moved : moved * (now->x - face->x);
            face = now;
            if (first || !(towards > 0)) continue;  // a frame that does not move counts on
            state.SetIterationTime(now->secondsAgo);
            worst = std::max(worst, now->secondsAgo);
            break;
        }
    }
    state.counters["worst_ms"] = worst * 1000;
}

void BM_PictureToReticle_Lbp(benchmark::State& state) {
    PictureToReticle(state, FaceDetector::kLbpCascade);
}
void BM_PictureToReticle_Haar(benchmark::State& state) {
    PictureToReticle(state, FaceDetector::kHaarCascade);
}

}  // namespace
}  // namespace purrlens

BENCHMARK(purrlens::BM_Detect_Lbp)->Args({320, 240})->Unit(benchmark::kMillisecond);
BENCHMARK(purrlens::BM_Detect_Haar)->Args({320, 240})->Unit(benchmark::kMillisecond);
BENCHMARK(purrlens::BM_DetectYuyv_Lbp)->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(purrlens::BM_DetectYuyv_Haar)->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(purrlens::BM_DetectYuyv_Lbp_BrowserClip)->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(purrlens::BM_ScanFrame_DetectingCamera)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(purrlens::BM_ScanFrame_NoCamera)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(purrlens::BM_PictureToReticle_Lbp)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(purrlens::BM_PictureToReticle_Haar)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
