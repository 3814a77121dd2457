/*
 * Runs delayed calls and coroutines from one per-frame tick, using the game time passed in.
 * Cancelling only marks an entry, and marked or finished entries are erased later, when no code
 * from the lists is running. Both lists are std::list, so entries keep their address while running
 * code adds more. BeginFrame should come before Tick in a frame, since waits measure from the time
 * and frame number it sets.
 */
#include "engine/scheduler.hpp"

#include <algorithm>
#include <vector>

#include "engine/log.hpp"

namespace purrlens {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrowing recovers the type of the exception in flight. Once this returns, the
        // coroutine goes to its final suspend, so Done is true and Collect can remove it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown error");
    }
}

void Scheduler::Invoke(Owner owner, double delaySeconds, std::function<void()> call, std::string name) {
    _calls.push_back(
        Call{owner, std::move(name), _now + std::max(0.0, delaySeconds), _order++, std::move(call)});
}

// Call this only after the routine has suspended, when its promise holds the new wait. A wait of 3
// seconds parked at time 10 wakes at 13.
void Scheduler::Park(Task& task) {
    auto& p = task.routine.Promise();
    if (p.wait == Routine::Wait::Seconds) task.wakeAt = _now + std::max(0.0, p.seconds);
    task.parkedInFrame = _frame;
}

void Scheduler::BeginFrame(double now) {
    _now = now;
    ++_frame;
}

void Scheduler::StartRoutine(Owner owner, Routine routine) {
    if (!routine.Valid()) return;
    // The stored tick number keeps a routine started during a tick from being resumed again by
    // that same tick's loop.
    _tasks.push_back(Task{owner, std::move(routine), _now, _tick});
    Task& task = _tasks.back();
    ++_resuming;
    task.routine.Resume();
    --_resuming;
    if (!task.routine.Done() && !task.cancelled) Park(task);
}

void Scheduler::Cancel(Owner owner, const std::string& name) {
    for (auto& c : _calls)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void Scheduler::CancelAll(Owner owner) {
    for (auto& c : _calls)
        if (c.owner == owner) c.cancelled = true;
    for (auto& t : _tasks)
        if (t.owner == owner) t.cancelled = true;
    if (!_ticking && _resuming == 0) Collect();
}

bool Scheduler::IsInvoking(Owner owner, const std::string& name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

std::size_t Scheduler::Pending() const {
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(), [](auto& c) { return !c.cancelled; }) +
        std::count_if(_tasks.begin(), _tasks.end(), [](auto& t) { return !t.cancelled; }));
}

// Cancelled entries are removed only while no routine runs (outside Tick and outside a routine's
// first steps in StartRoutine), so a routine is never destroyed while it runs.
void Scheduler::Collect() {
    _calls.remove_if([](const Call& c) { return c.cancelled; });
    _tasks.remove_if([](const Task& t) { return t.cancelled || t.routine.Done(); });
}

void Scheduler::Tick(double now) {
    _now = now;
    // A Tick without BeginFrame (a scheduler driven on its own) is a frame of its own.
    if (_tickedFrame == _frame) ++_frame;
    _tickedFrame = _frame;
    _ticking = true;
    ++_tick;
    const std::uint64_t lastOrder = _order;

    // Calls due now, earliest first, then in the order they were made.
    std::vector<std::list<Call>::iterator> due;
    // The due calls are gathered before one runs, so a call added by a callback waits for the next
    // tick.
    for (auto it = _calls.begin(); it != _calls.end(); ++it)
        if (!it->cancelled && it->due <= now && it->order < lastOrder) due.push_back(it);
    std::stable_sort(due.begin(), due.end(), [](auto a, auto b) { return a->due < b->due; });
    for (auto it : due) {
        // An earlier call in this batch may have cancelled this one.
        if (it->cancelled) continue;
        // Marked before it runs, so inside the call IsInvoking no longer counts it and the same
        // name can be scheduled again.
        it->cancelled = true;  // runs once
        auto call = std::move(it->call);
        call();
    }

    for (auto& task : _tasks) {
        if (task.cancelled || task.routine.Done() || task.startedInTick >= _tick) continue;
        auto& p = task.routine.Promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::None:
                ready = true;
                break;
            case Routine::Wait::Frame:
                // A wait parked in frame 7 is not ready in frame 7's tick, but is in frame 8's.
                ready = task.parkedInFrame < _frame;
                break;
            case Routine::Wait::Seconds:
                ready = task.wakeAt <= now;
                break;
            case Routine::Wait::Until:
                ready = !p.until || p.until();
                break;
        }
        if (!ready) continue;
        p.wait = Routine::Wait::None;
        task.routine.Resume();
        // The routine may have ended or cancelled its own owner while it ran.
        if (!task.routine.Done() && !task.cancelled) Park(task);
    }
    _ticking = false;
    Collect();
}

}  // namespace purrlens
