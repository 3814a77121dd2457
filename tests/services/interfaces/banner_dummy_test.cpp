/*
 * Checks the dummy banner service through two visible effects, its load callback and the lines it
 * leaves in the shared log, which is cleared before the calls being judged.
 */
#include "services/interfaces/banner_dummy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"

namespace {

using OrvaneAds::Scripts::Dummy::BannerDummy;

TEST(BannerDummy, RequestWarnsThenRaisesOnBannerLoad) {
    BannerDummy dummy;
    std::vector<std::string> order;
    dummy.AddOnBannerLoad([&] {
        // The log is read inside the callback, because after RequestBanner returns both effects
        // are there and their order is gone.
        order.push_back(purrlens::Log::Recent().empty() ? "load before warning" : "load after warning");
    });
    purrlens::Log::ClearRecent();
    dummy.RequestBanner();
    EXPECT_EQ(order, (std::vector<std::string>{"load after warning"}));
}

TEST(BannerDummy, HeightAndLoadedAnswerWithoutWarning) {
    BannerDummy dummy;
    purrlens::Log::ClearRecent();
    EXPECT_EQ(dummy.GetBannerHeight(), 0.0f);
    EXPECT_TRUE(dummy.IsLoaded());
    EXPECT_TRUE(purrlens::Log::Recent().empty());
    dummy.ShowBanner();
    // The line from ShowBanner shows that the log was recording while the two getters stayed
    // quiet.
    EXPECT_EQ(purrlens::Log::Recent().size(), 1u);
}

}  // namespace
