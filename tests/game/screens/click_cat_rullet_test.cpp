/*
 * Opens won cats in the large viewer of the rullet gallery page and checks that looking at one
 * clears its new mark, in the state and in the store. The fixture stores two unseen cats and one
 * seen cat, and the shared exclamation mark has to stay until both unseen ones have been viewed.
 */
#include "game/screens/click_cat_rullet.hpp"

#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class RulletCatViewer : public MetaScreenTest {
protected:
    // The keys are written before Open, because the state picks them up when the menu loads.
    void SetUp() override {
        // Won earlier: 2 and 11 not looked at yet, 5 seen.
        for (int cat : {2, 5, 11}) store.SetInt(Key(keys::kCatUnlockedRullet, cat), 1);
        for (int cat : {2, 11}) store.SetInt(Key(keys::kCatNewRulletGallery, cat), 1);
        Open("gallery", [](Initializer& s) { s.Page = "rullet"; });
    }
    bool ViewerOpen() { return ImageShown("cat_backdrop") && ImageShown("cat") && ImageShown("cat_close"); }
};

TEST_F(RulletCatViewer, ShowsTheLargePictureAndClearsTheNewMark) {
    ASSERT_FALSE(ViewerOpen());
    Tap("cat_in_rullet_2");
    EXPECT_TRUE(ViewerOpen());
    EXPECT_EQ(Sprite("cat"), "full/2");
    EXPECT_FALSE(ImageShown("cat_new_rullet_2"));
    EXPECT_EQ(State().CatNewRulletGallery[2], 0);
    EXPECT_EQ(Stored(Key(keys::kCatNewRulletGallery, 2)), 0);
    EXPECT_TRUE(ImageShown("exclamation_point_rullet")) << "cat 11 is still new";
    Tap("cat_close");
    EXPECT_FALSE(ViewerOpen());
    EXPECT_EQ(Stored(Key(keys::kCatNewRulletGallery, 11)), 1);
}

TEST_F(RulletCatViewer, ViewingTheLastNewCatHidesTheCollectionMark) {
    Tap("cat_in_rullet_2");
    Tap("cat_close");
    // Cat 11 is reached by paging forward, after the viewer opened for cat 2 has been closed.
    Tap("Forward_page_2");
    Tap("cat_in_rullet_11");
    EXPECT_EQ(Sprite("cat"), "full/11");
    EXPECT_FALSE(ImageShown("exclamation_point_rullet"));
    EXPECT_EQ(Stored(Key(keys::kCatNewRulletGallery, 11)), 0);
}

// Goes through pictures 0 to 17, since a wrong number on one of them would open another cat's
// picture.
TEST_F(RulletCatViewer, EachPictureCarriesItsOwnNumber) {
    for (int i = 0; i < 18; ++i) {
        GameObject* picture = engine->Find("cat_in_rullet_" + std::to_string(i));
        ASSERT_NE(picture, nullptr);
        auto* viewer = picture->GetBehaviour<Click_cat_rullet>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->number, i);
        EXPECT_EQ(viewer->on_tap, "click_rullet_cat");
        EXPECT_EQ(viewer->cat_open.size(), 3u);
    }
}

}  // namespace
}  // namespace purrlens::test
