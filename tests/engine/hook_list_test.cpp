#include "engine/hook_list.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace purrlens {
namespace {

// A hook runs while its handle lives; moving the handle keeps it, assigning over a live handle
// removes the hook that handle held.
TEST(HookList, AHookRunsUntilItsHandleGoes) {
    HookList<int> hooks;
    std::vector<std::string> ran;
    HookHandle a = hooks.Add([&](int n) { ran.push_back("a" + std::to_string(n)); });
    std::optional<HookHandle> b(hooks.Add([&](int n) { ran.push_back("b" + std::to_string(n)); }));
    hooks.Run(1);
    b.reset();
    hooks.Run(2);
    HookHandle moved = std::move(a);
    EXPECT_TRUE(moved.Active());
    hooks.Run(3);
    moved = hooks.Add([&](int n) { ran.push_back("c" + std::to_string(n)); });
    hooks.Run(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1", "a2", "a3", "c4"}));
}

// What a hook captured goes when its handle goes, or, for a hook removing itself, once it returns:
// its own call is never freed under it.
TEST(HookList, ARemovedHookLetsGoOfItsCapturesOnceItIsNotRunning) {
    HookList<> hooks;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    HookHandle other = hooks.Add([token] { ++*token; });
    token.reset();
    EXPECT_FALSE(watch.expired());
    other.Reset();
    EXPECT_TRUE(watch.expired()) << "the reset handle's hook still holds its capture";

    auto own = std::make_shared<int>(0);
    const std::weak_ptr<int> ownWatch = own;
    HookHandle self;
    int calls = 0;
    self = hooks.Add([own, &self, &calls, ownWatch] {
        ++calls;
        self.Reset();
        EXPECT_FALSE(ownWatch.expired()) << "freed while running";
        ++*own;
    });
    own.reset();
    hooks.Run();
    EXPECT_TRUE(ownWatch.expired());
    hooks.Run();
    EXPECT_EQ(calls, 1);
}

// Hooks may add and remove hooks while the list runs: one added runs in the same pass, one removed
// later in the list does not run in it.
TEST(HookList, HooksAddedOrRemovedWhileRunningTakeEffectInThatPass) {
    HookList<> hooks;
    std::vector<std::string> ran;
    HookHandle added, later;
    HookHandle first = hooks.Add([&] {
        ran.push_back("first");
        if (!added.Active()) added = hooks.Add([&] { ran.push_back("added"); });
        later.Reset();
    });
    later = hooks.Add([&] { ran.push_back("later"); });
    hooks.Run();
    hooks.Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added", "first", "added"}));
}

// A handle kept past its list (a service that outlives the engine's hooks) removes nothing and
// does not touch freed memory.
TEST(HookList, AHandleOutlivingItsListIsHarmless) {
    HookHandle handle;
    {
        HookList<> hooks;
        handle = hooks.Add([] {});
        EXPECT_TRUE(handle.Active());
    }
    EXPECT_FALSE(handle.Active());
    handle.Reset();
}

}  // namespace
}  // namespace purrlens
