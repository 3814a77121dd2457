/*
 * Checks that a scene button clicks at once, then changes scene after a delay with an interstitial
 * request that names the target. A button added by hand with no scene set must click and do
 * nothing more.
 */
#include "game/screens/button_scene.hpp"

#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

class SceneButton : public MetaScreenTest {};

TEST_F(SceneButton, TheShopIsOneTapFromTheRouletteBehindAnInterstitial) {
    Open("rullet");
    const int clicks = Clicks();
    Tap("Go_shop");
    EXPECT_EQ(Clicks(), clicks + 1);
    // Still inside the delay, so no advert may have been requested yet.
    Run(0.4);
    EXPECT_TRUE(adsService->interstitial.targets.empty());
    ASSERT_TRUE(RunUntilScene("shop", 2));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"shop"});
}

TEST_F(SceneButton, WithoutASceneItOnlyClicks) {
    Open("rullet");
    GameObject& o = engine->CreateObject("Somewhere", engine->Find("Canvas"));
    o.image = Image{};
    auto& button = engine->AddBehaviour<button_scene>(o);
    button.click = &*Obj("click_sound")->audio;
    const int clicks = Clicks();
    Tap("Canvas/Somewhere");
    Run(1);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(engine->CurrentScene(), "rullet");
    EXPECT_TRUE(adsService->interstitial.targets.empty());
}

}  // namespace
}  // namespace purrlens::test
