/*
 * Checks how two successive frames, held as lists of draw calls, are compared to find the parts of
 * the screen to draw again, and how calls hidden by a later opaque one are removed first.
 * FrameDamage takes the shown and the next list, the scale and the target size, and gives
 * rectangles in target pixels. DropHidden edits one list in place, so it has to run on both lists
 * before they are compared. The helpers build a small menu scene, with or without a window on top,
 * which the cases then alter.
 */
#include "platform/sdl/draw_list.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace purrlens {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

void Add(DrawList& list, const char* name, CanvasRect rect, bool clipExact = true, Color color = {}) {
    DrawOp& op = list.Add();
    // Starting from a default DrawOp means that fields not set below hold their defaults, so two
    // calls built alike compare alike.
    op = DrawOp{};
    op.kind = DrawOp::Kind::Image;
    op.name = name;
    op.rect = rect;
    op.bounds = rect;
    op.color = color;
    op.clipExact = clipExact;
}

// The background, a logo, a sparkle on it and a label far below.
DrawList Menu() {
    // The order is the drawing order, from back to front. The sparkle lies wholly within the logo,
    // and the label touches neither.
    DrawList list;
    Add(list, "bg", {0, 0, 720, 1280});
    Add(list, "logo", {160, 100, 400, 300});
    Add(list, "sparkle", {300, 150, 100, 100});
    Add(list, "label", {100, 1100, 200, 50});
    return list;
}

// One rectangle has to contain all of r; an area pieced together from two neighbours does not
// count.
bool Covers(const std::vector<SDL_Rect>& rects, CanvasRect r) {
    for (const SDL_Rect& d : rects)
        if (d.x <= r.x && d.y <= r.y && d.x + d.w >= r.x + r.width && d.y + d.h >= r.y + r.height)
            return true;
    return false;
}
// Overlapping rectangles are counted twice, so damage that draws the same pixels again uses up
// more of a case's limit.
int Area(const std::vector<SDL_Rect>& rects) {
    int area = 0;
    for (const SDL_Rect& r : rects) area += r.w * r.h;
    return area;
}

TEST(FrameDamage, OnlyWhatDiffersIsDrawnAgain) {
    const struct {
        const char* what;
        std::function<void(DrawList&)> change;  // the next frame, made from the menu
        std::vector<CanvasRect> covered;        // must be drawn again
        // The limits leave about 10 pixels a side for padding: a 100 x 100 sparkle may cost 110 x
        // 110.
        int maxArea;                            // and no more than about this much
    } cases[] = {
        {"nothing changes", [](DrawList&) {}, {}, 0},
        {"the sparkle fades",
         [](DrawList& l) {
             l = DrawList{};
             Add(l, "bg", {0, 0, 720, 1280});
             Add(l, "logo", {160, 100, 400, 300});
             Add(l, "sparkle", {300, 150, 100, 100}, true, {1, 1, 1, 0.5f});
             Add(l, "label", {100, 1100, 200, 50});
         },
         {{300, 150, 100, 100}},
         110 * 110},
        {"the sparkle moves: where it was and where it is",
         [](DrawList& l) {
             l = DrawList{};
             Add(l, "bg", {0, 0, 720, 1280});
             Add(l, "logo", {160, 100, 400, 300});
             // Old and new places overlap, together spanning x 300 to 420, so one rectangle of 120
             // x 100 holds both and fits the limit of 130 x 110.
             Add(l, "sparkle", {320, 150, 100, 100});
             Add(l, "label", {100, 1100, 200, 50});
         },
         {{300, 150, 100, 100}, {320, 150, 100, 100}},
         130 * 110},
        {"a toast comes on top",
         [](DrawList& l) {
             // The list is not rebuilt here: the toast is added after the unchanged menu calls, so
             // it is the sole difference.
             Add(l, "toast", {200, 900, 300, 80});
         },
         {{200, 900, 300, 80}},
         310 * 90},
        {"two far apart change: two small rectangles",
         [](DrawList& l) {
             l = DrawList{};
             Add(l, "bg", {0, 0, 720, 1280});
             Add(l, "logo", {160, 100, 400, 300});
             // Moved down by 10, the sparkle spans y 150 to 260 over both frames, hence the
             // covered height of 110. One rectangle around this and the label would far exceed the
             // limit.
             Add(l, "sparkle", {300, 160, 100, 100});
             Add(l, "label2", {100, 1100, 200, 50});
         },
         {{300, 150, 100, 110}, {100, 1100, 200, 50}},
         110 * 120 + 210 * 60},
        {"a scaled logo under the sparkle is drawn whole",
         [](DrawList& l) {
             l = DrawList{};
             Add(l, "bg", {0, 0, 720, 1280});
             // With clipExact false, the logo has to be redrawn over its full 400 x 300, although
             // the sparkle touches just a small part of it.
             Add(l, "logo", {160, 100, 400, 300}, false);
             Add(l, "sparkle", {300, 150, 100, 90});
             Add(l, "label", {100, 1100, 200, 50});
         },
         {{160, 100, 400, 300}},
         410 * 310},
        {"the screen changes: all of it",
         [](DrawList& l) {
             l = DrawList{};
             Add(l, "other", {0, 0, 720, 1280});
         },
         {{0, 0, 720, 1280}},
         kWidth * kHeight},
    };
    for (const auto& c : cases) {
        const DrawList shown = Menu();
        // The change gets a fresh copy of the menu, so a case may either add to it or clear it and
        // start again.
        DrawList next = Menu();
        c.change(next);
        const auto damage = FrameDamage(shown, next, 1, 1, kWidth, kHeight);
        for (const CanvasRect& r : c.covered) EXPECT_TRUE(Covers(damage, r)) << c.what;
        EXPECT_LE(Area(damage), c.maxArea) << c.what;
        // Padding must not push a rectangle past the target, even when the whole screen is
        // damaged.
        for (const SDL_Rect& r : damage) {
            EXPECT_GE(r.x, 0) << c.what;
            EXPECT_GE(r.y, 0) << c.what;
            EXPECT_LE(r.x + r.w, kWidth) << c.what;
            EXPECT_LE(r.y + r.h, kHeight) << c.what;
        }
    }
}

