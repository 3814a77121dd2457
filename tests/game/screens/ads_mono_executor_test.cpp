/*
 * Checks the executor that moves an SDK callback onto the frame loop. Complete, called from
 * another thread, marks work as pending, and the next frame runs the callback once.
 */
#include "game/screens/ads_mono_executor.hpp"

#include <thread>

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class HandOff : public ScreenTest {
protected:
    // Each call makes a new object with its own executor, which is how the second test gets a
    // rival.
    AdsMonoExecutor& Executor() {
        GameObject& o = engine->CreateObject("executor");
        return engine->AddBehaviour<AdsMonoExecutor>(o);
    }
};

TEST_F(HandOff, RunsTheCallbackOnceOnTheNextFrameAndOnTheFrameLoop) {
    AdsMonoExecutor& ex = Executor();
    int calls = 0;
    // Recorded inside the callback to prove that it ran on the thread calling RunFrame and not on
    // the SDK thread.
    std::thread::id ranOn;
    ex.Construct([&] {
        ++calls;
        ranOn = std::this_thread::get_id();
    });
    std::thread sdk([&] {
        ex.Complete();
        ex.Complete();
    });
    sdk.join();
    EXPECT_EQ(calls, 0) << "Complete only raises the flag";
    engine->RunFrame(kFrame);
    EXPECT_EQ(calls, 1) << "two completions before the frame run the callback once";
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    engine->RunFrame(kFrame);
    EXPECT_EQ(calls, 1);
    ex.Complete();
    engine->RunFrame(kFrame);
    EXPECT_EQ(calls, 2);
}

TEST_F(HandOff, ASecondExecutorRemovesItself) {
    AdsMonoExecutor& first = Executor();
    Executor();
    engine->RunFrame(kFrame);
    // After a frame the first executor is still the registered instance and the one a search
    // finds.
    EXPECT_EQ(AdsMonoExecutor::Instance, &first);
    EXPECT_EQ(engine->FindBehaviour<AdsMonoExecutor>(), &first);
}

}  // namespace
}  // namespace purrlens::test
