#include "privacy/policy_scroll.hpp"

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

class ScrollTest : public PrivacyTest {
protected:
    ScrollTest() {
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
        const auto& c = Obj("Content")->rect;
        return AnchorY() + c.position.y + c.size.y / 2;
    }
};

TEST_F(ScrollTest, TheContentStartsAtTheViewportsTopAndTheArrowsMoveItWithinItsLength) {
    EXPECT_EQ(ContentTop(), 200);
    EXPECT_EQ(Scroll().MaxOffset(), 600);
    EXPECT_FALSE(Shown("Up"));
    EXPECT_TRUE(Shown("Down"));

    Tap("Down");
    EXPECT_EQ(Scroll().Offset(), 250);
    EXPECT_EQ(ContentTop(), 450);
    EXPECT_TRUE(Shown("Up"));
    Tap("Down");
    Tap("Down");
    // Stopped where the content's end meets the viewport's bottom.
    EXPECT_EQ(Scroll().Offset(), 600);
    EXPECT_EQ(ContentTop() - 1000, -200);
    EXPECT_FALSE(Shown("Down"));
    EXPECT_EQ(Obj("Anchor")->rect.position.x, -20);

    Tap("Up");
    EXPECT_EQ(Scroll().Offset(), 350);
    Scroll().ScrollBy(-10000);
    EXPECT_EQ(Scroll().Offset(), 0);
    EXPECT_EQ(ContentTop(), 200);
}

TEST_F(ScrollTest, ContentThatShrinksPullsTheOffsetBackAndShortContentDoesNotScroll) {
    Scroll().ScrollBy(600);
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
    EXPECT_EQ(Scroll().Step, 160);
    Scroll().ScrollBy(100);
    Frame();
    EXPECT_EQ(Obj("Content")->rect.position.y, 9);
    EXPECT_TRUE(Log::LastContaining("PolicyScroll: the scene sets no Content or Anchor"));
}

}  // namespace
}  // namespace purrlens::test
