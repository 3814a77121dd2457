#include "engine/scheduler.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens {
namespace {

// Notes the frame of every step: started, then after one NextFrame, then after another.
Routine TwoFrames(const Engine& engine, std::vector<std::uint64_t>& frames) {
    frames.push_back(engine.time().frameCount);
    co_await NextFrame{};
    frames.push_back(engine.time().frameCount);
    co_await NextFrame{};
    frames.push_back(engine.time().frameCount);
}

// Starts TwoFrames from the hook it is told to use, on the first frame it runs in.
class Starter final : public Behaviour {
public:
    enum class From { Tap, Update, LateUpdate } from = From::Update;
    std::vector<std::uint64_t> frames;
    bool OnTap() override {
        if (from == From::Tap) Begin();
        return true;
    }
    void Update() override {
        if (from == From::Update) Begin();
    }
    void LateUpdate() override {
        if (from == From::LateUpdate) Begin();
    }

private:
    void Begin() {
        if (_begun) return;
        _begun = true;
        StartRoutine(TwoFrames(engine(), frames));
    }
    bool _begun = false;
};

class SchedulerFrameTest : public ::testing::Test {
protected:
    test::TempDir dir;
    HeadlessPlatform platform{dir.path()};
    MemorySettingsStore store;
    ManualWallClock clock{0};
    Engine engine{platform, store, clock, dir.path()};
};

// A wait for the next frame ends in the frame after the one it began in, wherever in the frame
// (or between frames) it began; never in the same frame's tick.
TEST_F(SchedulerFrameTest, NextFrameMeansTheNextFrameInsideOrOutsideAFrame) {
    struct Case {
        const char* where;
        Starter::From from;
    };
    for (const Case c : {Case{"tap handler", Starter::From::Tap}, Case{"Update", Starter::From::Update},
                         Case{"LateUpdate", Starter::From::LateUpdate}}) {
        SCOPED_TRACE(c.where);
        auto& starter = engine.AddBehaviour<Starter>(engine.CreateObject(std::string("starter ") + c.where));
        starter.from = c.from;
        engine.RunFrame(0.1f);  // first-frame step
        if (c.from == Starter::From::Tap) engine.input().QueueTapOn(std::string("starter ") + c.where);
        engine.RunFrame(0.1f);
        engine.RunFrame(0.1f);
        engine.RunFrame(0.1f);
        ASSERT_EQ(starter.frames.size(), 3u);
        EXPECT_EQ(starter.frames[1], starter.frames[0] + 1);
        EXPECT_EQ(starter.frames[2], starter.frames[0] + 2);
        engine.Destroy(starter.gameObject());
        engine.RunFrame(0.1f);
    }

    // Between frames (as the app does before the first frame, or a driver between two).
    std::vector<std::uint64_t> frames;
    int owner = 0;
    const auto before = engine.time().frameCount;
    engine.scheduler().StartRoutine(&owner, TwoFrames(engine, frames));
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{before, before + 1, before + 2}));
}

// Started from a due call inside Tick: the routine's next frame is the next tick as well.
TEST_F(SchedulerFrameTest, ARoutineStartedByAScheduledCallWaitsForTheNextFrame) {
    std::vector<std::uint64_t> frames;
    int owner = 0;
    engine.scheduler().Invoke(&owner, 0.15,
                              [&] { engine.scheduler().StartRoutine(&owner, TwoFrames(engine, frames)); });
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.1f);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], 2u);
    EXPECT_EQ(frames[1], 3u);
    EXPECT_EQ(frames[2], 4u);
}

// A scheduler ticked on its own (no engine) counts each tick as a frame.
TEST(Scheduler, BareTicksAreFrames) {
    Scheduler scheduler;
    int steps = 0;
    struct Local {
        static Routine Run(int& steps) {
            for (;;) {
                ++steps;
                co_await NextFrame{};
            }
        }
    };
    int owner = 0;
    scheduler.StartRoutine(&owner, Local::Run(steps));
    EXPECT_EQ(steps, 1);
    scheduler.Tick(0.1);
    EXPECT_EQ(steps, 2);
    scheduler.Tick(0.2);
    EXPECT_EQ(steps, 3);
    scheduler.CancelAll(&owner);
}

}  // namespace
}  // namespace purrlens
