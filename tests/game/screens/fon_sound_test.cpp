/*
 * Checks that the music object starts playing once and stays the same object through scene
 * changes.
 */
#include "game/screens/fon_sound.hpp"

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class Music : public ScreenTest {};

TEST_F(Music, StartsOncePerRunAndSurvivesSceneLoads) {
    Enter("main");
    GameObject* fon = engine->Find("fon");
    ASSERT_NE(fon, nullptr);
    EXPECT_EQ(State().FonScore, 1);
    EXPECT_EQ(fon->audio->PlayCount(), 1);
    EXPECT_TRUE(fon->audio->IsPlaying());

    Load("game");
    EXPECT_EQ(engine->Find("fon"), fon) << "the music object outlives the menu";
    Load("main");
    EXPECT_EQ(engine->Find("fon"), fon) << "the menu's new copy went away";
    EXPECT_EQ(fon->audio->PlayCount(), 1) << "the music is not restarted";
    int copies = 0;
    // Walks all objects because Find returns a single match and would not reveal a second copy;
    // objects already marked destroyed are left out.
    engine->Walk([&](GameObject& o) { copies += !o.IsDestroyed() && o.name() == "fon"; });
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace purrlens::test
