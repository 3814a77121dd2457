#include "platform/sdl/draw_list.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace purrlens {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

void Add(DrawList& list, const char* name, CanvasRect rect, bool clipExact = true, Color color = {}) {
    DrawOp& op = list.Add();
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
    DrawList list;
    Add(list, "bg", {0, 0, 720, 1280});
    Add(list, "logo", {160, 100, 400, 300});
    Add(list, "sparkle", {300, 150, 100, 100});
    Add(list, "label", {100, 1100, 200, 50});
    return list;
}

bool Covers(const std::vector<SDL_Rect>& rects, CanvasRect r) {
    for (const SDL_Rect& d : rects)
        if (d.x <= r.x && d.y <= r.y && d.x + d.w >= r.x + r.width && d.y + d.h >= r.y + r.height)
            return true;
    return false;
}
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
             Add(l, "sparkle", {320, 150, 100, 100});
             Add(l, "label", {100, 1100, 200, 50});
         },
         {{300, 150, 100, 100}, {320, 150, 100, 100}},
         130 * 110},
        {"a toast comes on top",
         [](DrawList& l) {
             Add(l, "toast", {200, 900, 300, 80});
         },
         {{200, 900, 300, 80}},
         310 * 90},
        {"two far apart change: two small rectangles",
         [](DrawList& l) {
             l = DrawList{};
             Add(l, "bg", {0, 0, 720, 1280});
             Add(l, "logo", {160, 100, 400, 300});
             Add(l, "sparkle", {300, 160, 100, 100});
             Add(l, "label2", {100, 1100, 200, 50});
         },
         {{300, 150, 100, 110}, {100, 1100, 200, 50}},
         110 * 120 + 210 * 60},
        {"a scaled logo under the sparkle is drawn whole",
         [](DrawList& l) {
             l = DrawList{};
             Add(l, "bg", {0, 0, 720, 1280});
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
        DrawList next = Menu();
        c.change(next);
        const auto damage = FrameDamage(shown, next, 1, 1, kWidth, kHeight);
        for (const CanvasRect& r : c.covered) EXPECT_TRUE(Covers(damage, r)) << c.what;
        EXPECT_LE(Area(damage), c.maxArea) << c.what;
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
    EXPECT_TRUE(Covers(damage, {300, 1350, 450, 120}));
    EXPECT_LE(damage[0].w, 460);
}

}  // namespace
}  // namespace purrlens
