/*
 * Draws small object trees through the scene renderer onto a software canvas and reads single
 * pixels back. The fixture builds the chain once for each test: a temporary sprite folder, the
 * sprite and text caches over the canvas's renderer, a painter over both caches, and the scene
 * renderer over the painter and a camera feed. Tests change engine objects directly and call Draw,
 * without running engine frames. Object positions count from the centre with y up, whereas pixels
 * count from the top left, so an object at (x, y) is centred on pixel (360 + x, 640 - y).
 */
#include "platform/sdl/scene_renderer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../support/temp_dir.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    // The camera looks for devices in a folder that is not created, so a camera attached to the
    // machine cannot change the pictures.
    SceneRendererTest()
        : platform(dir.path()), engine(platform, store, clock, dir.path()), camera(dir / "no-devices") {
        // This must come before the sprite cache is made, because the cache reads the folder at
        // that moment.
        dir.Write("sprites/cats/5.svg", test::SquareSvg("#ff0000"));
        sprites = std::make_unique<SpriteCache>(*canvas.renderer, dir / "sprites");
        texts = std::make_unique<TextCache>(*canvas.renderer, "/usr/share/fonts/truetype/dejavu");
        painter = std::make_unique<CanvasPainter>(*canvas.renderer, *sprites, *texts);
        renderer = std::make_unique<SceneRenderer>(*painter, camera);
    }
    // An object with an image of the given colour; position is its centre from the parent's, y up.
    GameObject& Box(const std::string& name, Vec2 position, Vec2 size, Color color,
                    GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        o.rect.position = position;
        o.rect.size = size;
        o.image.emplace();
        o.image->color = color;
        return o;
    }
    // The sprite folder is read when the cache is made: after writing pictures, make it again.
    void ReloadSprites() {
        // The renderer and the painter were built on the old sprite cache, so they go before it is
        // replaced. The text cache is untouched and serves the new painter too.
        renderer.reset();
        painter.reset();
        sprites = std::make_unique<SpriteCache>(*canvas.renderer, dir / "sprites");
        painter = std::make_unique<CanvasPainter>(*canvas.renderer, *sprites, *texts);
        renderer = std::make_unique<SceneRenderer>(*painter, camera);
    }
    // Clearing first means that each pixel a test reads was drawn by this call and not left by an
    // earlier one.
    void Draw(bool cameraRunning = false) {
        canvas.Clear();
        renderer->Draw(engine, cameraRunning);
    }

    // Members are built in this order and destroyed in reverse. The folder must exist before the
    // platform, the engine and the camera take paths from it, and the canvas must outlive the
    // caches and the painter made on its renderer.
    test::TempDir dir;
    test::SoftwareCanvas canvas;
    HeadlessPlatform platform;
    test::NullStore store;
    ManualWallClock clock;
    Engine engine;
    CameraFeed camera;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<CanvasPainter> painter;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendererTest, DrawsActiveObjectsInTreeOrderChildrenOverParents) {
    GameObject& background = Box("background", {0, 0}, {720, 1280}, {0, 0, 1, 1});
    GameObject& cat = Box("cat", {-200, 400}, {100, 100}, {1, 1, 1, 1}, &background);  // near the top left
    cat.image->sprite = "cats/5";
    Box("hidden", {200, -400}, {100, 100}, {0, 1, 0, 1}, &background).SetActive(false);
    GameObject& off = Box("image off", {200, 0}, {100, 100}, {0, 1, 0, 1}, &background);
    off.image->enabled = false;
    Box("late root", {0, 0}, {50, 50}, {1, 1, 0, 1});  // a later root covers everything before it
    Draw();

    EXPECT_TRUE(test::Near(canvas.Pixel(160, 240), 255, 0, 0));   // the cat: centre (-200, 400) -> (160, 240)
    EXPECT_TRUE(test::Near(canvas.Pixel(560, 1040), 0, 0, 255));  // the inactive object shows the background
    EXPECT_TRUE(test::Near(canvas.Pixel(560, 640), 0, 0, 255));   // as does the disabled image
    EXPECT_TRUE(test::Near(canvas.Pixel(360, 640), 255, 255, 0));
    // The four are the background, the cat, the object with the disabled image and the late root.
    // An active object counts even when its image paints nothing.
    EXPECT_EQ(renderer->ObjectsDrawn(), 4);  // not the inactive one
}

