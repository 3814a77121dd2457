/*
 * Runs the function that turns stored privacy choices into a "0" or "1" answer against small
 * in-memory stores.
 */
#include "services/ads/non_personalized_choice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/memory_settings_store.hpp"

namespace {

using OrvaneAds::Scripts::Additional::NonPersonalizedChoice;

// A single key holding exactly "1" is enough for "1". Missing keys, "0" and other text such as
// "yes" all leave the answer at "0".
TEST(NonPersonalizedChoice, AnyOfTheThreeStoredChoicesAtOneAsksForNonPersonalised) {
    const struct {
        std::vector<std::pair<const char*, const char*>> stored;
        const char* expected;
    } cases[] = {
        {{}, "0"},
        {{{"PersonilizedAds", "1"}}, "1"},
        {{{"GoogleAds.PersonilizedAds", "1"}}, "1"},
        {{{"PersonolizedAdsCheck.NonPersonKey", "1"}}, "1"},
        {{{"PersonolizedAdsCheck.NonPersonKey", "0"}, {"GoogleAds.PersonilizedAds", "0"}}, "0"},
        {{{"GoogleAds.PersonilizedAds", "yes"}}, "0"},
    };
    for (const auto& c : cases) {
        // A fresh store for each case keeps one case's keys from deciding the next.
        purrlens::MemorySettingsStore store;
        for (const auto& [key, value] : c.stored) store.SetString(key, value);
        EXPECT_EQ(NonPersonalizedChoice(store), c.expected) << c.stored.size();
    }
}

}  // namespace
