/*
 * Checks the scrolling of long content behind a fixed viewport, and that the arrows of the real
 * windows stay clear of the text. Content hangs on an Anchor inside the Viewport; the offset is 0
 * at the top and grows as the Anchor rises. Arrow taps, the wheel, drags and ScrollBy change one
 * offset, held between 0 and the content's height less the viewport's, and an arrow shows while
 * there is more to see its way.
 */
#include "privacy/policy_scroll.hpp"

#include <algorithm>

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

class ScrollTest : public PrivacyTest {
protected:
    ScrollTest() {
        // Content is 1000 high and centred 500 below the Anchor, so its top edge lies exactly on
        // the Anchor. The Anchor's x of -20 serves to show that scrolling leaves it alone.
        Scene("scroll", R"({"objects": [{"name": "Viewport", "rect": {"w": 600, "h": 400},
            "behaviours": [{"type": "PolicyScroll", "fields": {"Content": "Content", "Anchor": "Anchor",
                            "UpArrow": "Up", "DownArrow": "Down", "Step": 250}}],
            "children": [
              {"name": "Anchor", "rect": {"x": -20, "y": 0, "h": 0}, "children": [
                {"name": "Content", "rect": {"y": -500, "w": 560, "h": 1000}}]},
              {"name": "Up", "image": {}, "behaviours": [{"type": "PrivacyControl", "fields": {"Target": "Viewport", "Call": "ScrollUp"}}]},
              {"name": "Down", "image": {}, "behaviours": [{"type": "PrivacyControl", "fields": {"Target": "Viewport", "Call": "ScrollDown"}}]}]}]})");
        Load("scroll");
    }
    PolicyScroll& Scroll() { return Behaviour<PolicyScroll>(); }
    float AnchorY() { return Obj("Anchor")->rect.position.y; }
    // Where the content's top edge is, from the viewport's centre.
    float ContentTop() {
        // A position is a centre and y grows upwards, so half the height leads to the top edge. At
        // the start that is 200 - 500 + 500 = 200, the top of the 400 high viewport.
        const auto& c = Obj("Content")->rect;
        return AnchorY() + c.position.y + c.size.y / 2;
    }
};

TEST_F(ScrollTest, TheContentStartsAtTheViewportsTopAndTheArrowsMoveItWithinItsLength) {
    EXPECT_EQ(ContentTop(), 200);
    // 1000 of content less 400 of viewport.
    EXPECT_EQ(Scroll().MaxOffset(), 600);
    EXPECT_FALSE(Shown("Up"));
    EXPECT_TRUE(Shown("Down"));

    Tap("Down");
    EXPECT_EQ(Scroll().Offset(), 250);
    EXPECT_EQ(ContentTop(), 450);
    EXPECT_TRUE(Shown("Up"));
    // From 250, two more steps would reach 750, past the limit of 600.
    Tap("Down");
    Tap("Down");
    // Stopped where the content's end meets the viewport's bottom.
    EXPECT_EQ(Scroll().Offset(), 600);
    EXPECT_EQ(ContentTop() - 1000, -200);
    EXPECT_FALSE(Shown("Down"));
    EXPECT_EQ(Obj("Anchor")->rect.position.x, -20);

    Tap("Up");
    // The step back counts from the clamped 600, not from 750, so one tap already moves the text.
    EXPECT_EQ(Scroll().Offset(), 350);
    Scroll().ScrollBy(-10000);
    EXPECT_EQ(Scroll().Offset(), 0);
    EXPECT_EQ(ContentTop(), 200);
}

