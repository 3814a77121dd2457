/*
 * Drives the rating dialog through its stars, its comment panel and its ways out. One to three
 * stars open the comment panel and leave the offer standing, while four or five end the offer,
 * open the store page and leave the dialog. Where it leads afterwards depends on the Page held in
 * the state, and whether it may be offered again depends on a stored flag. The typing tests feed
 * the engine's input queue and run a frame before reading the result.
 */
#include "game/screens/rate_script.hpp"

#include <algorithm>

#include "game/screens/store_links.hpp"
#include "game/state/game_keys.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class RateDialog : public ScreenTest {
protected:
    // Page is set once the scene is already running, so these tests rely on the dialog reading it
    // when it leaves, not when it opens.
    void Open(const std::string& page) {
        Enter("rating_window");
        State().Page = page;
    }
    // An absent key reads as 1, the offer still standing. A test that must prove nothing was
    // written therefore also asks HasKey.
    int RateOn() { return store.GetInt(keys::kRateOn, 1); }
};

TEST_F(RateDialog, FewStarsOpenTheCommentPanelAndKeepTheOffer) {
    Open("end");
    // The panel is not closed between taps, so the stars must stay tappable while it is open. Each
    // tapped star's own behaviour holds its number.
    for (int stars = 1; stars <= 3; ++stars) {
        Tap("star_" + std::to_string(stars));
        EXPECT_EQ(engine->Find("star_" + std::to_string(stars))->GetBehaviour<RATE_script>()->rate_numb,
                  stars);
    }
    EXPECT_NE(engine->Find("rate_fase"), nullptr);
    Run(2);
    EXPECT_EQ(engine->CurrentScene(), "rating_window");
    EXPECT_EQ(RateOn(), 1);
    EXPECT_FALSE(store.HasKey(keys::kRateOn));
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(RateDialog, TheStarsShowTheChosenRating) {
    Open("end");
    // Turns the row into a string with one character per star, such as "***.." for three, so a
    // failure shows the whole row at once.
    const auto filled = [&] {
        std::string stars;
        for (int i = 1; i <= 5; ++i)
            stars += engine->Find("star_" + std::to_string(i))->image->sprite == "ui/star" ? '*' : '.';
        return stars;
    };
    EXPECT_EQ(filled(), ".....") << "nothing chosen yet";
    Tap("star_3");
    // The panel is closed before the row is read, which shows that the rating outlasts it.
    Tap("btn_close_comment");
    EXPECT_EQ(filled(), "***..");
    // Going from 3 down to 1 must empty stars 2 and 3 again, not just fill star 1.
    Tap("star_1");
    Tap("btn_close_comment");
    EXPECT_EQ(filled(), "*....");
}

class HighRating : public RateDialog, public ::testing::WithParamInterface<int> {};

TEST_P(HighRating, EndsTheOfferOpensTheStorePageAndLeaves) {
    Open("end");
    Tap("star_" + std::to_string(GetParam()));
    // Checked straight after the tap: the offer is ended before the scene changes.
    EXPECT_EQ(RateOn(), 0);
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], StoreLinks::Of(*engine).DetailsPage(platform.appIdentifier));
    // The line above compares with the same link builder and would agree with any mistake in it.
    // This one pins the path and the identifier as literal text.
    EXPECT_NE(platform.opened[0].find("/store/apps/details?id=com.purrlens.prank"), std::string::npos);
    ASSERT_TRUE(RunUntilScene("selected", 0.1));
}

INSTANTIATE_TEST_SUITE_P(Stars, HighRating, ::testing::Values(4, 5));

// The pair holds the Page the dialog came from and the scene it must return to.
class ReturnScene : public RateDialog,
                    public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(ReturnScene, FollowsThePageTheDialogWasOpenedFrom) {
    Open(GetParam().first);
    Tap("btn_close");
    EXPECT_EQ(RateOn(), 0);
    EXPECT_EQ(std::count(platform.soundsPlayed.begin(), platform.soundsPlayed.end(), "sounds/click.wav"), 1);
    ASSERT_TRUE(RunUntilScene(GetParam().second, 0.1));
    // Closing the dialog must go straight to the next scene, without an interstitial on the way.
    EXPECT_TRUE(adsService->interstitial.targets.empty());
}

// Only "first" leads back to the menu. The other three values share "selected".
INSTANTIATE_TEST_SUITE_P(Pages, ReturnScene,
                         ::testing::Values(std::pair{"first", "main"}, std::pair{"end", "selected"},
                                           std::pair{"second", "selected"}, std::pair{"rullet", "selected"}));

