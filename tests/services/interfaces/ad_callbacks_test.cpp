/*
 * Checks the callback lists used for advert events: registering, removing and raising. Callbacks
 * are matched by identity rather than by what they do, may be registered more than once, and run
 * in the order they were added.
 */
#include "services/interfaces/ad_callbacks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using OrvaneAds::Scripts::Interfaces::Action;
using OrvaneAds::Scripts::Interfaces::ActionList;
using OrvaneAds::Scripts::Interfaces::AdValue;
using OrvaneAds::Scripts::Interfaces::PaidEventAction;
using OrvaneAds::Scripts::Interfaces::PaidEventList;

TEST(AdCallbacks, RemovingOneOfTwoRegistrationsLeavesOne) {
    int calls = 0;
    Action counter = [&] { ++calls; };
    ActionList list;
    list.Add(counter);
    // Adding the same callback again makes a second registration. Each Remove takes away one of
    // them, so the first Raise calls it once and the second finds an empty list.
    list.Add(counter);
    list.Remove(counter);
    list.Raise();
    EXPECT_EQ(calls, 1);
    list.Remove(counter);
    list.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(AdCallbacks, RemovingACallbackNeverAddedChangesNothing) {
    std::vector<std::string> order;
    Action first = [&] { order.push_back("first"); };
    Action second = [&] { order.push_back("second"); };
    // Same body, different identity: not the registered callback.
    Action lookalike = [&] { order.push_back("first"); };
    ActionList list;
    list.Add(first);
    list.Add(second);
    list.Remove(lookalike);
    // An empty callback matches no registration, so removing it is harmless too.
    list.Remove(Action{});
    list.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(AdCallbacks, RaiseCallsInOrderAddedAndEmptyListRaisesNothing) {
    PaidEventList empty;
    empty.Raise(AdValue{}, "id", "banner");  // must simply do nothing

    std::vector<std::string> seen;
    PaidEventAction a = [&](const AdValue& v, const std::string& id, const std::string& kind) {
        seen.push_back("a:" + std::to_string(v.valueMicros) + ":" + v.currencyCode + ":" + id + ":" + kind);
    };
    PaidEventAction b = [&](const AdValue& v, const std::string&, const std::string&) {
        seen.push_back("b:" + std::to_string(v.precision));
    };
    // b is registered on both sides of a, so the result shows that duplicates keep their own
    // places instead of being merged or grouped. All three calls get the same arguments.
    PaidEventList list;
    list.Add(b);
    list.Add(a);
    list.Add(b);
    list.Raise(AdValue{2500, "USD", 3}, "ban-1", "banner");
    EXPECT_EQ(seen, (std::vector<std::string>{"b:3", "a:2500:USD:ban-1:banner", "b:3"}));
}

}  // namespace