// The wheel and a drag scroll by as far as they go, over the viewport only and not through
// something lying on top of it.
TEST_F(ScrollTest, TheWheelAndDragsOverTheViewportScrollIt) {
    auto& input = engine->input();
    // Input points grow downwards from the canvas's top left corner, so the viewport covers y from
    // 440 to 840.
    input.QueueScroll({360, 640}, 80);  // the viewport's middle
    Frame();
    EXPECT_EQ(Scroll().Offset(), 80);
    EXPECT_EQ(ContentTop(), 280);
    EXPECT_TRUE(Shown("Up"));
    input.QueueScroll({100, 500}, 15);  // a drag: two moves in one frame
    input.QueueScroll({100, 480}, 20);
    Frame();
    // 80 + 15 + 20: both moves of the frame count, not just the last.
    EXPECT_EQ(Scroll().Offset(), 115);
    input.QueueScroll({360, 200}, 80);  // above the viewport
    Frame();
    EXPECT_EQ(Scroll().Offset(), 115);
    input.QueueScroll({360, 640}, 10000);
    Frame();
    EXPECT_EQ(Scroll().Offset(), 600);
    EXPECT_FALSE(Shown("Down"));
    input.QueueScroll({360, 640}, -10000);
    Frame();
    EXPECT_EQ(Scroll().Offset(), 0);

    GameObject& cover = engine->CreateObject("Cover");
    cover.rect.size = {720, 1280};
    cover.image.emplace();
    input.QueueScroll({360, 640}, 80);
    Frame();
    EXPECT_EQ(Scroll().Offset(), 0) << "a panel on top takes the wheel";
}

TEST_F(ScrollTest, ContentThatShrinksPullsTheOffsetBackAndShortContentDoesNotScroll) {
    Scroll().ScrollBy(600);
    // The limit becomes 700 - 400 = 300, which pulls the offset back from 600 on the next frame.
    // With a height of 300 the difference is negative and the limit is 0.
    Obj("Content")->rect.size.y = 700;
    Frame();
    EXPECT_EQ(Scroll().Offset(), 300);
    Obj("Content")->rect.size.y = 300;
    Frame();
    EXPECT_EQ(Scroll().Offset(), 0);
    EXPECT_FALSE(Shown("Up"));
    EXPECT_FALSE(Shown("Down"));
    EXPECT_FALSE(Scroll().RunCommand("ScrollSideways"));
}

TEST_F(ScrollTest, BadSettingsAreReplacedOrLeaveTheViewportStill) {
    Scene("bad", R"({"objects": [{"name": "Viewport", "rect": {"h": 400},
        "behaviours": [{"type": "PolicyScroll", "fields": {"Content": "Content", "Step": -5}}],
        "children": [{"name": "Content", "rect": {"y": 9, "h": 1000}}]}]})");
    Load("bad");
    // A negative step would make the arrows scroll the wrong way, so 160 takes its place.
    EXPECT_EQ(Scroll().Step, 160);
    Scroll().ScrollBy(100);
    Frame();
    // With no Anchor to move, the content stays where the scene put it.
    EXPECT_EQ(Obj("Content")->rect.position.y, 9);
    EXPECT_TRUE(Log::LastContaining("PolicyScroll: the scene sets no Content or Anchor"));
}

}  // namespace
}  // namespace purrlens::test

namespace purrlens::test {
namespace {

// The parameter is the name of a window template.
class PolicyWindowLayout : public PrivacyTest, public ::testing::WithParamInterface<const char*> {};

// The scroll arrows stand in a column of their own, right of the text and the check box row.
TEST_P(PolicyWindowLayout, TheScrollArrowsCoverNoText) {
    Scene("main", R"({"objects": [{"name": "Canvas"}]})");
    Load("main");
    ASSERT_NE(engine->Instantiate(GetParam()), nullptr);
    Frames(2);
    // Hidden arrows count too: they show as soon as there is more to read.
    auto named = [&](const char* name) {
        GameObject* found = nullptr;
        engine->Walk([&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    };
    // Starts far to the left so that the first label found replaces it; the label reaching
    // furthest right then sets the bound.
    float textRight = -1e9f;
    for (const char* name : {"PolicyText", "PersonalAds"})
        if (GameObject* o = named(name)) {
            // The width is unscaled and cx is the centre, so the right edge is cx plus half of the
            // scaled width.
            const WorldRect r = engine->WorldRectOf(*o);
            textRight = std::max(textRight, r.cx + r.width * r.scaleX / 2);
        }
    for (const char* arrow : {"ScrollUp", "ScrollDown"}) {
        GameObject* o = named(arrow);
        ASSERT_NE(o, nullptr) << arrow;
        const WorldRect r = engine->WorldRectOf(*o);
        EXPECT_GE(r.cx - r.width * r.scaleX / 2, textRight + 10) << arrow;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PolicyWindowLayout,
                         ::testing::Values("PrivacyApplyWindow", "PrivacyLookWindow"));

}  // namespace
}  // namespace purrlens::test
