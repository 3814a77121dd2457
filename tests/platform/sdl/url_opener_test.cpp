/*
 * Checks which addresses UrlOpener turns into a command line and how it tracks the program it
 * starts. The table test calls Arguments alone, so no process runs for it. The later tests swap
 * the opener for small commands and follow Open, Running, Reap and TakeFailures in that order,
 * since an ended program is counted until Reap collects it. Log is shared by these tests, so those
 * that look for a line clear it first.
 */
#include "platform/sdl/url_opener.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/log.hpp"

namespace purrlens {
namespace {

struct Case {
    std::string url;
    bool openable;
};

// Must stay in the namespace of Case, where GoogleTest looks it up by argument type. The cut at 60
// characters keeps the 5008-character address from flooding a failure message.
void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.openable ? "open " : "refuse ") << c.url.substr(0, 60);
}

class Addresses : public ::testing::TestWithParam<Case> {};

TEST_P(Addresses, OnlyAbsoluteWebAddressesPass) {
    UrlOpener opener("xdg-open");
    const auto args = opener.Arguments(GetParam().url);
    if (GetParam().openable) {
        ASSERT_TRUE(args);
        // The address is one argument of its own, exactly as given: no shell ever reads it.
        EXPECT_EQ(*args, (std::vector<std::string>{"xdg-open", GetParam().url}));
    } else {
        EXPECT_FALSE(args);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SdlOpener, Addresses,
    ::testing::Values(Case{"https://play.example.com/store/apps/details?id=com.purrlens.prank", true},
                      Case{"http://example.com", true}, Case{"HTTPS://Example.com/a", true},
                      Case{"https://example.com/$(reboot);rm", true},  // harmless as a single argument
                      Case{"https://пример.рф/", true}, Case{"file:///etc/passwd", false},
                      Case{"javascript:alert(1)", false}, Case{"mailto:a@b.c", false},
                      Case{"ftp://example.com", false}, Case{"", false}, Case{"https://", false},
                      Case{"https:///path", false}, Case{"http:example.com", false}, Case{"--help", false},
                      Case{" https://example.com", false}, Case{"https://example.com/a b", false},
                      Case{"https://example.com/\n--x", false}, Case{"https://example.com/\t", false},
                      Case{std::string("https://ex\0ample.com", 20), false},
                      Case{"https://" + std::string(5000, 'a'), false}));

TEST(UrlOpener, RefusedAddressIsLoggedAndNothingStarts) {
    UrlOpener opener("true");
    Log::ClearRecent();
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_EQ(opener.Running(), 0u);
    EXPECT_TRUE(Log::LastContaining("refused to open \"file:///etc/passwd\""));
}

TEST(UrlOpener, StartsTheOpenerAndCollectsItWhenItEnds) {
    UrlOpener opener("true");  // stands in for xdg-open: exits at once
    EXPECT_TRUE(opener.Open("https://example.com"));
    EXPECT_EQ(opener.Running(), 1u);
    // Waits at most about 5 seconds, 500 rounds of 10 ms, so a program that never ends fails the
    // test instead of hanging it.
    for (int i = 0; i < 500 && opener.Running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.Reap();
    }
    EXPECT_EQ(opener.Running(), 0u);
    EXPECT_EQ(opener.TakeFailures(), 0u);
}

TEST(UrlOpener, AFailingOpenerIsReportedWhenCollected) {
    UrlOpener opener("false");
    Log::ClearRecent();
    // Open succeeds because the program did start; its failing exit status is known only once Reap
    // collects it.
    EXPECT_TRUE(opener.Open("https://example.com"));
    for (int i = 0; i < 500 && opener.Running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.Reap();
    }
    EXPECT_TRUE(Log::LastContaining("false reported a failure"));
    EXPECT_EQ(opener.TakeFailures(), 1u);
    EXPECT_EQ(opener.TakeFailures(), 0u) << "each failure is told once";
}

TEST(UrlOpener, AMissingOpenerFailsWithoutACrash) {
    UrlOpener opener("purrlens-no-such-opener");
    Log::ClearRecent();
    // Unlike a program that starts and then fails, one that cannot be started makes Open itself
    // return false and leaves nothing to collect.
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_EQ(opener.Running(), 0u);
    EXPECT_TRUE(Log::LastContaining("could not start purrlens-no-such-opener"));
}

}  // namespace
}  // namespace purrlens
