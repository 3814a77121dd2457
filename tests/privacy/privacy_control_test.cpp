/*
 * Taps objects that carry a PrivacyControl and checks the effects. A control can flip a check box,
 * show and hide objects, and send a named call, which goes to its Target or else to the nearest
 * command target among its parents. Recorder stands at those places and writes down which object
 * answered, so the tests read the routing from one shared list.
 */
#include "privacy/privacy_control.hpp"

#include <string>
#include <vector>

#include "privacy/control_state.hpp"
#include "privacy/privacy_command_target.hpp"
#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

// Records the operations it is asked for; it knows "Hello" and "Other".
class Recorder final : public purrlens::Behaviour, public PrivacyCommandTarget {
public:
    bool RunCommand(std::string_view command) override {
        if (command != "Hello" && command != "Other") return false;
        // The object's name comes first, because Inner and Outer both know the same commands and
        // only the name tells which was asked.
        calls.push_back(gameObject().name() + ":" + std::string(command));
        return true;
    }
    // Shared by all recorders, so one list covers the whole scene. Being static it outlives a
    // test, and the fixture has to clear it.
    static inline std::vector<std::string> calls;
};

class ControlTest : public PrivacyTest {
protected:
    ControlTest() {
        Recorder::calls.clear();
        // Registered before Load, since loading creates behaviours from their type names.
        engine->registry().Register<Recorder>("Recorder");
        Scene("controls", R"({"objects": [
          {"name": "Outer", "behaviours": [{"type": "Recorder"}], "children": [
            {"name": "Inner", "behaviours": [{"type": "Recorder"}], "children": [
              {"name": "Hello", "image": {}, "behaviours": [{"type": "PrivacyControl", "fields": {"Call": "Hello"}}]},
              {"name": "Aimed", "image": {}, "behaviours": [{"type": "PrivacyControl", "fields": {"Call": "Other", "Target": "Side"}}]},
              {"name": "Nobody", "image": {}, "behaviours": [{"type": "PrivacyControl", "fields": {"Call": "Nothing"}}]},
              {"name": "Box", "image": {}, "toggle": {"on": false}, "behaviours": [{"type": "PrivacyControl", "fields": {"Call": "Hello"}}]},
              {"name": "Remote", "image": {}, "behaviours": [{"type": "PrivacyControl", "fields": {"Toggle": "Box", "Show": "Panel", "Hide": "Hello"}}]}
            ]}]},
          {"name": "Side", "behaviours": [{"type": "Recorder"}]},
          {"name": "Panel", "active": false}]})");
        Load("controls");
    }
};

TEST_F(ControlTest, ACallGoesToTheNearestBehaviourUpTheTreeOrToItsTarget) {
    Tap("Hello");
    Tap("Aimed");
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Inner:Hello", "Side:Other"}));
}

TEST_F(ControlTest, AnUnknownCallIsReportedOnce) {
    Tap("Nobody");
    // The second tap must add no second log line.
    Tap("Nobody");
    EXPECT_TRUE(Recorder::calls.empty());
    const auto lines = Log::Recent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("no window operation \"Nothing\"") != std::string::npos;
                            }),
              1);
}

TEST_F(ControlTest, ADisabledControlDoesNothing) {
    // The tap is still addressed to the box by name, so the control itself has to refuse: no flip
    // and no call.
    ControlState::SetInteractable(Obj("Box"), false);
    Tap("Box");
    EXPECT_FALSE(Obj("Box")->toggle->isOn);
    EXPECT_TRUE(Recorder::calls.empty());
}

TEST_F(ControlTest, CheckBoxesFlipBeforeTheCallAndObjectsAreShownAndHidden) {
    Tap("Box");
    EXPECT_TRUE(Obj("Box")->toggle->isOn);
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Inner:Hello"}));
    // Remote has no toggle of its own. It turns Box off again, opens the inactive Panel and hides
    // Hello.
    Tap("Remote");
    EXPECT_FALSE(Obj("Box")->toggle->isOn);
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_FALSE(Shown("Hello"));
}

}  // namespace
}  // namespace purrlens::test
