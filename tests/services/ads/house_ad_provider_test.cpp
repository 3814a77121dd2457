/*
 * Drives the house advert provider through loads, shows, banners and input on a headless engine,
 * and checks what it reports back. Time moves only when a test runs the engine, so latency and
 * countdown are checked by stepping to just before and just after the moment they end. Load
 * answers are gathered through callbacks, while show events go to a shared journal whose order is
 * compared whole. The provider is a local of each test and so is destroyed before the world it
 * refers to.
 */
#include "services/ads/sdk/house_ad_provider.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads_world.hpp"

namespace {

using purrlens::AdFormat;
using purrlens::AdLoadRequest;
using purrlens::AdLoadResult;
using purrlens::AdShowEvents;
using purrlens::HouseAdProvider;

class HouseAdProviderTest : public ::testing::Test {
protected:
    // Half a second of latency and a five-second countdown leave room to look on both sides of
    // each limit, such as 0.4 s and then 0.6 s after a load.
    HouseAdProvider::Options Options() {
        HouseAdProvider::Options options;
        options.loadLatencySeconds = 0.5;
        options.countdownSeconds = 5;
        return options;
    }
    static AdLoadRequest Request(AdFormat format, std::string id = "unit") {
        AdLoadRequest request;
        request.network = "google";
        request.format = format;
        request.adUnitId = std::move(id);
        return request;
    }
    // Every event set made here writes to the same journal, so when two cards are shown in one
    // test their events appear in one sequence, in firing order.
    AdShowEvents Recorded() {
        AdShowEvents events;
        events.shown = [this] { journal.push_back("shown"); };
        events.paid = [this](const OrvaneAds::Scripts::Interfaces::AdValue& v) {
            journal.push_back("paid " + std::to_string(v.valueMicros));
        };
        events.earned = [this] { journal.push_back("earned"); };
        events.closed = [this] { journal.push_back("closed"); };
        return events;
    }
    void Seconds(double s) { world.engine.RunSeconds(s); }

    purrlens::test::AdsWorld world;
    std::vector<std::string> journal;
};

TEST_F(HouseAdProviderTest, LoadsAnswerAfterTheLatencyAndNofillFailsTheNextOnesAndTakesBackTheLoaded) {
    HouseAdProvider provider(world.engine, Options());
    std::vector<AdLoadResult> results;
    auto done = [&](const AdLoadResult& r) { results.push_back(r); };
    provider.Load(Request(AdFormat::Interstitial), done);
    Seconds(0.4);
    EXPECT_TRUE(results.empty());
    Seconds(0.2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].filled);

    // The advert loaded and not shown is taken back at once, as an expired one.
    provider.SetFill(AdFormat::Interstitial, false);
    // No frame has run since SetFill, so the withdrawal calls the load's callback directly. One
    // load can therefore answer twice: first filled, then not filled.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].filled);
    provider.Load(Request(AdFormat::Interstitial), done);
    provider.Load(Request(AdFormat::Rewarded), done);  // other formats keep filling
    Seconds(0.6);
    // Two earlier answers plus these two make four; they arrive in the order the loads were made.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_FALSE(results[2].filled);
    EXPECT_EQ(results[2].code, 3);
    EXPECT_EQ(results[2].message, "No fill");
    EXPECT_TRUE(results[3].filled);
    // Three loads were made but four answers came, so taking back a loaded advert does not count
    // as a request.
    EXPECT_EQ(provider.Requests().size(), 3u);

    // A load still on its way when nofill comes does not fill; a shown advert is not taken back.
    provider.Load(Request(AdFormat::Rewarded, "late"), done);
    // Showing the rewarded advert before the fill is switched off uses it up. Only the "late" load
    // then answers, which gives five results rather than six.
    provider.Show(Request(AdFormat::Rewarded), Recorded());
    provider.SetFill(AdFormat::Rewarded, false);
    Seconds(0.6);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_FALSE(results[4].filled);
}

TEST_F(HouseAdProviderTest, ACardCountsDownThenOffersItsCloseControl) {
    HouseAdProvider provider(world.engine, Options());
    provider.Show(Request(AdFormat::Rewarded, "rew"), Recorded());
    auto overlay = provider.Overlay();
    ASSERT_TRUE(overlay.has_value());
    EXPECT_EQ(overlay->adUnitId, "rew");
    EXPECT_FALSE(overlay->closable);
    // Close refuses with false during the countdown and leaves the card up, as the later overlay
    // checks confirm.
    EXPECT_FALSE(provider.Close());
    Seconds(2);
    // Five seconds less two leaves three; the tolerance allows for time passing in whole frames.
    EXPECT_NEAR(provider.Overlay()->secondsLeft, 3.0, 0.05);
    // This brings the total to 5.1 s, just past the countdown. The reward is earned by then
    // without the card having been closed.
    Seconds(3.1);
    overlay = provider.Overlay();
    EXPECT_TRUE(overlay->closable);
    EXPECT_TRUE(overlay->rewardEarned);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "earned"}));
    EXPECT_TRUE(provider.Close());
    EXPECT_FALSE(provider.Overlay().has_value());
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "earned", "closed"}));
}

