#include "game/screens/load_scene_asinc.hpp"

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class BackgroundLoad : public ScreenTest {};

TEST_F(BackgroundLoad, TheLoadingScreenGoesOnceTheSceneHasLoaded) {
    // A loading screen that survives the change (one under a persistent parent) removes itself.
    GameObject& screen = engine->CreateObject("Loadscreen(Clone)");
    engine->DontDestroyOnLoad(screen);
    engine->AddBehaviour<LoadSceneAsinc>(screen).LoadScene("rating_window");
    engine->RunFrame(kFrame);
    EXPECT_NE(engine->Find("Loadscreen(Clone)"), nullptr);
    EXPECT_EQ(engine->CurrentScene(), "") << "the load happens in the background, frames later";
    ASSERT_TRUE(RunUntilScene("rating_window", 1));
    engine->RunFrame(kFrame);
    EXPECT_EQ(engine->Find("Loadscreen(Clone)"), nullptr);
}

}  // namespace
}  // namespace purrlens::test
