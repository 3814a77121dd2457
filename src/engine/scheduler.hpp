#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "engine/routine.hpp"

namespace purrlens {

// Scheduled calls ("invoke after N seconds") and timed routines, each belonging to an owner and
// cancelled with it. Everything runs on the frame loop, on game time, in Tick().
class Scheduler final {
public:
    using Owner = const void*;

    void Invoke(Owner owner, double delaySeconds, std::function<void()> call, std::string name = {});
    // Starts a routine: it runs at once up to its first wait, then on later ticks.
    void StartRoutine(Owner owner, Routine routine);

    void Cancel(Owner owner, const std::string& name);
    void CancelAll(Owner owner);
    bool IsInvoking(Owner owner, const std::string& name) const;

    // Called first in every frame with the frame's game time, so that waits started before Tick
    // count from this frame, and a wait for the next frame started anywhere in this frame (a tap
    // handler, an Update, Tick itself) or between frames resumes in the next frame's Tick.
    void BeginFrame(double now);
    // Runs every call and routine that is due at game time `now`. Work added while ticking that
    // is already due (a zero delay) waits for the next tick, so one tick never loops forever.
    void Tick(double now);
    double Now() const { return _now; }
    std::size_t Pending() const;

private:
    struct Call {
        Owner owner;
        std::string name;
        double due;
        std::uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct Task {
        Owner owner;
        Routine routine;
        double wakeAt = 0;
        std::uint64_t startedInTick = 0;
        std::uint64_t parkedInFrame = 0;  // a wait for the next frame ends in a later frame
        bool cancelled = false;
    };
    void Park(Task& task);
    void Collect();

    double _now = 0;
    std::uint64_t _order = 0;
    std::uint64_t _tick = 0;
    std::uint64_t _frame = 0;  // frames begun; between frames, the last one
    std::uint64_t _tickedFrame = 0;
    bool _ticking = false;
    int _resuming = 0;  // routines started from a routine nest
    std::list<Call> _calls;
    std::list<Task> _tasks;
};

}  // namespace purrlens