TEST_F(SceneRendererTest, ScaleMovesAndSizesChildren) {
    // Scaled by 2, the panel reaches from x 160 to 560 and lies under all three pixels read below.
    // Its alpha of zero keeps it from hiding the black expected at x 490.
    GameObject& panel = Box("panel", {0, 0}, {200, 200}, {0, 0, 0, 0});
    panel.rect.scale = {2, 2};
    Box("child", {50, 0}, {20, 20}, {0, 1, 0, 1}, &panel);  // 40 x 40 at x = 360 + 100
    Draw();
    // The child covers x 440 to 480: its offset of 50 and its width of 20 are both doubled. Pixel
    // 478 is inside only if the size is scaled too, and 490 is just outside.
    EXPECT_TRUE(test::Near(canvas.Pixel(460, 640), 0, 255, 0));
    EXPECT_TRUE(test::Near(canvas.Pixel(478, 640), 0, 255, 0));
    EXPECT_TRUE(test::Near(canvas.Pixel(490, 640), 0, 0, 0));
}

TEST_F(SceneRendererTest, RadialImagesShowOnlyTheirFilledPart) {
    GameObject& ring = Box("ProgressRadialPlain", {0, 0}, {200, 200}, {1, 1, 1, 1});
    ring.image->radial = true;
    ring.image->fillAmount = 0.25f;
    Draw();
    // The ring's centre is pixel (360, 640). The pixels read lie 50 away from it in both
    // directions, in the middle of a quarter and far from the edges of the fill.
    EXPECT_GT(canvas.Pixel(410, 590).r, 200);  // top right quarter
    EXPECT_LT(canvas.Pixel(310, 590).r, 50);
    EXPECT_LT(canvas.Pixel(410, 690).r, 50);
    ring.image->fillAmount = 1;
    Draw();
    // The bottom left quarter is filled only once the amount passes a half, so it shows that the
    // new amount took effect.
    EXPECT_GT(canvas.Pixel(310, 690).r, 200);
}

TEST_F(SceneRendererTest, TextLabelsSlidersAndTogglesAreDrawn) {
    GameObject& label = engine.CreateObject("Text_money");
    label.rect.size = {400, 80};
    // This puts the label at canvas x 160 to 560 and y 200 to 280, exactly the area in which the
    // ink is counted below.
    label.rect.position = {0, 400};
    label.text.emplace();
    label.text->text = "1000";
    label.text->color = {1, 1, 1, 1};
    GameObject& slider = engine.CreateObject("slider");
    slider.rect.size = {400, 40};
    slider.slider.emplace();
    slider.slider->value = 0.5f;
    GameObject& toggle = engine.CreateObject("toggle");
    toggle.rect.size = {60, 60};
    toggle.rect.position = {0, -300};
    toggle.toggle.emplace();
    toggle.toggle->isOn = true;
    Draw();
    EXPECT_GT(canvas.CountNot({0, 0, 0, 255}, 160, 200, 400, 80), 100);  // the label's ink
    // The slider spans x 160 to 560, so a value of 0.5 ends the filled part at x 360. Pixel 250
    // lies before that and pixel 500 after it.
    EXPECT_GT(canvas.Pixel(250, 640).g, 150);                            // filled half of the slider
    EXPECT_LT(canvas.Pixel(500, 640).g, 100);                            // empty half
    EXPECT_TRUE(test::Near(canvas.Pixel(360, 940), 89, 199, 97, 12));    // the toggle's check
    label.text->enabled = false;
    Draw();
    EXPECT_EQ(canvas.CountNot({0, 0, 0, 255}, 160, 200, 400, 80), 0);
}

