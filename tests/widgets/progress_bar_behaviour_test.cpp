/*
 * Runs the progress bar behaviour in an engine on the headless platform, with frame lengths chosen
 * by each test, and checks the fill's width and position, the label and the completion callback.
 * Setting a value moves a target at once, while the visible fill follows over the frames at
 * ProgressSpeed width units a second. In the fixture the full width is 200, so one percent is 2
 * units. Two tests at the end build their own objects, for a bar without a label and one without a
 * fill.
 */
#include "widgets/progress_bar_behaviour.hpp"

#include <gtest/gtest.h>

#include "../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::ProgressBar {
namespace {

// A bar 240 wide holding a fill 200 wide (so an inset of 20) and a percentage label.
class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() : platform(dir.path()), engine(platform, store, clock, dir.path()) {
        frame = &engine.CreateObject("frame");
        frame->rect.size = {240, 40};
        fill = &engine.CreateObject("fill", frame);
        fill->rect.size = {200, 30};
        label = &engine.CreateObject("label", frame);
        label->text.emplace();
        // The frame is inactive while the behaviour is added and wired, so that the bar is first
        // enabled with its fill, label and speed in place. Activation is when it measures the full
        // width and empties the fill.
        frame->SetActive(false);
        bar = &engine.AddBehaviour<ProgressBarBehaviour>(*frame);
        bar->m_FillRect = fill;
        bar->m_AttachedText = label;
        bar->ProgressSpeed = 100;
        bar->TriggerOnComplete = true;
        bar->OnCompleteMethods.Add([this] { ++completions; });
        frame->SetActive(true);
    }
    // Frames of 1/8 s: 12.5 width units each at speed 100.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: Run(1) gives 8 frames and Run(0.5) gives
        // 4.
        for (int i = 0; i < static_cast<int>(seconds * 8 + 0.5); ++i) engine.RunFrame(0.125f);
    }
    float FillLeftEdge() const {
        // The position is the fill's centre measured from the frame's centre. A full fill at x = 0
        // gives 0 - 100 + 120 = 20, and an empty one has to sit at x = -100 to give the same 20.
        return fill->rect.position.x - fill->rect.size.x / 2 + frame->rect.size.x / 2;
    }

    // Declaration order matters: the platform and the engine are built from the members above
    // them, and in reverse order the engine goes first and the folder last.
    test::TempDir dir;
    HeadlessPlatform platform;
    MemorySettingsStore store;
    ManualWallClock clock;
    Engine engine;
    GameObject* frame;
    GameObject* fill;
    GameObject* label;
    ProgressBarBehaviour* bar;
    int completions = 0;
};

TEST_F(ProgressBarTest, BecomingActiveShowsAnEmptyBarAgainstTheLeftInset) {
    EXPECT_EQ(bar->FillerInfo().MaxWidth, 200);
    EXPECT_EQ(bar->FillerInfo().MinWidth, 0);
    // The inset is half the spare width: (240 - 200) / 2 = 20.
    EXPECT_EQ(bar->XOffset(), 20);
    EXPECT_EQ(fill->rect.size.x, 0);
    EXPECT_EQ(FillLeftEdge(), 20);
    EXPECT_EQ(label->text->text, "0 %");
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_TRUE(bar->isPaused());
    EXPECT_FALSE(bar->isDone());
}

