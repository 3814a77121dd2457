#include "platform/sdl/sdl_platform.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"
#include "platform/sdl/app_info.hpp"
#include "platform/sdl/sound_mixer.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

// An object drawn as a plain coloured rectangle.
GameObject& AddBox(Engine& engine, const std::string& name, Vec2 position, Vec2 size, Color color) {
    GameObject& o = engine.CreateObject(name);
    o.rect.position = position;
    o.rect.size = size;
    o.image.emplace();
    o.image->color = color;
    return o;
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("assets/sprites/cats/5.svg", test::SquareSvg("#ff0000"));
        Open(Options());
    }
    SdlOptions Options() {
        SdlOptions options;
        options.offscreen = true;
        options.assetsDir = dir / "assets";
        options.dataDir = dir / "data";
        options.picturesDir = dir / "Pictures";
        options.cameraDeviceDir = dir / "no-devices";
        options.locale = "ru-RU";
        options.opener = "true";
        return options;
    }
    void Open(const SdlOptions& options) {
        engine.reset();
        sdl.reset();
        std::string error;
        sdl = SdlPlatform::Create(options, error);
        ASSERT_TRUE(sdl) << error;
        engine = std::make_unique<Engine>(*sdl, store, clock, dir / "assets");
    }
    void TearDown() override {
        engine.reset();
        sdl.reset();
    }
    SDL_Color PixelOf(const std::filesystem::path& png, int x, int y) {
        SurfacePtr s(IMG_Load(png.c_str()));
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    GameObject& Box(const std::string& name, Vec2 position, Vec2 size, Color color) {
        return AddBox(*engine, name, position, size, color);
    }
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    void Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }

    test::TempDir dir;
    test::NullStore store;
    ManualWallClock clock;
    std::unique_ptr<SdlPlatform> sdl;
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlPlatformTest, RendersATinyTreeOffscreenAndCapturesItToPng) {
    Box("background", {0, 0}, {720, 1280}, {0, 0, 1, 1});
    Box("cat", {0, 0}, {200, 200}, {1, 1, 1, 1}).image->sprite = "cats/5";
    engine->RunFrame(1.0f / 60);
    sdl->Render(*engine);

    const auto whole = dir / "data/frame.png";
    ASSERT_TRUE(sdl->CaptureToPng(whole, {0, 0, 720, 1280}));
    SurfacePtr picture(IMG_Load(whole.c_str()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);
    EXPECT_EQ(picture->format->BytesPerPixel, 3);                  // RGB without alpha
    EXPECT_TRUE(test::Near(PixelOf(whole, 360, 640), 255, 0, 0));  // the cat
    EXPECT_TRUE(test::Near(PixelOf(whole, 20, 20), 0, 0, 255));    // the background

    // A band: origin top left, so the band's own (0, 0) is the canvas's (160, 440); the cat
    // covers canvas 260..460 x 540..740.
    const auto band = dir / "data/my_cat.png";
    // The cat's corner lies at (100, 100) in the band. Pixel 95 is canvas (255, 535), just outside
    // the cat, and pixel 105 is canvas (265, 545), just inside it.
    ASSERT_TRUE(sdl->CaptureToPng(band, {160, 440, 200, 200}));
    EXPECT_TRUE(test::Near(PixelOf(band, 0, 0), 0, 0, 255));
    EXPECT_TRUE(test::Near(PixelOf(band, 95, 95), 0, 0, 255));
    EXPECT_TRUE(test::Near(PixelOf(band, 105, 105), 255, 0, 0));
    EXPECT_TRUE(test::Near(PixelOf(band, 199, 199), 255, 0, 0));
    // Capturing again replaces the file.
    ASSERT_TRUE(sdl->CaptureToPng(band, {0, 0, 10, 10}));
    SurfacePtr replaced(IMG_Load(band.c_str()));
    EXPECT_EQ(replaced->w, 10);
    // No partly written file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(band.string() + ".part"));
}

// A page's later screens' pictures come after its first frame: drawn as nothing before (and not
// reported missing), drawn once they have come, though nothing else on the screen changed.
TEST_F(SdlPlatformTest, PicturesWhoseFilesArriveLaterAreDrawnOnceTheyHave) {
    SdlOptions options = Options();
    options.assetsToCome = true;
    Open(options);
    Log::ClearRecent();
    Box("background", {0, 0}, {720, 1280}, {0, 0, 1, 1});
    Box("cat", {0, 0}, {200, 200}, {1, 1, 1, 1}).image->sprite = "rullet/3";
    const auto frame = dir / "data/frame.png";
    for (int i = 0; i < 3; ++i) {
        engine->RunFrame(1.0f / 60);
        sdl->Render(*engine);
    }
    ASSERT_TRUE(sdl->CaptureToPng(frame, {0, 0, 720, 1280}));
    EXPECT_TRUE(test::Near(PixelOf(frame, 360, 640), 0, 0, 255)) << "no picture yet";

    dir.Write("assets/sprites/rullet/3.svg", test::SquareSvg("#ff0000"));
    sdl->AssetsArrived();
    engine->RunFrame(1.0f / 60);
    sdl->Render(*engine);
    ASSERT_TRUE(sdl->CaptureToPng(frame, {0, 0, 720, 1280}));
    EXPECT_TRUE(test::Near(PixelOf(frame, 360, 640), 255, 0, 0));
    for (const auto& line : Log::Recent()) EXPECT_EQ(line.find("rullet/3"), std::string::npos) << line;
}

// Without a camera our own stand-in plays; the game knows where it draws the face, so the scan
// frame finds it there (the plain stand-in of a tree without sprites: a skin-coloured oval).
TEST_F(SdlPlatformTest, TheStandInsFaceIsFoundWhereItIsDrawn) {
    GameObject& view = engine->CreateObject("CameraView");
    view.rect.position = {0, 95};
    view.rect.size = {560, 730};
    view.cameraView = true;
    const PixelRect area = engine->PixelRectOf(view);
    sdl->SetCameraView(area);
    EXPECT_FALSE(sdl->CameraFace()) << "no preview, no picture";
    sdl->StartCameraPreview();
    // The player sways and nods; at these moments the stand-in's bright sweep is clear of the face.
    int frames = 0;
    for (const int until : {30, 72, 174}) {
        const float seconds = until / 60.0f;
        for (; frames < until; ++frames) engine->RunFrame(1.0f / 60);
        sdl->Render(*engine);
        const auto face = sdl->CameraFace();
        ASSERT_TRUE(face && face->current) << seconds;
        EXPECT_GE(face->x, area.x);
        EXPECT_LE(face->x + face->width, area.x + area.width);
        EXPECT_GE(face->y, area.y);
        EXPECT_LE(face->y + face->height, area.y + area.height);
        EXPECT_GT(face->width, area.width / 3.0f);
        const auto frame = dir / "data/stand-in.png";
        ASSERT_TRUE(sdl->CaptureToPng(frame, {0, 0, 720, 1280}));
        const SDL_Color centre = PixelOf(frame, static_cast<int>(face->x + face->width / 2),
                                         static_cast<int>(face->y + face->height / 2));
        // Skin, under the stand-in's faint scan lines.
        EXPECT_TRUE(test::Near(centre, 250, 204, 172, 12)) << seconds << ": the face's centre shows skin";
        const SDL_Color above = PixelOf(frame, static_cast<int>(face->x + face->width / 2),
                                        static_cast<int>(face->y - face->height * 0.1f));
        EXPECT_FALSE(test::Near(above, 250, 204, 172, 12)) << seconds << ": nothing of the face above it";
    }
    sdl->StopCameraPreview();
}

// A scene set up at the end of a frame has not had its first-frame steps: drawing it would show
// the file's defaults, so the previous picture stays until the next frame has run.
TEST_F(SdlPlatformTest, ANewSceneIsFirstDrawnAfterItsFirstFrameSteps) {
    dir.Write(
        "assets/scenes/blue.json",
        R"({"objects": [{"name": "fon", "rect": {"w": 720, "h": 1280}, "image": {"color": "#0000ff"}}]})");
    Box("old", {0, 0}, {720, 1280}, {1, 0, 0, 1});
    engine->RunFrame(1.0f / 60);
    sdl->Render(*engine);
    engine->LoadScene("blue");
    const auto file = dir / "data/frame.png";
    const struct { int r, g, b; } expected[] = {{255, 0, 0}, {0, 0, 255}};
    for (const auto& colour : expected) {
        engine->RunFrame(1.0f / 60);
        sdl->Render(*engine);
        ASSERT_TRUE(sdl->CaptureToPng(file, {0, 0, 720, 1280}));
        EXPECT_TRUE(test::Near(PixelOf(file, 360, 640), colour.r, colour.g, colour.b)) << colour.r;
    }
}

TEST_F(SdlPlatformTest, CapturesAreCutToTheFrameAndEmptyOnesRefused) {
    sdl->Render(*engine);
    const auto file = dir / "data/cut.png";
    // Only the part inside the 720 x 1280 canvas is left: 720 - 700 = 20 wide and 1280 - 1200 = 80
    // high.
    ASSERT_TRUE(sdl->CaptureToPng(file, {700, 1200, 100, 200}));
    SurfacePtr picture(IMG_Load(file.c_str()));
    EXPECT_EQ(picture->w, 20);
    EXPECT_EQ(picture->h, 80);
    EXPECT_FALSE(sdl->CaptureToPng(dir / "data/none.png", {0, 0, 0, 100}));
    // The rectangle has a size of its own but starts to the right of the canvas, so nothing is
    // left after the cut.
    EXPECT_FALSE(sdl->CaptureToPng(dir / "data/none.png", {800, 0, 10, 10}));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/none.png"));
    // A plain file stands in the folder's place, so neither the folder nor the picture in it can
    // be created, and the capture has to report that.
    dir.Write("data/blocker", "a file where a folder would be");
    EXPECT_FALSE(sdl->CaptureToPng(dir / "data/blocker/inside.png", {0, 0, 10, 10}));
}

TEST_F(SdlPlatformTest, CapturedPicturesAreTheUsersAloneWhetherNewOrReplacingAnOpenOne) {
    sdl->Render(*engine);
    const mode_t previous = ::umask(022);  // an ordinary one, which would give 0644
    const auto file = dir / "data/my_cat.png";
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over a picture others could read" : "a new picture");
        if (existing) std::filesystem::permissions(file, std::filesystem::perms(0644));
        ASSERT_TRUE(sdl->CaptureToPng(file, {0, 0, 100, 100}));
        EXPECT_EQ(std::filesystem::status(file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    ::umask(previous);
}

TEST_F(SdlPlatformTest, ClicksBecomeTapsOnTheObjectUnderThem) {
    GameObject& button = Box("btn_scan", {0, -500}, {300, 100}, {1, 1, 1, 1});  // canvas y 1090..1190
    Click(360, 1140);
    Click(10, 10);
    // The right button makes no tap: three presses go in and two taps come out.
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    sdl->PollEvents(engine->input());
    // Polling only collects the events. The taps and pointer states read below belong to the frame
    // that starts here.
    engine->input().BeginFrame();
    ASSERT_EQ(engine->input().Taps().size(), 2u);
    EXPECT_EQ(engine->HitTest(engine->input().Taps()[0]), &button);
    EXPECT_EQ(engine->HitTest(engine->input().Taps()[1]), nullptr);
    EXPECT_TRUE(engine->input().PrimaryPointerDown());
}

TEST_F(SdlPlatformTest, TouchesTapOnceAndExtraFingersOnlyCount) {
    // SDL gives finger positions as shares of the window from 0 to 1, so (0.5, 0.5) is canvas
    // (360, 640). The finger id stays zero in each event, so the fingers differ only by their
    // order and number.
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    };
    finger(SDL_FINGERDOWN, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 0.1f, 0.1f);  // a second finger while the first is down
    SDL_Event mouseCopy{};
    mouseCopy.type = SDL_MOUSEBUTTONDOWN;
    mouseCopy.button.button = SDL_BUTTON_LEFT;
    // SDL also reports touches as mouse events and marks them with this id. Without a check for
    // it, one touch would tap twice.
    mouseCopy.button.which = SDL_TOUCH_MOUSEID;
    Push(mouseCopy);
    sdl->PollEvents(engine->input());
    engine->input().BeginFrame();
    ASSERT_EQ(engine->input().Taps().size(), 1u);
    EXPECT_NEAR(engine->input().Taps()[0].x, 360, 1);
    EXPECT_NEAR(engine->input().Taps()[0].y, 640, 1);
    // The second finger counts as a pointer although it made no tap; the copied mouse event counts
    // as neither.
    EXPECT_EQ(engine->input().PointerDowns(), 2);
    // Both fingers must be up before a touch is a first finger again.
    finger(SDL_FINGERUP, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 0.2f, 0.2f);  // all lifted: a new first finger taps again
    sdl->PollEvents(engine->input());
    engine->input().BeginFrame();
    EXPECT_EQ(engine->input().Taps().size(), 1u);
}

// Policy texts are sized by what the fonts draw, not by an estimate that leaves blank space.
TEST_F(SdlPlatformTest, MeasuresTextHeightsInTheFontsItDrawsWith) {
    TextLabel label;
    label.fontSize = 30;
    label.text = "Purrlens";
    const auto line = sdl->TextHeight(label, 600);
    ASSERT_TRUE(line);
    // A line is a little higher than the font size of 30, because it includes the space that the
    // font keeps above and below its letters.
    EXPECT_GT(*line, 30);
    EXPECT_LT(*line, 45);
    label.text = "one\ntwo\nthree";
    // Line breaks in the text count even when each line is far narrower than the width. The
    // tolerance of 3 allows for rounding.
    EXPECT_NEAR(*sdl->TextHeight(label, 600), 3 * *line, 3);
    label.text.clear();
    for (int i = 0; i < 40; ++i) label.text += "kitten ";
    const float wide = *sdl->TextHeight(label, 600), narrow = *sdl->TextHeight(label, 300);
    EXPECT_GE(wide, 3 * *line);  // 40 words of 7 letters need more than two lines of 600
    // Half the width needs about twice the lines. The factor stays below 2 because words wrap
    // whole, so the line counts need not double exactly.
    EXPECT_GT(narrow, 1.7f * wide);
}

TEST_F(SdlPlatformTest, EscapeAndBackspaceAreTheBackKey) {
    // Each key gets its own poll and frame, so one working key cannot hide another that does
    // nothing.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        Key(key);
        sdl->PollEvents(engine->input());
        engine->input().BeginFrame();
        EXPECT_TRUE(engine->input().BackDown()) << key;
    }
    Key(SDLK_SPACE);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_ESCAPE;
    repeat.key.repeat = 1;  // a held key is one press
    Push(repeat);
    sdl->PollEvents(engine->input());
    engine->input().BeginFrame();
    // This also shows that the press from the loop's last round lasted for one frame only.
    EXPECT_FALSE(engine->input().BackDown());
}

TEST_F(SdlPlatformTest, HidingTheWindowRaisesOnHiddenAndQuitEndsTheLoop) {
    int hidden = 0;
    sdl->OnHidden.Add([&] { ++hidden; });
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    sdl->PollEvents(engine->input());
    // Minimising and hiding count once each, while losing the focus does not count: the window may
    // still be visible then.
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(sdl->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    sdl->PollEvents(engine->input());
    // Quitting only sets a flag. The platform stays usable, and whoever runs the loop has to ask
    // for it.
    EXPECT_TRUE(sdl->QuitRequested());
}

// Paints a green strip over the top 100 rows and takes the taps that land there. Returning true
// from Tap keeps the tap from the engine's input; returning false lets it through.
class TapTaker final : public CanvasOverlay {
public:
    void Draw(CanvasPainter& painter) override { painter.FillRect({0, 0, 720, 100}, {0, 1, 0, 1}); }
    bool Tap(Vec2 p) override {
        // The comparison adds 1 for a tap inside the strip and 0 for one below it.
        taps += p.y < 100;
        return p.y < 100;
    }
    int taps = 0;
};

TEST_F(SdlPlatformTest, OverlaysDrawOnTopAndTakeTheirTaps) {
    Box("background", {0, 0}, {720, 1280}, {0, 0, 1, 1});
    TapTaker overlay;
    sdl->AddOverlay(overlay);
    Click(360, 50);
    Click(360, 640);
    sdl->PollEvents(engine->input());
    engine->input().BeginFrame();
    EXPECT_EQ(overlay.taps, 1);
    // Of the two clicks only the one at y 640 reaches the engine.
    EXPECT_EQ(engine->input().Taps().size(), 1u);
    sdl->Render(*engine);
    const auto file = dir / "data/o.png";
    ASSERT_TRUE(sdl->CaptureToPng(file, {0, 0, 720, 1280}));
    EXPECT_TRUE(test::Near(PixelOf(file, 360, 50), 0, 255, 0));
    EXPECT_TRUE(test::Near(PixelOf(file, 360, 640), 0, 0, 255));
    // The overlay is a local that ends before TearDown destroys the platform, so it is taken out
    // while it still exists.
    sdl->RemoveOverlay(overlay);
    sdl->Render(*engine);
    ASSERT_TRUE(sdl->CaptureToPng(file, {0, 0, 720, 1280}));
    EXPECT_TRUE(test::Near(PixelOf(file, 360, 50), 0, 0, 255));
}

TEST_F(SdlPlatformTest, ToastsAreDrawnAtTheBottomForAboutTwoSeconds) {
    Box("background", {0, 0}, {720, 1280}, {1, 1, 1, 1});
    sdl->ShowToast("Сохранено");
    EXPECT_EQ(sdl->LastToast(), "Сохранено");
    // Half a second of engine time puts the toast in the middle of its life, away from its start
    // and its end.
    engine->RunSeconds(0.5);
    sdl->Render(*engine);
    const auto file = dir / "data/t.png";
    ASSERT_TRUE(sdl->CaptureToPng(file, {0, 0, 720, 1280}));
    int dark = 0;
    // Reads 90 points down the middle column. Against the white background only the toast can be
    // dark, and more than ten dark points rule out a stray edge.
    for (int y = 1000; y < 1180; y += 2) dark += PixelOf(file, 360, y).r < 100;
    EXPECT_GT(dark, 10);
    EXPECT_TRUE(test::Near(PixelOf(file, 360, 200), 255, 255, 255));  // nothing near the top
    // The toast is now 2.5 seconds old.
    engine->RunSeconds(2.0);
    sdl->Render(*engine);
    ASSERT_TRUE(sdl->CaptureToPng(file, {0, 0, 720, 1280}));
    dark = 0;
    for (int y = 1000; y < 1180; y += 2) dark += PixelOf(file, 360, y).r < 100;
    EXPECT_EQ(dark, 0);
}

TEST_F(SdlPlatformTest, ToastsCountGameTimeEvenWhenFramesAreNotDrawn) {
    // The engine's clock is moved well away from zero first, so a toast that counted from zero
    // would already be over when it is shown.
    engine->RunSeconds(10);
    // KeepTime hands the platform the engine's time without drawing. Here it comes before
    // ShowToast, so that the toast starts at second 10 and not at 0.
    sdl->KeepTime(*engine);
    sdl->ShowToast("Loading");
    engine->RunSeconds(1);
    sdl->KeepTime(*engine);
    ASSERT_TRUE(sdl->VisibleToast());
    EXPECT_EQ(sdl->VisibleToast()->text, "Loading");
    // At 11 seconds the toast was one second old and visible; at 12.5 it is past its two seconds.
    engine->RunSeconds(1.5);
    sdl->KeepTime(*engine);
    EXPECT_FALSE(sdl->VisibleToast());
}

TEST_F(SdlPlatformTest, PicturesNoLongerDrawnAreDroppedAlsoWhenFramesAreNotDrawn) {
    GameObject& cat = Box("cat", {0, 0}, {200, 200}, {1, 1, 1, 1});
    cat.image->sprite = "cats/5";
    sdl->Render(*engine);
    // Without this check the zero at the end would also hold if the cat had never been drawn.
    ASSERT_EQ(sdl->sprites().TextureCount(), 1u);
    cat.SetActive(false);  // the screen changed: the cat is drawn no more
    // A scripted run draws only for its pictures; its undrawn frames still age the cache.
    for (std::uint64_t i = 0; i < SpriteCache::kEvictAfterFrames + 60; ++i) sdl->KeepTime(*engine);
    EXPECT_EQ(sdl->sprites().TextureCount(), 0u);
}

TEST_F(SdlPlatformTest, SharingCopiesThePictureSetsTheClipboardAndSaysWhere) {
    dir.Write("data/my_cat.png", "png bytes");
    sdl->ShareFile(dir / "data/my_cat.png", "Я кот!", "");
    // Sharing goes on in the background, so the copy and the toast can be checked only after this
    // call.
    sdl->FinishBackgroundWork();
    EXPECT_TRUE(std::filesystem::exists(dir / "Pictures/my_cat.png"));
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "Я кот!");
    // SDL hands out a copy of the clipboard text, which the caller must release with SDL_free.
    SDL_free(clip);
    ASSERT_TRUE(sdl->LastToast());
    EXPECT_NE(sdl->LastToast()->find("Картинка сохранена в"), std::string::npos);
    EXPECT_NE(sdl->LastToast()->find("Pictures/my_cat.png"), std::string::npos);
    EXPECT_NE(sdl->LastToast()->find("буфер обмена"), std::string::npos);
    ASSERT_TRUE(sdl->LastShared());
    EXPECT_EQ(sdl->LastShared()->text, "Я кот!");

    // The source does not exist, so the copy fails. The user gets a short message, and the log
    // gets the failure as well.
    sdl->ShareFile(dir / "data/missing.png", "", "");
    sdl->FinishBackgroundWork();
    EXPECT_EQ(sdl->LastToast(), "Не удалось сохранить картинку");
    EXPECT_TRUE(Log::LastContaining("sharing failed"));
}

TEST_F(SdlPlatformTest, SavingKeepsEachPictureInThePicturesFolderAndSaysWhere) {
    SDL_SetClipboardText("left alone");
    dir.Write("data/my_face.png", "png bytes");
    for (int save = 0; save < 2; ++save) {
        sdl->SavePicture(dir / "data/my_face.png", "Я котик 2026-03-01 10.00.05.png");
        sdl->FinishBackgroundWork();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "Pictures/Я котик 2026-03-01 10.00.05.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Pictures/Я котик 2026-03-01 10.00.05 (2).png"));
    ASSERT_TRUE(sdl->LastToast());
    EXPECT_NE(sdl->LastToast()->find("Картинка сохранена в"), std::string::npos);
    EXPECT_NE(sdl->LastToast()->find("Pictures/Я котик 2026-03-01 10.00.05 (2).png"), std::string::npos);
    EXPECT_EQ(sdl->LastToast()->find("буфер обмена"), std::string::npos) << "a save copies no text";
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "left alone");
    SDL_free(clip);
    EXPECT_FALSE(sdl->LastShared()) << "a save is not a share";
}

