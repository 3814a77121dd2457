/*
 * Checks the hand-over of callbacks from other threads to the frame loop. Enqueue stores a
 * callback, and a frame or a direct RunPending call later runs the stored ones in order on the
 * calling thread. The tests record results in plain variables without a lock, which works only
 * because the callbacks run on the test's own thread.
 */
#include "services/ads/main_thread_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads_world.hpp"
#include "engine/log.hpp"

namespace {

using OrvaneAds::Scripts::Common::MainThreadQueue;

class MainThreadQueueTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the engine exists by now although it is declared
    // below.
    MainThreadQueueTest() { MainThreadQueue::Initialize(world.engine); }
    purrlens::test::AdsWorld world;
    std::vector<std::string> ran;  // frame loop only
};

TEST_F(MainThreadQueueTest, TwoCallbacksFromAnotherThreadRunNextFrameInOrder) {
    world.engine.RunFrame(1.0f / 60);  // the queue's behaviour starts
    const std::thread::id frameLoop = std::this_thread::get_id();
    std::thread sdk([&] {
        MainThreadQueue::Enqueue(
            [&] { ran.push_back(std::this_thread::get_id() == frameLoop ? "first" : "wrong thread"); });
        MainThreadQueue::Enqueue([&] { ran.push_back("second"); });
    });
    // After the join both callbacks are surely queued, so an empty list proves that Enqueue only
    // stores them.
    sdk.join();
    EXPECT_TRUE(ran.empty());
    world.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // A further frame must add nothing: a callback leaves the queue once it has run.
    world.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MainThreadQueueTest, ACallbackQueuedByACallbackRunsInTheSamePass) {
    MainThreadQueue::Enqueue([&] {
        ran.push_back("outer");
        MainThreadQueue::Enqueue([&] { ran.push_back("inner"); });
        ran.push_back("outer done");
    });
    MainThreadQueue::Enqueue([&] { ran.push_back("next"); });
    MainThreadQueue::RunPending();
    // "next" was already waiting when "inner" was queued, so "inner" goes behind it. It also does
    // not interrupt "outer", which finishes first.
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "outer done", "next", "inner"}));
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, AFailingOrAbsentCallbackLosesNothingAfterIt) {
    MainThreadQueue::Enqueue([] { throw std::runtime_error("boom"); });
    // Neither an exception nor an empty function may escape RunPending or end the pass early.
    MainThreadQueue::Enqueue(nullptr);
    MainThreadQueue::Enqueue([&] { ran.push_back("after"); });
    MainThreadQueue::RunPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(purrlens::Log::LastContaining("boom").has_value());
}

// A callback that waits for an SDK thread which is itself enqueueing must not deadlock: the lock
// is never held while callbacks run.
TEST_F(MainThreadQueueTest, ACallbackMayWaitForAThreadThatEnqueues) {
    std::atomic<bool> enqueued{false};
    MainThreadQueue::Enqueue([&] {
        std::thread sdk([&] {
            MainThreadQueue::Enqueue([&] { ran.push_back("from sdk"); });
            enqueued = true;
        });
        // Blocks this callback until the other thread's Enqueue has returned. The callback it
        // queued still runs within the same RunPending call.
        sdk.join();
    });
    MainThreadQueue::RunPending();
    EXPECT_TRUE(enqueued);
    EXPECT_EQ(ran, (std::vector<std::string>{"from sdk"}));
}

TEST_F(MainThreadQueueTest, ManyThreadsEnqueueWhileFramesRun) {
    constexpr int threads = 4, perThread = 500;
    std::atomic<int> done{0};
    int count = 0;
    // Starting at -1 lets number 0 pass as the first. Each thread's numbers must then rise: 3
    // after 4, or 4 twice, clears the flag. Nothing is demanded about the order between threads.
    std::vector<int> lastSeen(threads, -1);
    bool ordered = true;
    std::vector<std::thread> sdks;
    for (int t = 0; t < threads; ++t)
        sdks.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                MainThreadQueue::Enqueue([&, t, i] {
                    ++count;
                    if (i <= lastSeen[t]) ordered = false;
                    lastSeen[t] = i;
                });
            // Raised only after this thread has queued all its callbacks, so the frame loop below
            // overlaps with the enqueueing.
            ++done;
        });
    while (done < threads) world.engine.RunFrame(1.0f / 60);
    for (auto& s : sdks) s.join();
    // Callbacks queued after the loop's last frame may still be waiting, so more frames run once
    // every thread has ended. The total must be 4 * 500 = 2000.
    world.engine.RunFrame(1.0f / 60);
    world.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(count, threads * perThread);
    EXPECT_TRUE(ordered);
}

TEST_F(MainThreadQueueTest, OneQueueObjectSurvivesAndASecondInitializeAddsNone) {
    // The fixture's constructor has already made the first call, so this is the second one.
    MainThreadQueue::Initialize(world.engine);
    int queues = 0;
    world.engine.Walk([&](purrlens::GameObject& o) {
        if (o.name() == "MainThreadQueue" && !o.IsDestroyed()) ++queues;
    });
    EXPECT_EQ(queues, 1);
    ASSERT_NE(MainThreadQueue::Instance, nullptr);
}

}  // namespace
