#pragma once

#include <memory>

#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "services/ads/sdk/ad_network_runtime.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {

// An engine on the headless back end with an in-memory store and a manual wall clock, and a
// clean main-thread queue.
struct AdsWorld {
    AdsWorld() : platform(dir.path()), engine(platform, store, clock, dir.path()) {
        OrvaneAds::Scripts::Common::MainThreadQueue::Clear();
    }
    ~AdsWorld() { OrvaneAds::Scripts::Common::MainThreadQueue::Clear(); }

    // Lets the SDK thread hand over what it has, then runs the queue as the next frame would.
    static void Deliver(AdNetworkRuntime& runtime) {
        runtime.Thread().WaitIdle();
        OrvaneAds::Scripts::Common::MainThreadQueue::RunPending();
    }

    TempDir dir;
    MemorySettingsStore store;
    ManualWallClock clock{*ToTicks(DateTime{2026, 12, 20, 3, 5, 9})};
    HeadlessPlatform platform;
    Engine engine;
};

}  // namespace purrlens::test