TEST_F(SdlPlatformTest, DeviceFactsPermissionsAndUrls) {
    EXPECT_EQ(sdl->DeviceLanguage(), "Russian");
    EXPECT_EQ(sdl->DeviceLocale(), "ru-RU");
    EXPECT_EQ(sdl->AppVersion(), "1.0");
    EXPECT_EQ(sdl->AppIdentifier(), AppInfo::kIdentifier);
    EXPECT_EQ(sdl->ScreenWidth(), 720);
    EXPECT_EQ(sdl->ScreenHeight(), 1280);
    EXPECT_EQ(sdl->PersistentDataPath(), dir / "data");
    EXPECT_TRUE(sdl->Offscreen());

    EXPECT_FALSE(sdl->HasPermission("android.permission.CAMERA"));
    sdl->RequestPermission("android.permission.CAMERA");
    // A request is granted at once here, with no dialog to answer. It covers only the named
    // permission, so the storage one below is still refused.
    EXPECT_TRUE(sdl->HasPermission("android.permission.CAMERA"));
    EXPECT_FALSE(sdl->HasPermission("android.permission.WRITE_EXTERNAL_STORAGE"));

    // A file address is refused before it gets to the opener, so nothing is recorded as opened.
    EXPECT_FALSE(sdl->OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(sdl->LastOpened());
    EXPECT_TRUE(sdl->OpenUrl("https://example.com/store/apps/details?id=com.purrlens.prank"));
    EXPECT_EQ(sdl->LastOpened(), "https://example.com/store/apps/details?id=com.purrlens.prank");

    sdl->StartCameraPreview();
    EXPECT_TRUE(sdl->CameraPreviewRunning());
    sdl->StopCameraPreview();
    EXPECT_FALSE(sdl->CameraPreviewRunning());

    EXPECT_TRUE(sdl->mixer().IsOpen());  // offscreen runs play into the dummy driver
    // Only the address matters: it names the sound's owner, and StopSound must get the same one as
    // PlaySound.
    const int owner = 0;
    sdl->PlaySound(&owner, "sounds/click.wav", false);  // no such file here: said, not fatal
    sdl->StopSound(&owner);
}

TEST(SdlPlatformLinks, ALinkThatCannotBeOpenedSaysSoInAToast) {
    struct Case {
        const char* opener;
        const char* url;
    };
    const Case cases[] = {
        {"false", "https://example.com"},                    // the opener ran and failed
        {"purrlens-no-such-opener", "https://example.com"},  // no opener installed
        {"true", "file:///etc/passwd"},                      // refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + c.url);
        test::TempDir dir;
        SdlOptions options;
        options.offscreen = true;
        options.assetsDir = dir / "assets";
        options.dataDir = dir / "data";
        options.cameraDeviceDir = dir / "no-devices";
        options.opener = c.opener;
        options.openFailedText = [] { return std::string("Could not open the link"); };
        std::string error;
        auto sdl = SdlPlatform::Create(options, error);
        ASSERT_TRUE(sdl) << error;
        Input input;
        sdl->OpenUrl(c.url);
        // The opener runs on its own: its end is collected while events are polled.
        for (int i = 0; i < 500 && !sdl->LastToast(); ++i) {
            sdl->PollEvents(input);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(sdl->LastToast().value_or("<none>"), "Could not open the link");
    }
}

TEST_F(SdlPlatformTest, FramesAreTimedAndClamped) {
    // The first call has no earlier frame to measure from, so it returns the nominal step of 1/60.
    const float first = sdl->NextFrameSeconds();
    EXPECT_FLOAT_EQ(first, 1.0f / 60);
    const float next = sdl->NextFrameSeconds();
    EXPECT_GE(next, 0.0f);
    // The limit keeps a long pause from reaching the engine as one huge step.
    EXPECT_LE(next, static_cast<float>(FrameTimer::kMaxStep));
}

TEST(SdlPlatformStart, WithoutADisplayTheReasonIsOneLineAndNoPlatform) {
    test::TempDir dir;
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SdlOptions options;
    options.dataDir = dir / "data";
    std::string error;
    auto sdl = SdlPlatform::Create(options, error);
    EXPECT_FALSE(sdl);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("graphical session"), std::string::npos) << error;
    EXPECT_EQ(error.find("--offscreen"), std::string::npos) << "that needs a script: no advice for a player";
    EXPECT_EQ(error.find('\n'), std::string::npos);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

TEST(SdlPlatformStart, ACommandLineLanguageThatIsNoCodeFallsBackToTheDesktops) {
    test::TempDir dir;
    setenv("LANG", "de_DE.UTF-8", 1);
    SdlOptions options;
    options.offscreen = true;
    options.dataDir = dir / "data";
    options.assetsDir = dir.path();
    // "12" contains no language, so the option counts as not given and LANG decides: de_DE.UTF-8
    // becomes German and "de-DE".
    options.locale = "12";
    std::string error;
    auto sdl = SdlPlatform::Create(options, error);
    ASSERT_TRUE(sdl) << error;
    EXPECT_EQ(sdl->DeviceLanguage(), "German");
    EXPECT_EQ(sdl->DeviceLocale(), "de-DE");
}

}  // namespace
}  // namespace purrlens