TEST_F(HouseAdProviderTest, HeadlessCardsCloseByThemselvesAfterTwoSecondsPayingFirst) {
    auto options = Options();
    // The automatic close comes at 2 s, well inside the 5 s countdown, yet a rewarded card still
    // reports its reward before it closes.
    options.autoCloseSeconds = 2.0;
    options.revenueMicros = 700;
    HouseAdProvider provider(world.engine, options);
    provider.Show(Request(AdFormat::Rewarded), Recorded());
    Seconds(1.9);
    EXPECT_TRUE(provider.Overlay().has_value());
    Seconds(0.2);
    EXPECT_FALSE(provider.Overlay().has_value());
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "paid 700", "earned", "closed"}));

    // An interstitial takes the same path but has no reward, so "earned" is missing from its
    // journal.
    journal.clear();
    provider.Show(Request(AdFormat::Interstitial), Recorded());
    Seconds(2.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "paid 700", "closed"}));
}

// A full-screen advert owns the input: during the countdown the back key and taps reach no
// behaviour and change nothing; once the close control shows, the back key closes the card.
TEST_F(HouseAdProviderTest, ACardTakesEveryTapAndKeyAndTheBackKeyClosesItOnlyOnceClosable) {
    HouseAdProvider provider(world.engine, Options());
    auto& input = world.engine.input();
    provider.Show(Request(AdFormat::Interstitial), Recorded());
    Seconds(1);
    input.QueueBack();
    input.QueueTap({360, 640});
    input.QueueTapOn("Canvas/anything");
    // Queued input is only taken up by a frame. The checks below read what that frame left for the
    // game to see.
    world.engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(input.BackDown());
    EXPECT_TRUE(input.Taps().empty());
    EXPECT_TRUE(input.NamedTaps().empty());
    EXPECT_FALSE(input.PrimaryPointerDown());
    ASSERT_TRUE(provider.Overlay().has_value());
    // About 3.98 s should remain after one second and one frame, so a bound of 3.5 shows that the
    // input neither ended nor shortened the countdown.
    EXPECT_GT(provider.Overlay()->secondsLeft, 3.5);  // the countdown goes on
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));

    Seconds(4.1);
    ASSERT_TRUE(provider.Overlay()->closable);
    input.QueueBack();
    world.engine.RunFrame(1.0f / 60);
    // The press that closes the card is still hidden from the game in that same frame, so one back
    // key cannot both close the advert and act on the screen beneath.
    EXPECT_FALSE(input.BackDown());
    EXPECT_FALSE(provider.Overlay().has_value());
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "closed"}));

    // With no advert up the game gets its input again.
    input.QueueBack();
    input.QueueTap({360, 640});
    world.engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(input.BackDown());
    EXPECT_EQ(input.Taps().size(), 1u);
}

TEST_F(HouseAdProviderTest, ASecondCardWhileOneIsOnShowEndsAtOnce) {
    HouseAdProvider provider(world.engine, Options());
    provider.Show(Request(AdFormat::Interstitial, "first"), Recorded());
    provider.Show(Request(AdFormat::Interstitial, "second"), Recorded());
    // The first card gives "shown" and the second gives only "closed". A caller waiting for the
    // close event is thus answered even though its card never appeared, and the first card stays
    // up.
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(provider.Overlay()->adUnitId, "first");
}

TEST_F(HouseAdProviderTest, TheBannerStripShowsOnlyAFilledBanner) {
    HouseAdProvider provider(world.engine, Options());
    // Nothing has been loaded yet, so asking for the strip leaves it absent.
    provider.ShowBanner(Request(AdFormat::Banner, "ban"), {});
    EXPECT_FALSE(provider.BannerStrip().has_value());
    provider.Load(Request(AdFormat::Banner, "ban"), [](const AdLoadResult&) {});
    // No frame runs between the load and this show, so the strip does not wait for the load
    // latency to pass.
    provider.ShowBanner(Request(AdFormat::Banner, "ban"), {});
    ASSERT_TRUE(provider.BannerStrip().has_value());
    EXPECT_EQ(provider.BannerStrip()->adUnitId, "ban");
    // Hiding goes by advert unit id, so another unit's id leaves the strip in place.
    provider.HideBanner("other");
    EXPECT_TRUE(provider.BannerStrip().has_value());
    provider.HideBanner("ban");
    EXPECT_FALSE(provider.BannerStrip().has_value());
}

TEST_F(HouseAdProviderTest, BadOptionsBecomeSaneOnes) {
    auto options = Options();
    // A rate of -3 acts as never filling and 7 as always filling, for the banner and the
    // interstitial in turn. The negative latency acts as none, so one frame is enough for both
    // answers.
    options.fillRate[0] = -3;
    options.fillRate[1] = 7;
    options.loadLatencySeconds = -1;
    HouseAdProvider provider(world.engine, options);
    std::vector<bool> filled;
    provider.Load(Request(AdFormat::Banner), [&](const AdLoadResult& r) { filled.push_back(r.filled); });
    provider.Load(Request(AdFormat::Interstitial),
                  [&](const AdLoadResult& r) { filled.push_back(r.filled); });
    world.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(filled, (std::vector<bool>{false, true}));
}

}  // namespace
