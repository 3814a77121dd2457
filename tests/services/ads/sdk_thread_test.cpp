#include "services/ads/sdk/sdk_thread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include "scripted_ad_provider.hpp"
#include "services/ads/sdk/gma_mobile_ads.hpp"
#include "services/ads/sdk/yma_mobile_ads.hpp"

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

TEST(SdkThread, StopRunsWhatIsQueuedAndDropsLaterPosts) {
    SdkThread thread("test");
    std::atomic<int> ran{0};
    for (int i = 0; i < 10; ++i) thread.Post([&ran] { ++ran; });
    thread.Stop();
    EXPECT_EQ(ran, 10);
    auto held = std::make_shared<int>(1);
    thread.Post([&ran, held] { ++ran; });
    thread.Stop();
    EXPECT_EQ(ran, 10);
    EXPECT_EQ(held.use_count(), 1);
}

// A task that reaches into the network class itself, as the SDK's own work does.
void QueueWorkOnTheNetwork(purrlens::gma::MobileAds& network, std::atomic<int>& ran) {
    network.Initialize([&ran] { ++ran; });
}
void QueueWorkOnTheNetwork(purrlens::yma::MobileAds& network, std::atomic<int>& ran) {
    network.Thread().Post([&network, &ran] {
        (void)network.ToLoadRequest({});
        ++ran;
    });
}

// The SDK thread belongs to the shared base, which outlives the network class at teardown: work
// queued just before a restart or quit must still run on the whole object (UBSan says when not).
template <typename Network>
class NetworkTeardownTest : public ::testing::Test {};
using Networks = ::testing::Types<purrlens::gma::MobileAds, purrlens::yma::MobileAds>;
TYPED_TEST_SUITE(NetworkTeardownTest, Networks);

TYPED_TEST(NetworkTeardownTest, WorkQueuedAtTeardownRunsOnTheWholeNetwork) {
    purrlens::test::ScriptedAdProvider provider;
    std::atomic<int> ran{0};
    auto network = std::make_unique<TypeParam>(provider);
    SdkThread& thread = network->Thread();
    // Holds the thread until teardown has begun, so the work below is still queued when it does.
    thread.Post([&thread] {
        while (!thread.Stopping()) std::this_thread::yield();
    });
    QueueWorkOnTheNetwork(*network, ran);
    // What the network is when the queued work runs: the base alone once the network class is gone.
    std::atomic<bool> whole{false};
    thread.Post([runtime = static_cast<purrlens::AdNetworkRuntime*>(network.get()), &whole] {
        whole = typeid(*runtime) == typeid(TypeParam);
    });
    network.reset();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(whole);
}

}  // namespace