TEST_F(SceneRendererTest, CheckBoxesAndSwitchesShowTheirPictures) {
    dir.Write("sprites/ui/checkbox_checked.svg", test::SquareSvg("#00ff00"));
    dir.Write("sprites/ui/checkbox_empty.svg", test::SquareSvg("#0000ff"));
    dir.Write("sprites/ui/toggle_knob.svg", test::SquareSvg("#ff0000"));
    dir.Write("sprites/track.svg", test::SquareSvg("#808080"));
    // The cache made by the fixture has not seen the four pictures written above.
    ReloadSprites();

    GameObject& box = engine.CreateObject("CheckBox");
    box.rect.size = {60, 60};
    box.rect.position = {0, -300};
    box.toggle.emplace();
    GameObject& sw = Box("switch", {0, 300}, {160, 72}, {1, 1, 1, 1});  // canvas x 280..440, y 304..376
    sw.image->sprite = "track";
    sw.slider.emplace();

    struct Case {
        bool on;
        float value;
        SDL_Color check;
        int knobX, trackX;  // where the knob is and where only the track shows
    };
    // The knob's centre stays half the track's height, 36, inside the end: 280 + 36 = 316 for
    // value 0 and 440 - 36 = 404 for value 1. The two cases swap the places, so each pixel is seen
    // both with and without the knob.
    for (const Case& c :
         {Case{true, 0, {0, 255, 0, 255}, 316, 404}, Case{false, 1, {0, 0, 255, 255}, 404, 316}}) {
        box.toggle->isOn = c.on;
        sw.slider->value = c.value;
        Draw();
        EXPECT_TRUE(test::Near(canvas.Pixel(360, 940), c.check.r, c.check.g, c.check.b)) << c.on;
        EXPECT_TRUE(test::Near(canvas.Pixel(c.knobX, 340), 255, 0, 0)) << c.value;
        EXPECT_TRUE(test::Near(canvas.Pixel(c.trackX, 340), 128, 128, 128)) << c.value;
    }
}

TEST_F(SceneRendererTest, ASwitchWithoutAKnobPictureGetsAPlainKnob) {
    dir.Write("sprites/track.svg", test::SquareSvg("#808080"));
    // Only the track is written before the reload, so the knob has no picture to use.
    ReloadSprites();
    GameObject& sw = Box("switch", {0, 300}, {160, 72}, {1, 1, 1, 1});
    sw.image->sprite = "track";
    sw.slider.emplace();
    sw.slider->value = 1;
    Draw();
    EXPECT_TRUE(test::Near(canvas.Pixel(404, 340), 255, 255, 255));
    EXPECT_TRUE(test::Near(canvas.Pixel(300, 340), 128, 128, 128));
}

TEST_F(SceneRendererTest, AnimatorPoseFadesAndHides) {
    GameObject& face = Box("face", {0, 0}, {100, 100}, {1, 1, 1, 1});
    face.animator.emplace();
    AnimClip clip;
    // Both keys hold alpha at zero, so any time between them gives a fully transparent pose.
    clip.tracks.push_back({AnimTrack::Property::Alpha, {{0, 0}, {1, 0}}});
    face.animator->AddClip(clip);
    face.animator->Advance(0.1f);
    Draw();
    EXPECT_LT(canvas.Pixel(360, 640).r, 10);
    // The animator's pose is applied over the image while drawing and not written into it: once
    // disabled, the image shows its own white again.
    face.animator->enabled = false;
    Draw();
    EXPECT_GT(canvas.Pixel(360, 640).r, 200);
}

TEST_F(SceneRendererTest, TheCameraViewShowsTheStandInOnlyWhileThePreviewRuns) {
    GameObject& view = engine.CreateObject("camera");
    view.rect.size = {720, 1280};
    view.cameraView = true;
    Draw(false);
    EXPECT_EQ(canvas.CountNot({0, 0, 0, 255}, 0, 0, 720, 1280), 0);
    camera.Start();
    Draw(true);
    EXPECT_GT(canvas.CountNot({0, 0, 0, 255}, 0, 0, 720, 1280), 720 * 1280 / 2);
    camera.Stop();
}

