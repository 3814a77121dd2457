/*
 * Checks how the resize behaviour fits a content box to its text, with or without a panel below.
 * Most tests bind a measurer with predictable heights, load a scene and compare rectangles.
 * Positions are those of centres, so a box of height h with its top at zero sits at -h/2. The last
 * test binds no measurer and relies on the estimate.
 */
#include "privacy/text_component_resize.hpp"

#include <algorithm>
#include <string>

#include "privacy/estimated_text_measurer.hpp"
#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

// 100 units a line, by the line breaks: the layout arithmetic without fonts.
class LineMeasurer final : public TextMeasurer {
public:
    float PreferredHeight(const TextLabel& label, float) const override {
        if (fixed >= 0) return fixed;
        return 100.0f * static_cast<float>(1 + std::count(label.text.begin(), label.text.end(), '\n'));
    }
    // A negative value means heights are counted from line breaks; zero or more overrides the
    // count.
    float fixed = -1;
};

// The fields are spliced in as raw JSON members, so they must come without surrounding braces.
std::string ResizeScene(const std::string& fields) {
    return R"({"objects": [{"name": "Content", "rect": {"x": 7, "y": 3, "w": 500, "h": 50},
        "behaviours": [{"type": "TextComponentResize", "fields": {)" +
           fields + R"(}}],
        "children": [{"name": "Text", "rect": {"x": 11, "y": 13, "w": 480, "h": 40}, "text": {"text": "one"}},
                     {"name": "Panel", "rect": {"x": 0, "y": 0, "w": 500, "h": 200}}]}]})";
}

class ResizeTest : public PrivacyTest {
protected:
    ResizeTest() {
        measurer = std::make_shared<LineMeasurer>();
        // Bound before any scene loads; the fixture keeps its own pointer so a test can still
        // change the height.
        engine->container().BindInstance<TextMeasurer>(measurer);
        Scene(
            "start",
            ResizeScene(
                R"("ChecksPanel": "Panel", "TextComponent": "Text", "Content": "Content", "isStartscreen": true)"));
        Scene("view",
              ResizeScene(R"("ChecksPanel": "Panel", "TextComponent": "Text", "Content": "Content")"));
        Scene("nopanel",
              ResizeScene(R"("TextComponent": "Text", "Content": "Content", "isStartscreen": true)"));
    }
    const RectTransform& Rect(const std::string& name) { return Obj(name)->rect; }
    std::shared_ptr<LineMeasurer> measurer;
};

TEST_F(ResizeTest, WithThePanelTheContentHoldsTextAndPanelFromItsTop) {
    measurer->fixed = 800;
    Load("start");
    // Text 800 plus panel 200 gives 1000, centred at -500.
    EXPECT_EQ(Rect("Content").size, (Vec2{500, 1000}));
    EXPECT_EQ(Rect("Content").position, (Vec2{7, -500}));
    // Inside the content the text's centre is 1000/2 - 800/2 = 100; x values stay as they were.
    EXPECT_EQ(Rect("Text").position, (Vec2{11, 100}));
    // The text's slot is the top 800 of the 1000, the panel the 200 under it.
    EXPECT_EQ(Rect("Text").size, (Vec2{480, 800}));
    EXPECT_EQ(Rect("Panel").position.y, -400);
}

TEST_F(ResizeTest, WithoutPanelsTheContentIsTheText) {
    measurer->fixed = 800;
    Load("view");
    EXPECT_EQ(Rect("Content").size, (Vec2{500, 800}));
    EXPECT_EQ(Rect("Content").position, (Vec2{7, -400}));
    EXPECT_EQ(Rect("Text").position, (Vec2{11, 0}));
    EXPECT_EQ(Rect("Panel").position.y, 0);
}

TEST_F(ResizeTest, WithoutAPanelReferenceTheStartLayoutChangesNothing) {
    measurer->fixed = 800;
    Load("nopanel");
    EXPECT_EQ(Rect("Content").size, (Vec2{500, 50}));
    EXPECT_EQ(Rect("Content").position, (Vec2{7, 3}));
    EXPECT_EQ(Rect("Text").position, (Vec2{11, 13}));
    // An explicit call is also a no-op while the start layout lacks its panel.
    Behaviour<TextComponentResize>().CallResize();
    EXPECT_EQ(Rect("Content").size, (Vec2{500, 50}));
    // The plain layout needs no panel.
    Behaviour<TextComponentResize>().CallResizeWithoutPanels();
    EXPECT_EQ(Rect("Content").size, (Vec2{500, 800}));
}

TEST_F(ResizeTest, ANewTextIsSizedAgainWithinTheFrame) {
    Load("start");
    // One line of 100 plus the panel's 200; three lines later give 300 + 200 = 500.
    EXPECT_EQ(Rect("Content").size.y, 300);
    Obj("Text")->text->text = "one\ntwo\nthree";
    Frame();
    EXPECT_EQ(Rect("Content").size.y, 500);
    EXPECT_EQ(Rect("Content").position.y, -250);
    EXPECT_EQ(Rect("Panel").position.y, -150);
}

// No measurer bound: the estimate.
using EstimatedResizeTest = PrivacyTest;

TEST_F(EstimatedResizeTest, WithoutABoundMeasurerTheEstimateSizesTheContent) {
    Scene("view", ResizeScene(R"("TextComponent": "Text", "Content": "Content")"));
    Load("view");
    const float oneLine = 36 * EstimatedTextMeasurer::kLineHeight;
    EXPECT_FLOAT_EQ(Obj("Content")->rect.size.y, oneLine);
    // There is no line break here, so the growth can come only from wrapping at the label's width.
    Obj("Text")->text->text = std::string(200, 'w');
    Frame();
    EXPECT_GT(Obj("Content")->rect.size.y, 5 * oneLine);
}

}  // namespace
}  // namespace purrlens::test
