/*
 * Checks how stored settings are read as consent answers, using an in-memory store in place of a
 * real one. The accept and decline keys count only when they hold the integer 1, while the
 * non-personalised choice is kept as text and falls back to "0". Reading a bad value gives the
 * unanswered or default result; reporting it to the log is a separate call, ReportBadValues.
 */
#include "privacy/consent_keys.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens {
namespace {

TEST(ConsentKeysTest, OnlyAStoredOneCountsAsAnAnswer) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> put;
        bool accepted, declined;
    };
    // The type matters as well as the value: the text "1" under an integer key is no answer, and
    // neither is the integer 2.
    const std::vector<Case> cases = {
        {"nothing stored", [](SettingsStore&) {}, false, false},
        {"accepted", [](SettingsStore& s) { s.SetInt(ConsentKeys::kAppear, 1); }, true, false},
        {"declined", [](SettingsStore& s) { s.SetInt(ConsentKeys::kCancel, 1); }, false, true},
        {"zeros",
         [](SettingsStore& s) {
             s.SetInt(ConsentKeys::kAppear, 0);
             s.SetInt(ConsentKeys::kCancel, 0);
         },
         false, false},
        {"another number", [](SettingsStore& s) { s.SetInt(ConsentKeys::kAppear, 2); }, false, false},
        {"a text", [](SettingsStore& s) { s.SetString(ConsentKeys::kAppear, "1"); }, false, false},
    };
    for (const auto& c : cases) {
        // A new store for each case, so an answer put by one row cannot leak into the next.
        MemorySettingsStore store;
        c.put(store);
        EXPECT_EQ(ConsentKeys::Accepted(store), c.accepted) << c.name;
        EXPECT_EQ(ConsentKeys::Declined(store), c.declined) << c.name;
        EXPECT_EQ(ConsentKeys::Answered(store), c.accepted || c.declined) << c.name;
    }
}

TEST(ConsentKeysTest, TheNonPersonalisedChoiceIsZeroOrOne) {
    MemorySettingsStore store;
    EXPECT_EQ(ConsentKeys::NonPersonChoice(store), "0");
    // Only the exact text "1" reads as "1"; " 1" with its leading space gives "0". The rows share
    // one store, so "yes" coming after "1" also shows that the earlier choice does not linger.
    for (const auto& [stored, read] : std::vector<std::pair<std::string, std::string>>{
             {"0", "0"}, {"1", "1"}, {"yes", "0"}, {"", "0"}, {" 1", "0"}}) {
        store.SetString(ConsentKeys::kNonPerson, stored);
        EXPECT_EQ(ConsentKeys::NonPersonChoice(store), read) << '"' << stored << '"';
    }
    store.SetInt(ConsentKeys::kNonPerson, 1);
    EXPECT_EQ(ConsentKeys::NonPersonChoice(store), "0");
}

TEST(ConsentKeysTest, BadStoredValuesAreReportedOneLineEach) {
    MemorySettingsStore store;
    Log::ClearRecent();
    ConsentKeys::ReportBadValues(store);
    store.SetInt(ConsentKeys::kAppear, 1);
    store.SetInt(ConsentKeys::kCancel, 0);
    store.SetString(ConsentKeys::kNonPerson, "1");
    ConsentKeys::ReportBadValues(store);
    // Covers both calls above: keys that are absent and keys with valid values, zero included, add
    // no line.
    EXPECT_TRUE(Log::Recent().empty());

    // One bad value per key: a number out of range, a text where a number belongs, and a text
    // other than "0" or "1". Three bad keys give exactly three lines.
    store.SetInt(ConsentKeys::kAppear, 7);
    store.SetString(ConsentKeys::kCancel, "True");
    store.SetString(ConsentKeys::kNonPerson, "maybe");
    ConsentKeys::ReportBadValues(store);
    EXPECT_EQ(Log::Recent().size(), 3u);
    EXPECT_TRUE(Log::LastContaining("\"PrivacyPolicyApplyWindow.Appear\" is not 0 or 1"));
    EXPECT_TRUE(Log::LastContaining("\"PrivacyPolicyApplyWindow.Cancel\" is not 0 or 1"));
    EXPECT_TRUE(Log::LastContaining("\"PersonolizedAdsCheck.NonPersonKey\" is not"));
}

}  // namespace
}  // namespace purrlens