TEST_F(RateDialog, SendThanksAndLeavesAfterASecondAndAHalf) {
    Open("first");
    Tap("star_2");
    Tap("btn_send");
    EXPECT_TRUE(ImageShown("Message"));
    EXPECT_TRUE(TextShown("Text_maxlvl"));
    // The thanks lies clear of the comment, which stays readable beside it.
    const PixelRect thanks = engine->PixelRectOf(*engine->Find("Message"));
    const PixelRect comment = engine->PixelRectOf(*engine->Find("comment_box"));
    // Holds when one rectangle ends above or exactly where the other begins, whichever is on top.
    // Only the vertical extent counts.
    EXPECT_TRUE(thanks.y >= comment.y + comment.height || comment.y >= thanks.y + thanks.height)
        << "thanks at y " << thanks.y << ".." << thanks.y + thanks.height << ", comment at y " << comment.y
        << ".." << comment.y + comment.height;
    EXPECT_EQ(engine->Find("send_sound")->audio->PlayCount(), 1);
    // Unlike a high rating, sending does not end the offer at once: the flag is still 1 here and 0
    // only after the scene has changed.
    EXPECT_EQ(RateOn(), 1);
    // Brackets the delay: still here after 1.4 seconds, gone within the next 0.2.
    Run(1.4);
    EXPECT_EQ(engine->CurrentScene(), "rating_window");
    ASSERT_TRUE(RunUntilScene("main", 0.2));
    EXPECT_EQ(RateOn(), 0);
    EXPECT_TRUE(platform.opened.empty());
}

// The comment panel takes real typing, input-method composition included, and closes by its own
// control or the back key; nothing typed is kept.
TEST_F(RateDialog, TheCommentPanelTakesTypingAndClosesByItsControlOrTheBackKey) {
    Open("first");
    Tap("star_2");
    engine->RunFrame(kFrame);
    EXPECT_TRUE(engine->input().TextEntryWanted());
    // Where the input method's candidate box goes: by the comment box, 540 x 170, mid-canvas.
    const PixelRect field = engine->input().TextEntryField();
    EXPECT_EQ(field.width, 540);
    EXPECT_EQ(field.height, 170);
    EXPECT_EQ(field.x, 90);
    EXPECT_GT(field.y, 0);
    EXPECT_LT(field.y + field.height, 1280);
    // An empty comment shows just the caret, which the later expectations carry at the end of the
    // text.
    EXPECT_EQ(Text("comment_text"), "|");
    EXPECT_NE(engine->Find("comment_placeholder"), nullptr);

    engine->input().QueueText("Привет, кот");
    engine->RunFrame(kFrame);
    EXPECT_EQ(Text("comment_text"), "Привет, кот|");
    EXPECT_EQ(engine->Find("comment_placeholder"), nullptr);
    // Each erase must remove a whole letter, though a Cyrillic letter takes two bytes in UTF-8.
    // Two erases turn "кот" into "к", and the composed "ик" makes it "кик".
    engine->input().QueueErase();
    engine->input().QueueErase();
    engine->input().SetComposition("ик");  // still being composed: shown after the text
    engine->RunFrame(kFrame);
    EXPECT_EQ(Text("comment_text"), "Привет, кик|");
    // The composition is cleared before its text is committed, or "ик" would appear twice. With
    // the tab and the newline dropped, the visible text stays the same.
    engine->input().SetComposition("");
    engine->input().QueueText("\tик\n");  // control characters are no text
    engine->RunFrame(kFrame);
    EXPECT_EQ(Text("comment_text"), "Привет, кик|");

    Tap("btn_close_comment");
    EXPECT_EQ(engine->Find("rate_fase"), nullptr);
    // The input system learns that the field is gone only when a frame runs.
    engine->RunFrame(kFrame);
    EXPECT_FALSE(engine->input().TextEntryWanted()) << "text entry ends with the panel";
    EXPECT_EQ(RateOn(), 1) << "the offer stays open";
    EXPECT_EQ(engine->CurrentScene(), "rating_window");

    // Opens the panel again so that the first back press has something to close. That press must
    // stop at the panel and leave dialog and offer alone.
    Tap("star_1");
    Back();
    EXPECT_EQ(engine->Find("rate_fase"), nullptr);
    EXPECT_EQ(engine->CurrentScene(), "rating_window");
    EXPECT_EQ(RateOn(), 1);
    // With the panel closed the back key closes the dialog as its close button does.
    Back();
    EXPECT_EQ(RateOn(), 0);
    ASSERT_TRUE(RunUntilScene("main", 0.1));
}

TEST_F(RateDialog, TheCommentStopsAtItsLengthLimit) {
    Open("first");
    Tap("star_3");
    // Of the 250 characters typed, the first 200 stay: 150 a and 50 b. The two letters show that
    // the end is cut and not the start, and the caret does not count towards the limit.
    engine->input().QueueText(std::string(150, 'a') + std::string(100, 'b'));
    engine->RunFrame(kFrame);
    EXPECT_EQ(Text("comment_text"), std::string(150, 'a') + std::string(50, 'b') + "|");
}

}  // namespace
}  // namespace purrlens::test