namespace purrlens {
namespace {

// The dummy video driver makes windows without a display (and, unlike the offscreen one, without
// the GL drivers whose allocations the leak checker reports), so the windowed path runs here too.
// A pixel of what the window shows: the window surface of the dummy video driver.
SDL_Color ShownAt(int x, int y) {
    // Finds the open window by trying ids, because the platform is not asked for its window. SDL
    // numbers windows upwards from 1 and does not reuse the ids of closed ones, so the search goes
    // on past the first. It expects a single open window.
    SDL_Surface* shown = nullptr;
    for (Uint32 id = 1; id < 64 && !shown; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) shown = SDL_GetWindowSurface(window);
    if (!shown) {
        // This failure does not stop the test; the caller goes on with a zero colour.
        ADD_FAILURE() << "no window shows anything";
        return {};
    }
    // The window owns its surface, so only the converted copy is released here.
    SurfacePtr screen(SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* p = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Windows of the dummy video driver on a folder of the test's own assets.
class SdlPlatformWindow : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override {
        engine.reset();
        sdl.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    SdlOptions Options() const {
        SdlOptions options;
        options.assetsDir = dir.path();
        options.dataDir = dir / "data";
        options.requireDisplay = false;
        return options;
    }
    // The window and the engine on it, or why SDL could not make the window.
    ::testing::AssertionResult Open(const SdlOptions& options) {
        std::string error;
        sdl = SdlPlatform::Create(options, error);
        if (!sdl) return ::testing::AssertionFailure() << error;
        engine = std::make_unique<Engine>(*sdl, store, clock, dir.path());
        return ::testing::AssertionSuccess();
    }

    test::TempDir dir;
    test::NullStore store;
    ManualWallClock clock;
    std::unique_ptr<SdlPlatform> sdl;
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlPlatformWindow, AWindowShowsTheCanvasLetterboxedAndMapsClicks) {
    SdlOptions options = Options();
    options.windowWidth = 900;  // wider than 9:16: bars left and right
    options.windowHeight = 800;
    ASSERT_TRUE(Open(options));
    EXPECT_FALSE(sdl->Offscreen());
    EXPECT_FALSE(sdl->HasVsync());  // the software renderer never waits, so the loop paces itself
    AddBox(*engine, "fon", {0, 0}, {720, 1280}, {0, 1, 0, 1});

    // The canvas is 450 x 800 at x 225: the window's centre is the canvas's, a bar is nothing.
    for (int x : {450, 100}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = 400;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    sdl->PollEvents(engine->input());
    engine->RunFrame(sdl->NextFrameSeconds());
    ASSERT_EQ(engine->input().Taps().size(), 1u);
    EXPECT_NEAR(engine->input().Taps()[0].x, 360, 2);
    EXPECT_NEAR(engine->input().Taps()[0].y, 640, 2);

    sdl->Render(*engine);
    // The bars continue the canvas's picture, dimmed, instead of black.
    const SDL_Color canvas = ShownAt(450, 400), bar = ShownAt(100, 400);
    EXPECT_TRUE(test::Near(canvas, 0, 255, 0));
    EXPECT_GT(bar.g, 60);
    EXPECT_LT(bar.g, canvas.g);
    EXPECT_LT(bar.r + bar.b, 20);
    // Captures read the canvas at its own size, whatever the window's.
    const auto file = dir / "data/w.png";
    ASSERT_TRUE(sdl->CaptureToPng(file, {0, 0, 720, 1280}));
    SurfacePtr picture(IMG_Load(file.c_str()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);
}

// In a window a new screen is not shown before its pictures are made on the sprite cache's threads:
// the frames until then keep the previous picture, and none of them rasterises.
TEST_F(SdlPlatformWindow, ANewScreenShowsOnceItsPicturesAreMade) {
    dir.Write("sprites/cats/5.svg", test::SquareSvg("#ff0000"));
    dir.Write("scenes/cat.json",
              R"({"objects": [{"name": "cat", "rect": {"w": 720, "h": 1280}, "image": {}}]})");
    SdlOptions options = Options();
    options.windowWidth = 360;
    options.windowHeight = 640;
    ASSERT_TRUE(Open(options));
    AddBox(*engine, "old", {0, 0}, {720, 1280}, {0, 1, 0, 1});
    engine->RunFrame(1.0f / 60);
    sdl->Render(*engine);

    const auto centre = [] { return ShownAt(180, 320); };
    engine->LoadScene("cat");
    engine->RunFrame(1.0f / 60);  // the scene is set up at the end of this frame
    sdl->Render(*engine);
    EXPECT_FALSE(sdl->DrewLastFrame());
    // Its picture is one its first steps choose, which the scene file does not foresee.
    engine->Find("cat")->image->sprite = "cats/5";
    int frames = 0;
    for (; frames < 200; ++frames) {
        engine->RunFrame(1.0f / 60);
        sdl->Render(*engine);
        if (sdl->DrewLastFrame()) break;
        EXPECT_TRUE(test::Near(centre(), 0, 255, 0)) << "frame " << frames;
        SDL_Delay(1);
    }
    EXPECT_TRUE(sdl->DrewLastFrame());
    EXPECT_TRUE(test::Near(centre(), 255, 0, 0));
    EXPECT_GE(sdl->Rehearsed(), 1);  // the first rehearsal finds the picture not made yet
    EXPECT_EQ(sdl->sprites().Rasterisations(), 0);
    EXPECT_EQ(sdl->sprites().Warmed(), 1);
}

// The window the game opens by itself is exactly 9:16 at any desktop height, so the canvas fills
// it: no bar, not even one a pixel wide, shows the dimmed picture beside it.
TEST_F(SdlPlatformWindow, TheFirstWindowIsFilledByTheCanvas) {
    ASSERT_TRUE(Open(Options()));
    AddBox(*engine, "fon", {0, 0}, {720, 1280}, {0, 1, 0, 1});
    engine->RunFrame(1.0f / 60);
    sdl->Render(*engine);

    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_TRUE(window);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width * 16, height * 9) << width << " x " << height;
    EXPECT_EQ(sdl->CanvasPixels().size(), static_cast<std::size_t>(width) * height);
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
        EXPECT_TRUE(test::Near(ShownAt(x, y), 0, 255, 0)) << x << ", " << y;
}

// A window starts making the first scene's pictures, and those of the window it opens at once, as
// soon as it has a size, so its first frame rasterises none; the sound opens once that frame is up,
// and a sound asked for before plays then.
TEST_F(SdlPlatformWindow, TheFirstFrameFindsItsPicturesMadeAndSoundOpensAfterIt) {
    dir.Write("sprites/cats/5.svg", test::SquareSvg("#ff0000"));
    dir.Write(
        "scenes/first.json",
        R"({"objects": [{"name": "cat", "rect": {"w": 720, "h": 1280}, "image": {"sprite": "cats/5"}}]})");
    dir.Write("sprites/ui/box.svg", test::SquareSvg("#0000ff"));
    dir.Write("templates/window.json",
              R"({"name": "window", "rect": {"w": 360, "h": 640}, "image": {"sprite": "ui/box"}})");
    test::WriteWav(dir / "sounds/theme.wav", 3.0);
    SdlOptions options = Options();
    options.windowWidth = 360;
    options.windowHeight = 640;
    options.firstScene = "first";
    options.firstTemplates = {"window"};
    ASSERT_TRUE(Open(options));
    const int music = 0, click = 0;
    sdl->PlaySound(&music, "sounds/theme.wav", true);
    sdl->PlaySound(&click, "sounds/theme.wav", false);
    sdl->StopSound(&click);  // stopped before the sound opened: never plays
    // Made on the cache's threads before the game asks for it (taken in at the end of a frame).
    for (int tries = 0; tries < 2000 && sdl->sprites().Warmed() < 2; ++tries) {
        SDL_Delay(1);
        sdl->sprites().EndFrame();
    }
    EXPECT_EQ(sdl->sprites().Warmed(), 2);
    engine->LoadSceneNow("first");
    ASSERT_TRUE(engine->Instantiate("window"));
    engine->RunFrame(1.0f / 60);
    sdl->Render(*engine);

    EXPECT_TRUE(sdl->DrewLastFrame());
    EXPECT_TRUE(test::Near(ShownAt(180, 320), 0, 0, 255));  // the window, over the scene
    EXPECT_TRUE(test::Near(ShownAt(10, 10), 255, 0, 0));
    EXPECT_EQ(sdl->sprites().Rasterisations(), 0);
    ASSERT_TRUE(sdl->mixer().IsOpen());
    EXPECT_TRUE(sdl->mixer().IsPlaying(&music));
    EXPECT_FALSE(sdl->mixer().IsPlaying(&click));
}

// Without a display SDL falls back to a driver that shows nothing; a window must then fail the
// start with the reason, instead of running unseen.
TEST_F(SdlPlatformWindow, AWindowWithoutADisplayFailsWithOneLine) {
    for (const char* driver : {"dummy", "offscreen"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_VIDEODRIVER", driver, 1);
        SdlOptions options;
        options.assetsDir = dir.path();
        options.dataDir = dir / "data";
        std::string error;
        EXPECT_FALSE(SdlPlatform::Create(options, error));
        EXPECT_NE(error.find("no display"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace purrlens
