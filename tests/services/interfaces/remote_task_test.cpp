/*
 * Covers both ways to wait on a remote task, callbacks added with ContinueWith and a routine that
 * awaits it. The source completes the task that its consumers hold.
 */
#include "services/interfaces/remote_task.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scheduler.hpp"
#include "services/interfaces/remote_task_source.hpp"

namespace {

using OrvaneRemote::RemoteTask;
using OrvaneRemote::RemoteTaskSource;

TEST(RemoteTask, ContinuationsRunOnceInOrderWhenCompleted) {
    RemoteTaskSource source;
    const auto task = source.Task();
    std::vector<int> order;
    task.ContinueWith([&] { order.push_back(1); });
    task.ContinueWith([&] { order.push_back(2); });
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(order.empty());
    source.SetCompleted();
    // The second completion must do nothing, or the list would read 1, 2, 1, 2.
    source.SetCompleted();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // A continuation added after completion runs at once instead of being queued.
    task.ContinueWith([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The task is taken by value so the routine keeps its own handle, while the flag is a reference
// and must outlive the routine.
purrlens::Routine AwaitTask(RemoteTask task, bool& resumed) {
    co_await task;
    resumed = true;
}

TEST(RemoteTask, ARoutineWaitsForCompletion) {
    purrlens::Scheduler scheduler;
    RemoteTaskSource source;
    bool resumed = false;
    int owner = 0;
    scheduler.StartRoutine(&owner, AwaitTask(source.Task(), resumed));
    scheduler.Tick(0.1);
    EXPECT_FALSE(resumed);
    source.SetCompleted();
    scheduler.Tick(0.2);
    EXPECT_TRUE(resumed);

    bool resumedAtOnce = false;
    scheduler.StartRoutine(&owner, AwaitTask(RemoteTask::Completed(), resumedAtOnce));
    // Awaiting a finished task does not suspend, so the flag is set before any Tick.
    EXPECT_TRUE(resumedAtOnce);
}

}  // namespace
