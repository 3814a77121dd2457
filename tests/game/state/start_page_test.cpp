/*
 * Runs the Start_page behaviour frame by frame and checks its counter labels, the three wall-clock
 * stamps, the energy refill and the roulette countdown. Two sources of time are kept apart: the
 * clock moves only when a test sets or advances it and drives stamps and refills, while the
 * seconds given to RunFrame drive the page's timer and the countdown. A test usually seeds the
 * store, calls Boot for the shared Initializer state, calls Open for the page and then runs
 * frames. Results are read from the labels, from the state's fields and from the store, since a
 * field can be ahead of its stored value.
 */
#include "game/state/start_page.hpp"

#include <utility>

#include "engine/ticks.hpp"
#include "game/state/game_keys.hpp"
#include "state_fixture.hpp"

namespace purrlens::state_test {
namespace {

using namespace GameKeys;

class StartPageTest : public StateTest {
protected:
    // The text part has to exist before the object is handed out, because TextOf dereferences it
    // without a check.
    GameObject& Label(const std::string& name) {
        GameObject& o = engine->CreateObject(name);
        o.text.emplace();
        return o;
    }
    // Each call builds a new strip with its own labels and wires them up before any frame can run.
    // Where Open stands relative to Boot matters, as it decides whether the page comes before or
    // after the state in the tree.
    Start_page& Open() {
        GameObject& strip = engine->CreateObject("status");
        auto& page = engine->AddBehaviour<Start_page>(strip);
        page.money_text = &Label("money");
        page.brilliant_text = &Label("brilliant");
        page.energy_text = &Label("energy");
        page.cat_collection_text = &Label("collection");
        return page;
    }
    static std::string TextOf(const GameObject* o) { return o->text->text; }
    // One frame at the given local wall-clock time.
    void FrameAt(std::int64_t ticks, float seconds = 1.0f / 60) {
        // The clock is set before the frame so that the frame sees this time. The seconds argument
        // does not move the clock, so the two can be chosen independently.
        clock.Set(ticks);
        engine->RunFrame(seconds);
    }
};

TEST_F(StartPageTest, FirstFrameShowsTheCountersAndStampsTheClocksWhichFollowEveryFrame) {
    // The counters go into the store before Boot so that the state starts with them.
    store.SetInt(kMoney, 120);
    store.SetInt(kBrilliant, 4);
    store.SetInt(kEnergy, 75);
    store.SetInt(kCatInCollection, 7);
    Initializer& s = Boot();
    Start_page& page = Open();
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(TextOf(page.money_text), "120");
    EXPECT_EQ(TextOf(page.brilliant_text), "4");
    EXPECT_EQ(TextOf(page.energy_text), "75");
    EXPECT_EQ(TextOf(page.cat_collection_text), "7/48");
    // Stamps are stored as the decimal text of the tick count, hence the string comparison.
    const std::string first = std::to_string(clock.NowTicks());
    for (auto key : {kMiniteForEnergy, kMiniteForRullet, kMiniteForGifts})
        EXPECT_EQ(store.GetString(key), first);

    // A step of 0 repeats the same instant, and the 3 hour step is far longer than the frame's
    // 1/60 s, which shows that the fields follow the clock and not the frame time.
    for (std::int64_t step : {std::int64_t{0}, kTicksPerSecond, 3 * kTicksPerHour}) {
        clock.Advance(step);
        engine->RunFrame(1.0f / 60);
        EXPECT_EQ(s.MinuteForEnergy, clock.NowTicks());
        EXPECT_EQ(s.MinuteForRullet, clock.NowTicks());
        EXPECT_EQ(s.MinuteForGifts, clock.NowTicks());
    }
}

// Spends energy in its Update, as the scan screen's button does.
class EnergySpender final : public Behaviour {
public:
    int spend = 0;
    void Update() override {
        // The exchange hands over the amount and zeroes it, so 25 is charged once although Update
        // runs every frame. Without a state the exchange is not reached and the amount stays
        // pending.
        if (Initializer::Instance) Initializer::Instance->energy -= std::exchange(spend, 0);
    }
};

// The strip owns its energy label: whoever changes the energy, and whenever in the frame, the label
// shows it when the frame ends.
TEST_F(StartPageTest, TheEnergyLabelShowsTheEnergyAtTheEndOfEveryFrame) {
    Initializer& s = Boot();
    Start_page& page = Open();
    // Creating the spender after the strip is what puts its Update later in the frame. Created
    // earlier, it would let a label written in the strip's own Update pass this test.
    auto& spender = engine->AddBehaviour<EnergySpender>(engine->CreateObject("spender"));
    engine->RunFrame(1.0f / 60);
    // No energy was stored, so the state starts with 100.
    EXPECT_EQ(TextOf(page.energy_text), "100");
    spender.spend = 25;  // in Update, after the strip's own
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(TextOf(page.energy_text), "75");
    s.energy = 130;  // between frames, as a tap's handler or a routine does
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(TextOf(page.energy_text), "130");
}

// The fields follow every frame; the store gets them at least every 30 s, with any other change
// (which is committed anyway), at once when the clock went back, and when the game pauses.
TEST_F(StartPageTest, TheStoredStampsFollowEveryThirtySecondsAnyOtherChangeAndAClockSetBack) {
    Initializer& s = Boot();
    Open();
    const std::int64_t t = *ToTicks({2026, 3, 1, 10, 0, 0});
    const std::int64_t ms = kTicksPerMillisecond, sec = kTicksPerSecond;
    // `stored` is what all three keys must hold after the step's frame, while the three fields are
    // expected to equal `at` every time.
    struct Step {
        const char* what;
        std::int64_t at;
        bool otherChange, paused;
        std::int64_t stored;
    };
    // The rows depend on their order, since each is measured from the last save. One tick short of
    // 30 s keeps t, and 30 s exactly saves. The other change saves at t + 31 s, so t + 32 s is
    // only one second later and keeps it. Going back to t + 20 s saves at once, and the next 30 s
    // are counted from there, to t + 50 s.
    const Step steps[] = {
        {"first frame", t, false, false, t},
        {"the next frame", t + 17 * ms, false, false, t},
        {"the next second", t + sec, false, false, t},
        {"just under 30 s", t + 30 * sec - 1, false, false, t},
        {"30 s", t + 30 * sec, false, false, t + 30 * sec},
        {"another key changes", t + 31 * sec, true, false, t + 31 * sec},
        {"a steady frame after it", t + 32 * sec, false, false, t + 31 * sec},
        {"the clock set back", t + 20 * sec, false, false, t + 20 * sec},
        {"20 s after that", t + 40 * sec, false, false, t + 20 * sec},
        {"30 s after it", t + 50 * sec, false, false, t + 50 * sec},
        {"paused", t + 51 * sec, false, true, t + 51 * sec},
    };
    int changes = 0;
    for (const Step& step : steps) {
        if (step.otherChange) store.SetInt(kMoney, ++changes);
        FrameAt(step.at);
        // The frame at t + 51 s comes only one second after the last save and would leave the
        // stored stamps alone; this call is what moves them.
        if (step.paused) s.SaveClocks();
        for (auto key : {kMiniteForEnergy, kMiniteForRullet, kMiniteForGifts})
            EXPECT_EQ(store.GetString(key), std::to_string(step.stored)) << key << ": " << step.what;
        EXPECT_EQ(s.MinuteForEnergy, step.at) << step.what;
    }
}

TEST_F(StartPageTest, WorksWhenItsFirstFrameComesBeforeTheStatesInTheSameFrame) {
    store.SetInt(kMoney, 55);
    Start_page& page = Open();  // earlier in the tree than the state
    // No RunFrame follows, so the label depends on the frame that Boot itself runs, in which the
    // page's turn comes before the state's.
    Boot();
    EXPECT_EQ(TextOf(page.money_text), "55");
}

TEST_F(StartPageTest, WithoutAStateItDoesNothingAndSaysSoOnce) {
    Log::ClearRecent();
    Start_page& page = Open();
    engine->RunFrame(1.0f / 60);
    // The second frame is there to expose a message that is logged on every frame.
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(TextOf(page.money_text), "");
    EXPECT_FALSE(store.HasKey(kMiniteForEnergy));
    int lines = 0;
    for (const auto& line : Log::Recent()) lines += line.find("Start_page") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// `expectedGain` is the number of points added, by which total_energy must also rise. The bonus is
// expected to be 0 after any gain and untouched otherwise.
struct RefillCase {
    const char* name;
    int energy, bonus;
    std::vector<std::int64_t> frames;  // wall-clock times, one frame each
    int expectedEnergy, expectedBonus, expectedGain;
};

TEST_F(StartPageTest, EnergyRefillsAPointOnTheFirstFrameOfSecondZeroOnceTheGateOpened) {
    const std::int64_t noon = At(2024, 3, 10, 12, 0, 0);
    const std::int64_t ms = kTicksPerMillisecond, sec = kTicksPerSecond, min = kTicksPerMinute;
    // A frame outside second 0 opens the gate; the next frame inside second 0 adds a point and
    // shuts it. In the row with one point per minute, noon - 1 s opens it, noon takes the energy
    // from 50 to 51, the frames at 10 ms and 900 ms find it shut, and second 1 opens it again with
    // no second 0 left to use it.
    const std::vector<RefillCase> cases = {
        {"99 at 12:00:00.3 after an open gate", 99, 30, {noon - 500 * ms, noon + 300 * ms}, 100, 0, 1},
        {"the gate is shut on a first frame in second 0",
         50,
         0,
         {noon + 100 * ms, noon + 500 * ms},
         50,
         0,
         0},
        {"the gate opens in second 1", 50, 0, {noon + 100 * ms, noon + sec, noon + min}, 51, 0, 1},
        {"one point per minute however many frames",
         50,
         0,
         {noon - sec, noon, noon + 10 * ms, noon + 900 * ms, noon + sec + 1, noon + 2 * sec},
         51,
         0,
         1},
        {"a point each minute",
         50,
         5,
         {noon - sec, noon, noon + sec, noon + min, noon + min + sec, noon + 2 * min},
         53,
         0,
         3},
        {"full energy neither adds nor clears the bonus",
         100,
         20,
         {noon - sec, noon, noon + sec, noon + min},
         100,
         20,
         0},
        {"above full", 130, 30, {noon - sec, noon}, 130, 30, 0},
        {"a skipped second 0 gives nothing",
         50,
         0,
         {noon - sec, noon + sec, noon + min - sec, noon + min + sec},
         50,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the store keeps what one case saved from being loaded by the next.
        store = RecordingStore();
        NewRun();
        Initializer& s = Boot();
        s.energy = c.energy;
        s.BonusEnergy = c.bonus;
        s.total_energy = 1000;
        // The key is checked in every case, also in those without a refill, so it has to start out
        // equal to the field set above.
        store.SetInt(kBonusEnergy, c.bonus);
        const GameObject& label = *Open().energy_text;
        for (std::int64_t t : c.frames) FrameAt(t);
        EXPECT_EQ(s.energy, c.expectedEnergy);
        EXPECT_EQ(s.BonusEnergy, c.expectedBonus);
        EXPECT_EQ(s.total_energy, 1000 + c.expectedGain);
        EXPECT_EQ(store.GetInt(kBonusEnergy, -1), c.expectedBonus);
        // The energy and the total were set as fields only, so their keys are checked just where a
        // refill is expected to have written them.
        if (c.expectedGain > 0) {
            EXPECT_EQ(store.GetInt(kEnergy, -1), c.expectedEnergy);
            EXPECT_EQ(store.GetInt(kTotalEnergy, -1), 1000 + c.expectedGain);
        }
        EXPECT_EQ(label.text->text, std::to_string(c.expectedEnergy));
    }
}

// Does not require normalised parts: 11:59:60 gives 39600 + 3540 + 60 = 43200, the same as
// 12:00:00.
int SecondsOf(int hours, int minutes, int seconds) {
    return hours * 3600 + minutes * 60 + seconds;
}

// The roulette starts the countdown at 11:59 and 60 seconds, that is 12 hours: it then reads as a
// clock (minutes and seconds 0 to 59) and loses one second a second, never growing.
TEST_F(StartPageTest, ACountdownFromTwelveHoursReadsAsAClockAndOnlyFalls) {
    Initializer& s = Boot();
    Open();
    // This frame gets the page's first-frame work done before the countdown is armed. A quarter
    // second is a whole 250 ms, so four frames add exactly one second despite the rounding to
    // milliseconds.
    engine->RunFrame(0.25f);
    s.RunTimer = 1;  // as the roulette starts it
    s.HoursTimer = 11;
    s.MinutesTimer = 59;
    s.SecondsTimer = 60;

    std::vector<int> left;
    for (int frame = 0; frame < 4 * 125; ++frame) {  // 125 s in quarter seconds
        clock.Advance(kTicksPerSecond / 4);
        engine->RunFrame(0.25f);
        ASSERT_GE(s.MinutesLeft, 0);
        ASSERT_LE(s.MinutesLeft, 59);
        ASSERT_GE(s.SecondsLeft, 0);
        ASSERT_LE(s.SecondsLeft, 59);
        const int now = SecondsOf(s.HoursLeft, s.MinutesLeft, s.SecondsLeft);
        // Only changes are recorded, so the four frames within one second leave a single entry.
        if (left.empty() || left.back() != now) left.push_back(now);
        ASSERT_EQ(s.RunTimer, 1) << "ended on frame " << frame;
    }
    // The starting 43200 plus one lower value for each of the 125 seconds makes 126 entries. The
    // last is 43075, which is 11:57:55.
    ASSERT_EQ(left.size(), 126u);
    for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i], 12 * 3600 - static_cast<int>(i));
    EXPECT_EQ((std::array{s.HoursLeft, s.MinutesLeft, s.SecondsLeft}), (std::array{11, 57, 55}));
    // The store holds what was shown when the stamps were last saved, at most 30 s ago, with them.
    const int stored = SecondsOf(store.GetInt(kHoursTimer, -1), store.GetInt(kMinutesTimer, -1),
                                 store.GetInt(kSecondsTimer, -1));
    EXPECT_GT(stored, left.back());
    EXPECT_LE(stored, left.back() + 30);
    // The stored time left is only meaningful together with the stamp of the same save, because
    // the time away is later counted from that stamp. A newer stamp beside an older remainder
    // would give time back.
    EXPECT_EQ(*FindStamp(store, kMiniteForRullet), s.ClocksSavedAt());
    EXPECT_EQ(store.GetInt(kRunTimer, -1), 1);
    s.SaveClocks();  // as pausing does
    // The timer keys receive the time left, 57 and 55, not the 59 and 60 with which the fields
    // were armed.
    EXPECT_EQ(store.GetInt(kSecondsTimer, -1), 55);
    EXPECT_EQ(store.GetInt(kMinutesTimer, -1), 57);
}

// The roulette starts the countdown from a tap's action, after the strip's Update has run.
class SpinAfterUpdate final : public Behaviour {
public:
    // Fires on its first Update and then stays idle. It uses the state without a null check, so
    // Boot must have run before.
    void Update() override {
        if (!spin) return;
        spin = false;
        Initializer& s = *Initializer::Instance;
        s.RunTimer = 1;
        s.HoursTimer = 11;
        s.MinutesTimer = 59;
        s.SecondsTimer = 60;
        // This store write is the other change that gets the clocks saved in the same frame,
        // without waiting for the 30 s to pass.
        store().SetInt(kRunTimer, 1);
    }
    bool spin = true;
};

TEST_F(StartPageTest, ACountdownStartedAfterTheStripsUpdateIsStoredInItsOwnFrameAndOutlivesAKill) {
    Boot();
    Open();
    engine->RunFrame(0.1f);
    engine->AddBehaviour<SpinAfterUpdate>(engine->CreateObject("roulette"));
    // One second is well short of the 30 s interval, so the save checked below has to come from
    // the spin.
    clock.Advance(kTicksPerSecond);
    engine->RunFrame(0.1f);  // the spin's frame, then killed
    EXPECT_EQ(store.GetInt(kRunTimer, -1), 1);
    EXPECT_EQ(*FindStamp(store, kMiniteForRullet), clock.NowTicks());
    const int stored = SecondsOf(store.GetInt(kHoursTimer, -1), store.GetInt(kMinutesTimer, -1),
                                 store.GetInt(kSecondsTimer, -1));
    // More than 11:59:00 means that the newly armed seconds were stored too, not just the hours
    // and minutes.
    EXPECT_GT(stored, 11 * 3600 + 59 * 60);

    // No frame runs during this hour, so only the stored stamp can tell how long the game was
    // away. A stored 43200 has to come back as 39600.
    clock.Advance(Hours(1));
    Initializer& s = Restart();
    EXPECT_EQ(s.RunTimer, 1) << "a kill right after the spin must not free the roulette";
    EXPECT_EQ(SecondsOf(s.HoursTimer, s.MinutesTimer, s.SecondsTimer), stored - 3600);
}

TEST_F(StartPageTest, ACountdownArmedLateOnTheScreenCountsFromThatMoment) {
    Initializer& s = Boot();
    Open();
    // The page's timer is already past 7 s when the countdown is armed. Counting from the opening
    // of the screen would make the first shown value about 7 s too low.
    for (int frame = 0; frame < 7 * 60; ++frame) engine->RunFrame(1.0f / 60);  // 7 s before the spin
    s.RunTimer = 1;
    s.HoursTimer = 11;
    s.MinutesTimer = 59;
    s.SecondsTimer = 60;
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(SecondsOf(s.HoursLeft, s.MinutesLeft, s.SecondsLeft), 12 * 3600);
    // Each 1/60 s frame counts as 17 ms, so 60 of them add 1020 ms, enough for one second of the
    // countdown but not for two.
    for (int frame = 0; frame < 60; ++frame) engine->RunFrame(1.0f / 60);
    EXPECT_EQ(SecondsOf(s.HoursLeft, s.MinutesLeft, s.SecondsLeft), 12 * 3600 - 1);

    // Ended early (a paid re-spin) and armed again: counted afresh from the new payout.
    s.RunTimer = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) engine->RunFrame(1.0f / 60);
    // Only the flag is set again, since the three fields still hold 11:59:60. The seconds counted
    // in the first run and those passed while the flag was 0 must not be taken off.
    s.RunTimer = 1;
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(SecondsOf(s.HoursLeft, s.MinutesLeft, s.SecondsLeft), 12 * 3600);
}

struct CountdownStep {
    double atSeconds;  // `timer` of the screen
    int hoursLeft, minutesLeft, secondsLeft, runTimer;
};

TEST_F(StartPageTest, CountdownBorrowsAcrossItsPartsAndEndsWhenNothingIsLeft) {
    struct Case {
        const char* name;
        int hours, minutes, seconds;
        std::vector<CountdownStep> steps;
    };
    // Only whole seconds count: 1:00:01 reads 1:00:00 after 1 s and 0:59:59 after 2 s, and still
    // does at 2.5 s. For 2:00:30, 31 s leave 7199 s, shown as 1:59:59, and 61 s leave 1:59:29.
    const std::vector<Case> cases = {
        {"ends at zero", 0, 0, 2, {{1.0, 0, 0, 1, 1}, {2.0, 0, 0, 0, 0}}},
        {"seconds borrow from minutes and hours",
         1,
         0,
         1,
         {{1.0, 1, 0, 0, 1}, {2.0, 0, 59, 59, 1}, {2.5, 0, 59, 59, 1}}},
        {"minutes borrow from hours", 2, 0, 30, {{31.0, 1, 59, 59, 1}, {61.0, 1, 59, 29, 1}}},
        {"nothing left ends at once", 0, 0, 0, {{0.5, 0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = RecordingStore();
        NewRun();
        Initializer& s = Boot();
        Start_page& page = Open();
        s.RunTimer = 1;
        s.HoursTimer = c.hours;
        s.MinutesTimer = c.minutes;
        s.SecondsTimer = c.seconds;
        double at = 0;
        for (const auto& step : c.steps) {
            // `at` carries on from the step before, so the times of a case must rise. The loop
            // also stops once the countdown has ended, and the timer is then compared with the
            // time really reached.
            while (at + 1e-9 < step.atSeconds && s.RunTimer == 1) {
                engine->RunFrame(0.5f);
                at += 0.5;
            }
            SCOPED_TRACE(step.atSeconds);
            EXPECT_EQ(page.timer, static_cast<std::int64_t>(at * kTicksPerSecond));
            EXPECT_EQ(s.HoursLeft, step.hoursLeft);
            EXPECT_EQ(s.MinutesLeft, step.minutesLeft);
            EXPECT_EQ(s.SecondsLeft, step.secondsLeft);
            // The references stay as re-based; only the shown values move.
            EXPECT_EQ(s.SecondsTimer, c.seconds);
            EXPECT_EQ(s.RunTimer, step.runTimer);
            // The test sets only the field, so the stored flag, both the 1 while running and the 0
            // at the end, has to be written by the code under test.
            EXPECT_EQ(store.GetInt(kRunTimer, -1), step.runTimer);
        }
    }
}

// The expected 33 ms is 16 + 17 + 0; cutting off the fractions instead of rounding would give 32.
TEST_F(StartPageTest, TimerAddsFrameTimesRoundedToTheMillisecond) {
    Boot();
    Start_page& page = Open();
    engine->RunFrame(0.0164f);   // 16.4 ms -> 16
    engine->RunFrame(0.0166f);   // 16.6 ms -> 17
    engine->RunFrame(0.00049f);  // under half a millisecond -> 0
    EXPECT_EQ(page.timer, 33 * kTicksPerMillisecond);
}

struct RebaseCase {
    const char* name;
    // How far the clock moves while no status screen is open; negative when it is set back.
    std::int64_t away;
    int expectedHours, expectedMinutes, expectedSeconds, expectedRun;
};

TEST_F(StartPageTest, ANewStatusScreenRebasesTheCountdownOnTheTimeAway) {
    // Every case starts from 10:30:40. Taking off 2:05:00 gives 8:25:40, and 13:20:00 is more than
    // was left, so all parts become 0 and the countdown ends. A negative time away counts as none.
    const std::vector<RebaseCase> cases = {
        {"on another screen for 2 h 5 min", Hours(2) + Minutes(5), 8, 25, 40, 1},
        {"13 h 20 min is longer than what was left", Hours(13) + Minutes(20), 0, 0, 0, 0},
        {"clock set back 45 min gives no time back", -Minutes(45), 10, 30, 40, 1},
        {"no time away", 0, 10, 30, 40, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = RecordingStore();
        NewRun();
        Initializer& s = Boot();
        GameObject* strip = &Open().gameObject();
        s.RunTimer = 1;
        s.HoursTimer = 10;
        s.MinutesTimer = 30;
        s.SecondsTimer = 40;
        engine->RunFrame(0.1f);  // shows and stores 10:30:40
        engine->Destroy(*strip);
        // Runs with the strip destroyed and the clock unmoved, so the time away is exactly
        // `c.away`.
        engine->RunFrame(0.1f);

        clock.Advance(c.away);
        Start_page& next = Open();
        engine->RunFrame(0.1f);
        // The new page's timer starts from zero and holds just this one frame, so the countdown
        // goes on from the rebased fields.
        EXPECT_EQ(next.timer, kTicksPerSecond / 10);
        EXPECT_EQ((std::array{s.HoursTimer, s.MinutesTimer, s.SecondsTimer}),
                  (std::array{c.expectedHours, c.expectedMinutes, c.expectedSeconds}));
        EXPECT_EQ(s.RunTimer, c.expectedRun);
        if (c.expectedRun == 1) {
            EXPECT_EQ(s.HoursLeft, c.expectedHours);
        }
    }
}

// A MinuteForRullet of 0 means that no status screen has stamped the clock yet, so there is no
// time to measure from. The stored 5 hours are then not taken over, and the countdown ends with
// nothing left.
TEST_F(StartPageTest, NoRebaseBeforeAnyStampExisted) {
    store.SetInt(kRunTimer, 1);
    store.SetInt(kHoursTimer, 5);
    Initializer& s = Boot();
    ASSERT_EQ(s.MinuteForRullet, 0);
    Open();
    engine->RunFrame(0.1f);
    EXPECT_EQ(s.RunTimer, 0);
    EXPECT_EQ(s.HoursTimer, 0);
}

TEST_F(StartPageTest, AMissingStampStillRebasesWithNoTimeAway) {
    Initializer& s = Boot();
    s.MinuteForRullet = 1;  // a status screen ran before, then the stamp went
    // These keys are written after Boot, so they can reach the fields only through the rebase in
    // the new page's first frame. With no stamp in the store the time away counts as 0, and
    // 3:04:05 comes through unchanged.
    store.SetInt(kRunTimer, 1);
    store.SetInt(kHoursTimer, 3);
    store.SetInt(kMinutesTimer, 4);
    store.SetInt(kSecondsTimer, 5);
    Log::ClearRecent();
    Open();
    engine->RunFrame(0.1f);
    EXPECT_EQ(s.RunTimer, 1);
    EXPECT_EQ((std::array{s.HoursTimer, s.MinutesTimer, s.SecondsTimer}), (std::array{3, 4, 5}));
    // The missing stamp is tolerated but not silent: the log has to name its key.
    EXPECT_TRUE(Log::LastContaining(kMiniteForRullet));
}

}  // namespace
}  // namespace purrlens::state_test
