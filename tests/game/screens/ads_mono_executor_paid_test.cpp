/*
 * Checks how a revenue record passes from an SDK thread to the frame loop: Complete stores it, and
 * the next frame gives it to the callback.
 */
#include "game/screens/ads_mono_executor_paid.hpp"

#include <thread>
#include <vector>

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

using OrvaneAds::Scripts::Interfaces::AdValue;

class PaidHandOff : public ScreenTest {};

TEST_F(PaidHandOff, HandsTheLastRevenueRecordToTheFrameLoopOnce) {
    GameObject& o = engine->CreateObject("executor");
    AdsMonoExecutorPaid& ex = engine->AddBehaviour<AdsMonoExecutorPaid>(o);
    std::vector<std::int64_t> seen;
    ex.Construct([&](const AdValue& v) { seen.push_back(v.valueMicros); });
    std::thread sdk([&] {
        ex.Complete(AdValue{100, "USD", 1});
        ex.Complete(AdValue{250, "USD", 1});
    });
    // Joining first means both records are in before the checks, and keeps the test from racing
    // with the thread.
    sdk.join();
    EXPECT_TRUE(seen.empty());
    engine->RunFrame(kFrame);
    // There is one slot, not a queue: 250 has replaced 100.
    EXPECT_EQ(seen, std::vector<std::int64_t>{250});
    engine->RunFrame(kFrame);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(PaidHandOff, ACallbackMayCompleteAgainForTheNextFrame) {
    GameObject& o = engine->CreateObject("executor");
    AdsMonoExecutorPaid& ex = engine->AddBehaviour<AdsMonoExecutorPaid>(o);
    int calls = 0;
    ex.Construct([&](const AdValue& v) {
        // Completing from within the callback must neither recurse nor be lost. The new record
        // waits, so calls is 1 after the first frame and 2 after the second.
        if (++calls == 1) ex.Complete(AdValue{v.valueMicros + 1, "EUR", 0});
    });
    ex.Complete(AdValue{1, "EUR", 0});
    engine->RunFrame(kFrame);
    EXPECT_EQ(calls, 1);
    engine->RunFrame(kFrame);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace purrlens::test