TEST_F(SceneRendererTest, CameraPicturesAreShownMirroredInTheView) {
    GameObject& view = engine.CreateObject("camera");
    view.rect.size = {400, 300};
    view.cameraView = true;
    camera.Start();
    // Let the capture thread find no device first, so the picture below is the last word.
    for (int i = 0; i < 500 && camera.state() != CameraFeed::State::StandIn; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above ends after about five seconds at the latest, and a feed that never gets there
    // fails here instead of giving confusing pixels.
    ASSERT_EQ(camera.state(), CameraFeed::State::StandIn);
    // 64 x 48 YUYV: the left half of the picture bright, the right half dark.
    constexpr int kW = 64, kH = 48;
    // YUYV takes two bytes for each pixel, here 128 for a row and 6144 in all.
    std::vector<std::uint8_t> yuyv(kW * 2 * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; x += 2) {
            // 235 and 16 are white and black in video range.
            const std::uint8_t luma = x < kW / 2 ? 235 : 16;
            // Two pixels share four bytes: the pair at x 32 in row 1 starts at 128 + 64 = 192.
            std::uint8_t* p = &yuyv[y * kW * 2 + x * 2];
            // The order is luma, U, luma, V. Chroma of 128 is neutral, so the picture is pure grey
            // and reading red alone is enough.
            p[0] = luma, p[1] = 128, p[2] = luma, p[3] = 128;
        }
    camera.Publish(yuyv.data(), kW, kH, kW * 2);
    Draw(true);
    // The view spans x 160..560; mirrored, the bright half is on the right.
    EXPECT_GT(canvas.Pixel(500, 640).r, 200);
    // The view is 400 x 300 and the picture 64 x 48, both 4:3, so nothing needs to be cut and the
    // dark half meets the bright one at x 360.
    EXPECT_LT(canvas.Pixel(220, 640).r, 40);
    EXPECT_LT(canvas.Pixel(100, 640).r, 5);  // nothing outside the view
    Draw(true);                              // no new picture: the last one stays
    EXPECT_GT(canvas.Pixel(500, 640).r, 200);
    camera.Stop();
    Draw(false);
    EXPECT_LT(canvas.Pixel(500, 640).r, 5);
}

TEST_F(SceneRendererTest, MissingSpritesDrawNothingAndTheRestGoesOn) {
    GameObject& broken = Box("broken", {0, 0}, {100, 100}, {1, 1, 1, 1});
    broken.image->sprite = "cats/404";
    Box("after", {200, 0}, {100, 100}, {0, 1, 0, 1});
    Draw();
    // The second draw repeats the request for a sprite that has already failed once.
    Draw();
    EXPECT_TRUE(test::Near(canvas.Pixel(360, 640), 0, 0, 0));
    EXPECT_TRUE(test::Near(canvas.Pixel(560, 640), 0, 255, 0));
}

TEST(SceneRendererRects, WorldRectanglesLandOnTheCanvas) {
    struct Case {
        WorldRect world;
        CanvasRect expected;
    };
    // The left edge is 360 + x - width / 2 and the top is 640 - y - height / 2, with the scaled
    // size. For 100 x 50 scaled by 2 and 3 that is 360 - 100 = 260 and 640 - 75 = 565. A negative
    // scale flips the object but its size stays positive.
    for (const Case& c : {Case{{0, 0, 720, 1280, 1, 1}, {0, 0, 720, 1280}},
                          Case{{-310, 590, 100, 100, 1, 1}, {0, 0, 100, 100}},
                          Case{{0, 0, 100, 50, 2, 3}, {260, 565, 200, 150}},
                          Case{{0, 0, 100, 50, -1, 1}, {310, 615, 100, 50}}}) {
        const CanvasRect r = SceneRenderer::CanvasRectOf(c.world);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

}  // namespace
}  // namespace purrlens
