/*
 * Drives the personalised adverts row through a small scene. A tap on Row or on Box flips the
 * toggle, stores the choice, hands it to the ads service and asks for new adverts; the tests
 * compare the toggle, the stored string and the fake service's journal. The stored value is the
 * inverse of the tick: "1" means not personalised, so the box is off.
 */
#include "privacy/personolized_ads_check.hpp"

#include <string>
#include <vector>

#include "privacy/control_state.hpp"
#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

using Entries = std::vector<std::string>;

class PersonalAdsCheckTest : public PrivacyTest {
protected:
    PersonalAdsCheckTest() {
        Scene("check", R"({"objects": [{"name": "Row", "image": {},
            "behaviours": [{"type": "PersonolizedAdsCheck", "fields": {"CheckBox": "Box"}}],
            "children": [{"name": "Box", "toggle": {"on": false}, "image": {}}]}]})");
    }
    GameObject& Box() { return *Obj("Box"); }
    const Entries& Ads() { return *adsService->journal.lines; }
};

TEST_F(PersonalAdsCheckTest, TheBoxShowsTheStoredChoice) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool ticked;
    };
    // Of these values only "1" unticks the box. The scene draws the box off, so a ticked result
    // shows that the behaviour set it.
    for (const Case c : {Case{nullptr, true}, Case{"0", true}, Case{"1", false}, Case{"yes", true}}) {
        if (c.stored)
            store.SetString("PersonolizedAdsCheck.NonPersonKey", c.stored);
        else
            store.DeleteKey("PersonolizedAdsCheck.NonPersonKey");
        Restart();
        Load("check");
        EXPECT_EQ(Box().toggle->isOn, c.ticked) << (c.stored ? c.stored : "nothing");
    }
}

TEST_F(PersonalAdsCheckTest, ATapStoresTheChoiceAndTheNewAdvertRequestsCarryIt) {
    Load("check");
    Tap("Row");
    EXPECT_FALSE(Box().toggle->isOn);
    EXPECT_EQ(store.GetString("PersonolizedAdsCheck.NonPersonKey", ""), "1");
    EXPECT_TRUE(adsService->nonPersonalized);
    // The npa suffix is read from the store at the moment of the request, so npa=1 proves that the
    // choice was stored before the adverts were asked for.
    EXPECT_EQ(Ads(), (Entries{"ads.SetNonPersonalized true", "banner.Request npa=1",
                              "interstitial.Request splash=false npa=1"}));

    Frame();
    Tap("Box");
    EXPECT_TRUE(Box().toggle->isOn);
    EXPECT_EQ(store.GetString("PersonolizedAdsCheck.NonPersonKey", ""), "0");
    EXPECT_FALSE(adsService->nonPersonalized);
    EXPECT_EQ(Ads().back(), "interstitial.Request splash=false npa=0");
}

TEST_F(PersonalAdsCheckTest, TwoTapsInOneFrameCountOnceAndTheBoxTakesTapsAgainAfterwards) {
    Load("check");
    engine->input().QueueTapOn("Row");
    engine->input().QueueTapOn("Row");
    Frame();
    EXPECT_EQ(store.GetString("PersonolizedAdsCheck.NonPersonKey", ""), "1");
    // Three lines make one change: the flag, the banner and the interstitial. A second change
    // would have added three more and put the stored value back to "0".
    EXPECT_EQ(Ads().size(), 3u);
    // The refresher runs after the taps of the frame.
    EXPECT_TRUE(ControlState::IsInteractable(Box()));
}

TEST_F(PersonalAdsCheckTest, WithAdvertsOffATapChangesNothing) {
    adsService->adsEnabled = false;
    Load("check");
    Tap("Row");
    Frame();
    EXPECT_TRUE(Box().toggle->isOn);
    // The key itself is checked, because a missing key and "0" both show a ticked box.
    EXPECT_FALSE(store.HasKey("PersonolizedAdsCheck.NonPersonKey"));
    EXPECT_TRUE(Ads().empty());
}

TEST_F(PersonalAdsCheckTest, WithoutBlocksYetTheChoiceIsStillStored) {
    adsService->RemoveBlocks();
    Load("check");
    Tap("Row");
    EXPECT_EQ(store.GetString("PersonolizedAdsCheck.NonPersonKey", ""), "1");
    // The service still learns the choice; the two request lines are what drops out.
    EXPECT_EQ(Ads(), (Entries{"ads.SetNonPersonalized true"}));
}

TEST_F(PersonalAdsCheckTest, WithoutACheckBoxNothingHappens) {
    // Row names no check box at all, while Label names an object that exists but has no toggle.
    Scene("bare",
          R"({"objects": [{"name": "Row", "image": {}, "behaviours": [{"type": "PersonolizedAdsCheck"}]},
        {"name": "Label", "text": {"text": "x"}, "behaviours": [{"type": "PersonolizedAdsCheck", "fields": {"CheckBox": "Label"}}]}]})");
    Load("bare");
    Tap("Row");
    Tap("Label");
    EXPECT_FALSE(store.HasKey("PersonolizedAdsCheck.NonPersonKey"));
    EXPECT_TRUE(Ads().empty());
    EXPECT_TRUE(Log::LastContaining("Label is not a check box"));
}

TEST_F(PersonalAdsCheckTest, TheRefresherStopsWhileHiddenAndStartsAgainWhenShown) {
    Load("check");
    Behaviour<PersonolizedAdsCheck>().Change();
    Obj("Row")->SetActive(false);
    Frames(2);
    // Hidden right after a change: nobody gives the box its taps back.
    EXPECT_FALSE(ControlState::IsInteractable(*engine->roots().front()->FindChild("Box")));
    // Reached through roots() because Find, which Obj and Shown use, does not return hidden
    // objects.
    engine->roots().front()->SetActive(true);
    EXPECT_TRUE(ControlState::IsInteractable(Box()));
    EXPECT_FALSE(Box().toggle->isOn);
}

}  // namespace
}  // namespace purrlens::test
