/*
 * Checks how a remote string becomes policy text: no result means the scene keeps its own,
 * anything else comes back with its escapes decoded. Each test fills the fake remote, calls Fetch
 * and compares.
 */
#include "privacy/remote_policy_text.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "fake_services.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens {
namespace {

class RemotePolicyTextTest : public ::testing::Test {
protected:
    // The recent log is shared by the whole process; lines left by an earlier test would upset the
    // checks below.
    RemotePolicyTextTest() { Log::ClearRecent(); }
    test::FakeRemote remote;
};

TEST_F(RemotePolicyTextTest, BaseAndEmptyLeaveTheScenesText) {
    for (const char* value : {"base", ""}) {
        remote.privacyText = value;
        EXPECT_FALSE(RemotePolicyText::Fetch(remote).has_value()) << '"' << value << '"';
    }
    // Only the exact word: the policy may well begin with it.
    remote.privacyText = "Base";
    EXPECT_EQ(RemotePolicyText::Fetch(remote), "Base");
}

TEST_F(RemotePolicyTextTest, EscapesAreDecodedToPlainText) {
    remote.privacyText = R"(Privacy\r\nPolicy \u00e9t\u00e9\x00\ttab)";
    EXPECT_EQ(RemotePolicyText::Fetch(remote), "Privacy\nPolicy \xc3\xa9t\xc3\xa9 tab");
    EXPECT_FALSE(Log::LastContaining("cannot be decoded"));
}

TEST_F(RemotePolicyTextTest, AMalformedEscapeKeepsTheBuiltInTextAndIsLoggedOnce) {
    // One bad escape rejects the whole text. The \n is valid, so the count is 2, not 3.
    remote.privacyText = R"(Read \q and \w\n)";
    EXPECT_FALSE(RemotePolicyText::Fetch(remote).has_value());
    const auto line = Log::LastContaining("cannot be decoded");
    ASSERT_TRUE(line);
    EXPECT_NE(line->find(R"(2 escape sequence(s) that cannot be decoded (\q, \w))"), std::string::npos)
        << *line;
    const auto recent = Log::Recent();
    EXPECT_EQ(
        std::count_if(recent.begin(), recent.end(),
                      [](const std::string& l) { return l.find("cannot be decoded") != std::string::npos; }),
        1);
}

}  // namespace
}  // namespace purrlens