TEST_F(ProgressBarTest, FillGlidesToFullInTwoSecondsAndCompletesOnceOnArrival) {
    bar->SetValue(100);
    // Already true while the fill is still empty, so isDone follows the target and not the width
    // shown.
    EXPECT_TRUE(bar->isDone());
    Run(1);
    EXPECT_EQ(fill->rect.size.x, 100);
    EXPECT_EQ(label->text->text, "50 %");
    EXPECT_EQ(FillLeftEdge(), 20);
    EXPECT_EQ(completions, 0);
    engine.RunFrame(0.125f * 7);  // one long frame: 87.5 more, still short of 200
    EXPECT_EQ(completions, 0);
    // The fill stood at 100 + 87.5 = 187.5, and this frame's 12.5 brings it to exactly 200.
    engine.RunFrame(0.125f);
    EXPECT_EQ(bar->TransitoryValue(), 200);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(label->text->text, "100 %");
    Run(2);
    EXPECT_EQ(completions, 1);

    // A later arrival at full fires again.
    bar->SetValue(50);
    // Eight frames of 12.5 take the fill from 200 back to 100, so the next run reaches full anew.
    Run(1);
    EXPECT_EQ(fill->rect.size.x, 100);
    bar->SetValue(100);
    Run(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(ProgressBarTest, AnOvershootingStepStopsAtTheTarget) {
    bar->SetValue(30);  // 60 wide
    // A one-second frame allows 100 units, but only 60 are left to the target.
    engine.RunFrame(1.0f);
    EXPECT_EQ(bar->TransitoryValue(), 60);
    EXPECT_EQ(fill->rect.size.x, 60);
}

TEST_F(ProgressBarTest, ALowerTargetShrinksTheFillAtTheSameSpeed) {
    bar->SetValue(100);
    Run(2);
    bar->SetValue(25);
    // Four frames take off 50, from 200 to 150. The target of 25 % is 50 wide, so the remaining
    // 100 need one more second and the later Run(2) has time to spare.
    Run(0.5);
    EXPECT_EQ(fill->rect.size.x, 150);
    EXPECT_EQ(FillLeftEdge(), 20);
    Run(2);
    EXPECT_EQ(fill->rect.size.x, 50);
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressBarTest, StepsAndPercentagesAreClampedToTheBar) {
    struct Case {
        float start;
        char op;
        float amount;
        int expected;
    };
    for (const auto& c : std::vector<Case>{{80, '+', 30, 100},
                                           {10, '-', 30, 0},
                                           {40, '+', 10, 50},
                                           {50, '-', 0.5f, 50},  // 49.5 rounds to the even 50
                                           {50, '+', 12.5f, 62},
                                           {0, '=', 150, 100},
                                           {0, '=', -10, 0}}) {
        SCOPED_TRACE(std::to_string(c.start) + c.op + std::to_string(c.amount));
        // Each case starts from its own value, so nothing carries over from the one before. No
        // frame runs in this loop, so Value is seen to follow the target, which is held in width
        // units from 0 to 200. For 50 + 12.5 the result 62.5 rounds to the even 62.
        bar->SetValue(c.start);
        if (c.op == '+') bar->IncrementValue(c.amount);
        if (c.op == '-') bar->DecrementValue(c.amount);
        if (c.op == '=') bar->SetValue(c.amount);
        EXPECT_EQ(bar->Value(), c.expected);
        EXPECT_GE(bar->Target(), 0);
        EXPECT_LE(bar->Target(), 200);
    }
}

TEST_F(ProgressBarTest, PercentagesRoundHalvesToTheEvenNeighbour) {
    struct Case {
        double value, expected;
    };
    for (const auto& c : std::vector<Case>{{12.5, 12},
                                           {13.5, 14},
                                           {0.5, 0},
                                           {1.5, 2},
                                           {99.5, 100},
                                           {12.4999, 12},
                                           {12.5001, 13},
                                           {-0.5, 0},
                                           {-1.5, -2},
                                           {7, 7}})
        EXPECT_EQ(ProgressBarBehaviour::RoundHalfToEven(c.value), c.expected) << c.value;

    bar->SetValue(12.5f);
    EXPECT_EQ(bar->Value(), 12);
    bar->SetValue(13.5f);
    EXPECT_EQ(bar->Value(), 14);
    // Takes a width, not a percentage: 25 of 200 is 12.5 %. The label changes without a frame.
    bar->SetFillerSize(25);  // 12.5 % shown
    EXPECT_EQ(label->text->text, "12 %");
}

TEST_F(ProgressBarTest, WithoutCompletionTriggerNothingFires) {
    bar->TriggerOnComplete = false;
    bar->SetValue(100);
    Run(3);
    EXPECT_EQ(bar->TransitoryValue(), 200);
    EXPECT_EQ(completions, 0);
}

TEST_F(ProgressBarTest, BeingEnabledAgainRestartsFromEmpty) {
    bar->SetValue(100);
    Run(3);
    frame->SetActive(false);
    frame->SetActive(true);
    EXPECT_EQ(fill->rect.size.x, 0);
    EXPECT_EQ(bar->TransitoryValue(), 0);
    EXPECT_EQ(bar->FillerInfo().MaxWidth, 200);  // measured once, not from the emptied fill
    // With no new SetValue the fill stays empty, which shows that the earlier target of 100 was
    // dropped along with the width.
    Run(1);
    EXPECT_EQ(fill->rect.size.x, 0);
}

TEST(ProgressBarWithoutLabelTest, MeasuresTheFullWidthBeforeEmptyingTheFill) {
    test::TempDir dir;
    HeadlessPlatform platform(dir.path());
    MemorySettingsStore store;
    ManualWallClock clock;
    Engine engine(platform, store, clock, dir.path());
    GameObject& frame = engine.CreateObject("frame");
    frame.rect.size = {300, 40};
    GameObject& fill = engine.CreateObject("fill", &frame);
    fill.rect.size = {280, 30};
    frame.SetActive(false);
    auto& bar = engine.AddBehaviour<ProgressBarBehaviour>(frame);
    bar.m_FillRect = &fill;
    bar.ProgressSpeed = 1000;
    frame.SetActive(true);
    EXPECT_EQ(bar.FillerInfo().MaxWidth, 280);
    bar.SetValue(50);
    // At speed 1000 one frame covers more than the 140 units that 50 % of 280 needs, so the fill
    // arrives in a single step.
    engine.RunFrame(1.0f);
    EXPECT_EQ(fill.rect.size.x, 140);
    // The frame's left edge, the inset of (300 - 280) / 2 = 10, then half the fill's width of 140.
    EXPECT_EQ(fill.rect.position.x, -150 + 10 + 70);
}

TEST(ProgressBarWithoutFillTest, DoesNothingAndSaysSoOnce) {
    test::TempDir dir;
    HeadlessPlatform platform(dir.path());
    MemorySettingsStore store;
    ManualWallClock clock;
    Engine engine(platform, store, clock, dir.path());
    // The recent lines are shared by the whole process, so those from earlier tests must go before
    // counting.
    Log::ClearRecent();
    GameObject& frame = engine.CreateObject("frame");
    auto& bar = engine.AddBehaviour<ProgressBarBehaviour>(frame);
    // m_FillRect is left unset; the two value calls and the frame that follow must together log
    // just one line.
    bar.ProgressSpeed = 100;
    bar.SetValue(60);
    bar.IncrementValue(10);
    engine.RunFrame(0.5f);
    EXPECT_EQ(bar.Value(), 0);
    int lines = 0;
    for (const auto& line : Log::Recent()) lines += line.find("no fill rectangle") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace purrlens::ProgressBar