TEST(FrameDamage, RectanglesAreInTheTargetsPixels) {
    const DrawList shown = Menu();
    DrawList next = Menu();
    Add(next, "toast", {200, 900, 300, 80});
    const auto damage = FrameDamage(shown, next, 1.5f, 1.5f, 1080, 1920);
    ASSERT_EQ(damage.size(), 1u);
    // The toast at 1.5 times its size: 200, 900, 300, 80 becomes 300, 1350, 450, 120. The width
    // limit of 460 leaves 10 pixels for padding.
    EXPECT_TRUE(Covers(damage, {300, 1350, 450, 120}));
    EXPECT_LE(damage[0].w, 460);
}

// The menu under a window: a plain fill over the whole screen, then the window's own call.
DrawList UnderAWindow(const std::function<void(DrawOp&)>& cover, const char* sparkle = "sparkle") {
    DrawList list;
    Add(list, "bg", {0, 0, 720, 1280});
    Add(list, "logo", {160, 100, 400, 300}, false);
    Add(list, sparkle, {300, 150, 100, 100});
    DrawOp& fill = list.Add();
    fill = DrawOp{};
    fill.kind = DrawOp::Kind::Fill;
    fill.rect = fill.bounds = {0, 0, 720, 1280};
    fill.opaque = true;
    // By default the fill is opaque and covers the screen; cover may change its area or opacity.
    // The button comes later in the list, so the fill never hides it.
    cover(fill);
    Add(list, "button", {200, 1000, 300, 100});
    return list;
}

std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> names;
    // Fills are given no name in these lists, so they are reported by kind.
    for (const DrawOp& op : list) names.push_back(op.kind == DrawOp::Kind::Fill ? "fill" : op.name);
    return names;
}

// Calls under a later opaque one are left out of the frame; what is not wholly under one stays.
TEST(DropHidden, CallsUnderAnOpaqueOneAreLeftOut) {
    using Names_ = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void(DrawOp&)> cover;
        Names_ kept;
    } cases[] = {
        {"an opaque fill over the screen", [](DrawOp&) {}, {"fill", "button"}},
        {"over the screen, in a larger target",
         [](DrawOp& f) {
             // The cover reaches 10 pixels past each screen edge, and a larger cover must hide
             // just as much as an exact one.
             f.rect = f.bounds = {-10, -10, 740, 1300};
         },
         {"fill", "button"}},
        {"a translucent fill",
         [](DrawOp& f) { f.opaque = false; },
         {"bg", "logo", "sparkle", "fill", "button"}},
        {"over the lower half: the logo and sparkle show",
         [](DrawOp& f) {
             // The fill starts at y 640, below the logo's end at 400. The background reaches above
             // it, so it stays as well.
             f.rect = f.bounds = {0, 640, 720, 640};
         },
         {"bg", "logo", "sparkle", "fill", "button"}},
        {"over the logo's edge but a pixel: the sparkle is hidden, the logo not",
         [](DrawOp& f) {
             // The fill ends at y 399 and the logo at 400, so one row of the logo still shows. The
             // sparkle ends at 250 and would be hidden, but it must stay listed while the logo
             // beneath it is redrawn whole.
             f.rect = f.bounds = {0, 0, 720, 399};
         },
         {"bg", "logo", "fill", "button"}},
    };
    for (const auto& c : cases) {
        DrawList list = UnderAWindow(c.cover);
        list.DropHidden(1, 1, kWidth, kHeight);
        EXPECT_EQ(Names(list), c.kept) << c.what;
    }
    // At the window's pixels the cover is scaled too.
    DrawList scaled = UnderAWindow([](DrawOp& f) { f.rect = f.bounds = {0, 0, 720, 700}; });
    // At 0.95 the fill ends at y 665 and the logo at 380, so logo and sparkle go, while the
    // background runs on to 1216 and stays.
    scaled.DropHidden(0.95f, 0.95f, 684, 1216);
    EXPECT_EQ(Names(scaled), (Names_{"bg", "fill", "button"}));
}

// An animation under the window changes nothing on screen: no damage, nothing drawn again.
TEST(DropHidden, AnAnimationUnderAnOpaqueWindowDamagesNothing) {
    DrawList shown = UnderAWindow([](DrawOp&) {});
    // The two lists differ just in the sparkle's name. Once DropHidden has removed that call from
    // both, what remains is equal.
    DrawList next = UnderAWindow([](DrawOp&) {}, "sparkle-larger");
    shown.DropHidden(1, 1, kWidth, kHeight);
    next.DropHidden(1, 1, kWidth, kHeight);
    EXPECT_TRUE(FrameDamage(shown, next, 1, 1, kWidth, kHeight).empty());
    // Without the window the same change is damage.
    DrawList open = UnderAWindow([](DrawOp& f) { f.opaque = false; });
    // The translucent fill hides nothing, so the differing sparkle calls stay in both lists and
    // must show up as damage.
    DrawList animated = UnderAWindow([](DrawOp& f) { f.opaque = false; }, "sparkle-larger");
    open.DropHidden(1, 1, kWidth, kHeight);
    animated.DropHidden(1, 1, kWidth, kHeight);
    EXPECT_FALSE(FrameDamage(open, animated, 1, 1, kWidth, kHeight).empty());
}

}  // namespace
}  // namespace purrlens
