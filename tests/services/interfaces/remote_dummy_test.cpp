/*
 * Pins the fixed answers of the dummy remote service, whose Initialize does all its work before it
 * returns.
 */
#include "services/interfaces/remote_dummy.hpp"

#include <gtest/gtest.h>

namespace {

using OrvaneRemote::RemoteDummy;
using OrvaneRemote::Scripts::Data::PlacementType;

TEST(RemoteDummy, InitializeRaisesOnFetchBeforeReturningACompletedTask) {
    RemoteDummy dummy;
    bool fetched = false;
    dummy.AddOnFetch([&] { fetched = true; });
    const auto task = dummy.Initialize();
    // No frame runs in between, so a listener added after Initialize would miss this event.
    EXPECT_TRUE(fetched);
    EXPECT_TRUE(task.IsCompleted());
}

TEST(RemoteDummy, AnswersTheDefaults) {
    RemoteDummy dummy;
    EXPECT_EQ(dummy.GetPlacementType(), PlacementType::default_);
    EXPECT_EQ(dummy.GetPrivacyText(), "");
    EXPECT_TRUE(dummy.ShouldEnableFeatureTest());
    EXPECT_TRUE(dummy.ShouldEnableFeatureTest2());
}

}  // namespace
