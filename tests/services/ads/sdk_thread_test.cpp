/*
 * Checks a worker that runs posted tasks one after another on its own thread. WaitIdle blocks
 * until the posted work is done, and the destructor runs whatever is still queued before it
 * returns.
 */
#include "services/ads/sdk/sdk_thread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using purrlens::SdkThread;

TEST(SdkThread, RunsTasksInOrderOffTheCallingThread) {
    std::vector<int> order;
    std::atomic<int> offThread{0};
    const auto caller = std::this_thread::get_id();
    {
        SdkThread thread("test");
        for (int i = 0; i < 100; ++i)
            thread.Post([&, i] {
                order.push_back(i);
                if (std::this_thread::get_id() != caller) ++offThread;
            });
        // The vector has no lock, so it may be read only after this wait.
        thread.WaitIdle();
        EXPECT_EQ(order.size(), 100u);
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(offThread, 100);
}

TEST(SdkThread, TheDestructorRunsWhatIsQueuedAndReleasesIt) {
    auto held = std::make_shared<int>(1);
    std::atomic<int> ran{0};
    {
        SdkThread thread("test");
        for (int i = 0; i < 10; ++i) thread.Post([&ran, held] { ++ran; });
    }
    EXPECT_EQ(ran, 10);
    // Every queued task held its own copy of the pointer, so a count of 1 shows that the tasks
    // were destroyed as well as run.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(SdkThread, AFailingTaskDoesNotStopTheThread) {
    SdkThread thread("test");
    std::atomic<bool> after{false};
    // An exception that left the thread's function would end the whole process, so the worker must
    // catch it.
    thread.Post([] { throw std::runtime_error("sdk fault"); });
    thread.Post([&] { after = true; });
    thread.WaitIdle();
    EXPECT_TRUE(after);
}

TEST(SdkThread, WaitIdleFromTheThreadItselfDoesNotHang) {
    SdkThread thread("test");
    std::atomic<bool> done{false};
    thread.Post([&] {
        // This task is itself unfinished work, so a plain wait here would wait for itself forever.
        thread.WaitIdle();
        done = true;
    });
    thread.WaitIdle();
    EXPECT_TRUE(done);
}

}  // namespace
