/*
 * Walks through the tutorials of six screens and checks that a dark layer covers the screen while
 * a tutorial runs and is gone once it ends. Each case names the scene, its layer, the object to
 * tap and the number of taps. The test opens the scene with the first-start flags set, checks the
 * layer before each tap and once more after the last.
 */
#include "game/screens/tutorial_dim.hpp"

#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

struct TutorialCase {
    const char* scene;
    const char* dim;     // the layer that dims the screen behind the bubble
    const char* bubble;  // tapped to move the tutorial on
    int taps;            // until the tutorial is over
};
void PrintTo(const TutorialCase& c, std::ostream* out) {
    *out << c.scene;
}

class TutorialDimming : public MetaScreenTest, public ::testing::WithParamInterface<TutorialCase> {
protected:
    // A translucent dark layer over the whole canvas, shown now.
    bool Dimmed(const std::string& path) {
        const GameObject* o = engine->Find(path);
        // A missing object, one without an image and one whose image is disabled all count as not
        // dimmed, so the last check passes whether the layer is removed or merely hidden.
        if (!o || !o->image || !o->image->enabled) return false;
        const PixelRect r = engine->PixelRectOf(*o);
        const Color& c = o->image->color;
        // The layer must reach across the 720 by 1280 canvas. The alpha limits exclude a fully
        // opaque layer as well as a barely visible one.
        return r.x <= 0 && r.y <= 0 && r.width >= 720 && r.height >= 1280 && c.r < 0.2f && c.g < 0.2f &&
               c.b < 0.2f && c.a > 0.3f && c.a < 0.8f;
    }
};

TEST_P(TutorialDimming, EveryTutorialDimsTheScreenBehindItsBubbleUntilItIsOver) {
    const TutorialCase& c = GetParam();
    Open(c.scene, [](Initializer& s) {
        s.first_start = true;
        s.first_start_gallery = s.first_start_rullet = s.first_start_shop = s.first_start_achiv = true;
    });
    engine->RunFrame(kFrame);
    EXPECT_TRUE(Dimmed(c.dim));
    for (int i = 0; i < c.taps; ++i) {
        EXPECT_TRUE(Dimmed(c.dim)) << "before tap " << i + 1;
        TapAndAct(c.bubble);
    }
    engine->RunFrame(kFrame);
    EXPECT_FALSE(Dimmed(c.dim));
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialDimming,
                         ::testing::Values(TutorialCase{"selected", "tutorial", "tutorial_click", 1},
                                           TutorialCase{"game", "tutorial", "tutorial_click", 4},
                                           TutorialCase{"gallery", "tutorial_dim", "tutorial_4", 2},
                                           TutorialCase{"rullet", "tutorial_dim", "Tutorial_rullet", 1},
                                           TutorialCase{"shop", "tutorial_dim", "Tutorial_shop", 1},
                                           TutorialCase{"achivment", "tutorial_dim", "Tutorial_achiv", 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace purrlens::test
