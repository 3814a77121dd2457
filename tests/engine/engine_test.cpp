#include "engine/engine.hpp"

#include <gtest/gtest.h>

#include "../support/counting_new.hpp"
#include "../support/temp_dir.hpp"
#include "engine/scene_fields.hpp"
#include "engine/singleton.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens {
namespace {

std::vector<std::string> journal;

class Recorder final : public Behaviour {
public:
    // Runs for behaviours read from a scene or template, before Awake, so their label is set by
    // the first journal entry. A Recorder added from code does not get here: its label stays
    // empty, not "?", until the test assigns one.
    void Configure(const SceneFields& f) override {
        label = f.String("label", "?");
        partner = f.Object("partner");
    }
    void Awake() override { journal.push_back(label + ":awake"); }
    void OnEnable() override { journal.push_back(label + ":enable"); }
    void Start() override { journal.push_back(label + ":start"); }
    void Update() override { journal.push_back(label + ":update"); }
    void LateUpdate() override { journal.push_back(label + ":late"); }
    bool OnTap() override {
        journal.push_back(label + ":tap");
        return true;
    }
    std::string label;
    GameObject* partner = nullptr;
};

// Counts how many Keepers became the instance. A duplicate goes through Awake as well, so the
// check after the base call is what keeps it from being counted.
class Keeper final : public Singleton<Keeper> {
public:
    void Awake() override {
        Singleton::Awake();
        if (!IsInstance()) return;
        ++loads;
    }
    static inline int loads = 0;
};

class EngineTest : public ::testing::Test {
protected:
    // The engine is declared last, so it is built after the platform, store and clock it is given
    // and destroyed before them.
    EngineTest() : platform(dir.path()), engine(platform, store, clock, dir.path()) {
        journal.clear();
        Keeper::loads = 0;
        engine.registry().Register<Recorder>("Recorder");
        engine.registry().Register<Keeper>("Keeper");
    }
    void Scene(const std::string& name, const std::string& objects) {
        dir.Write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
    }
    std::vector<std::string> Journal(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.rfind(prefix, 0) == 0) out.push_back(j);
        return out;
    }

    test::TempDir dir;
    HeadlessPlatform platform;
    MemorySettingsStore store;
    ManualWallClock clock;
    Engine engine;
};

TEST_F(EngineTest, LifecycleRunsInFrameOrderAcrossASceneLoad) {
    Scene("one", R"([{"name": "a", "behaviours": [{"type": "Recorder", "fields": {"label": "a"}}]},
                     {"name": "b", "behaviours": [{"type": "Recorder", "fields": {"label": "b", "partner": "a"}}]}])");
    Scene("two", R"([{"name": "c", "behaviours": [{"type": "Recorder", "fields": {"label": "c"}}]}])");
    engine.LoadScene("one");
    EXPECT_FALSE(engine.SceneAwaitsFirstFrame());  // only asked for
    engine.RunFrame(0.1f);                         // the load lands at the end of this frame
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "b:awake", "a:enable", "b:enable"}));
    EXPECT_EQ(engine.Find("b")->GetBehaviour<Recorder>()->partner, engine.Find("a"));
    EXPECT_TRUE(engine.SceneAwaitsFirstFrame());  // no first-frame step has run: not to be drawn yet

    journal.clear();
    engine.RunFrame(0.1f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
    EXPECT_FALSE(engine.SceneAwaitsFirstFrame());

    journal.clear();
    engine.LoadScene("two");
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(engine.CurrentScene(), "two");
    EXPECT_EQ(engine.Find("a"), nullptr);
    EXPECT_EQ(Journal("c:"),
              (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update", "c:late"}));
}

// One frame's phases in the order the engine's header gives: the input hook first (and it may take
// the frame's input), first-frame steps before taps, then per-frame steps, frame hooks, due
// scheduled calls and after-frame steps.
TEST_F(EngineTest, AFramesPhasesRunInTheirDocumentedOrder) {
    Scene("s", R"([{"name": "button", "rect": {"w": 720, "h": 1280}, "image": {},
                    "behaviours": [{"type": "Recorder", "fields": {"label": "b"}}]}])");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);  // sets the scene up at its end; its first-frame steps come next frame
    journal.clear();
    bool takeInput = false;
    const HookHandle input = engine.AddInputHook([&](Input& in) {
        journal.push_back("input hook");
        if (takeInput) in.Consume();
    });
    const HookHandle frame = engine.AddFrameHook([&] { journal.push_back("frame hook"); });
    engine.scheduler().Invoke(&journal, 0, [&] { journal.push_back("scheduled"); });
    engine.input().QueueTapOn("button");
    engine.RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input hook", "b:start", "b:tap", "b:update", "frame hook",
                                                 "scheduled", "b:late"}));

    journal.clear();
    takeInput = true;
    engine.input().QueueTapOn("button");
    engine.RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input hook", "b:update", "frame hook", "b:late"}));
}

TEST_F(EngineTest, ScheduledWorkOfADestroyedOwnerNeverRuns) {
    auto& obj = engine.CreateObject("owner");
    auto& rec = engine.AddBehaviour<Recorder>(obj);
    int calls = 0, steps = 0;
    // The routine is a plain function that takes what it needs as parameters. A coroutine made
    // from a capturing lambda would keep using the closure after it was gone.
    struct Local {
        static Routine Count(int& steps) {
            for (;;) {
                ++steps;
                co_await WaitSeconds{0.2};
            }
        }
    };
    engine.scheduler().Invoke(&rec, 0.5, [&] { ++calls; });
    engine.scheduler().StartRoutine(&rec, Local::Count(steps));
    EXPECT_EQ(steps, 1);  // runs at once up to its first wait
    // 0.25 seconds pass the 0.2 second wait once; the next step would be due at about 0.4.
    engine.RunSeconds(0.25);
    EXPECT_EQ(steps, 2);
    // Both entries belong to rec, which goes with its object. The call due at 0.5 and the
    // routine's next step fall within the two seconds that follow, yet neither may run, and
    // nothing may stay queued.
    engine.Destroy(obj);
    engine.RunSeconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine.scheduler().Pending(), 0u);
}

TEST_F(EngineTest, RoutineWaitsCountGameTimeFromTheFrameTheyStart) {
    auto& rec = engine.AddBehaviour<Recorder>(engine.CreateObject("r"));
    std::vector<double> at;
    struct Local {
        static Routine Run(Engine& e, std::vector<double>& at, bool& flag) {
            co_await WaitSeconds{3};
            at.push_back(e.time().time);
            co_await NextFrame{};
            at.push_back(e.time().time);
            co_await WaitUntil{[&] { return flag; }};
            at.push_back(e.time().time);
        }
    };
    bool flag = false;
    engine.scheduler().StartRoutine(&rec, Local::Run(engine, at, flag));
    // Seven frames of 0.5 bring the time to 3.5. The 3 second wait, begun at 0, ends in the sixth
    // frame at 3.0, and NextFrame resumes in the seventh at 3.5. The routine then waits on the
    // flag, so only two times are noted.
    engine.RunSeconds(3.5, 0.5f);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_DOUBLE_EQ(at[0], 3.0);
    EXPECT_DOUBLE_EQ(at[1], 3.5);
    flag = true;
    engine.RunFrame(0.5f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_DOUBLE_EQ(at[2], 4.0);
}

TEST_F(EngineTest, BackgroundLoadCompletesOnALaterFrame) {
    Scene("one", R"([{"name": "a"}])");
    Scene("two", R"([{"name": "b"}])");
    engine.LoadScene("one");
    engine.RunFrame(0.1f);
    auto op = engine.LoadSceneAsync("two");
    engine.RunFrame(0.1f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.CurrentScene(), "one");
    // The number of frames a background load takes is left open; the limit of five keeps a load
    // that does not finish from hanging the test.
    for (int i = 0; i < 5 && !op->isDone; ++i) engine.RunFrame(0.1f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.CurrentScene(), "two");
    EXPECT_NE(engine.Find("b"), nullptr);
}

TEST_F(EngineTest, PersistentObjectsSurviveAndASecondSingletonDestroysItself) {
    // Both scenes hold the same state object, so loading the second brings in another Keeper while
    // the first is still alive. The newcomer must give way: the instance and the load count stay
    // as they were, and one living state object is left.
    const auto scene = R"([{"name": "state", "behaviours": [{"type": "Keeper"}]}, {"name": "screen"}])";
    Scene("one", scene);
    Scene("two", scene);
    engine.LoadScene("one");
    engine.RunFrame(0.1f);
    Keeper* first = Keeper::Instance;
    ASSERT_NE(first, nullptr);
    engine.LoadScene("two");
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(Keeper::Instance, first);
    EXPECT_EQ(Keeper::loads, 1);
    int states = 0;
    engine.Walk([&](GameObject& o) { states += o.name() == "state" && !o.IsDestroyed(); });
    EXPECT_EQ(states, 1);
    EXPECT_NE(engine.Find("screen"), nullptr);
}

TEST_F(EngineTest, FindsByNamePathAndTagAmongActiveObjectsOnly) {
    // The raw string needs the js delimiter because the name ending in (Clone) is followed by a
    // quote, which would close a plain raw string there.
    Scene("s", R"js([{"name": "wind_x2(Clone)", "children": [{"name": "txt_x2", "tag": "t"}]},
                     {"name": "hidden", "active": false, "tag": "t", "children": [{"name": "txt_x2"}]}])js");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);
    GameObject* txt = engine.Find("wind_x2(Clone)/txt_x2");
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->parent()->name(), "wind_x2(Clone)");
    // A bare name is found at any depth. The object of the same name under hidden is passed over,
    // since an inactive parent makes it inactive too.
    EXPECT_EQ(engine.Find("txt_x2"), txt);
    EXPECT_EQ(engine.Find("hidden"), nullptr);
    EXPECT_EQ(engine.FindGameObjectsWithTag("t"), std::vector<GameObject*>{txt});
}

TEST_F(EngineTest, TapsGoToTheTopmostImageAndBubbleToAHandler) {
    // Later objects lie on top of earlier ones. The button has no image of its own, so a tap
    // reaches it only through its icon, the image that is hit, and then goes up to the parent.
    Scene("s", R"([{"name": "under", "rect": {"w": 720, "h": 1280}, "image": {},
                    "behaviours": [{"type": "Recorder", "fields": {"label": "under"}}]},
                   {"name": "button", "rect": {"x": 0, "y": 0, "w": 200, "h": 100},
                    "behaviours": [{"type": "Recorder", "fields": {"label": "button"}}],
                    "children": [{"name": "icon", "rect": {"w": 50, "h": 50}, "image": {}}]}])");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);
    journal.clear();
    engine.input().QueueTap({360, 640});  // canvas centre: the icon, whose parent handles taps
    engine.input().QueueTap({10, 10});    // a corner: only the backdrop
    engine.RunFrame(0.1f);
    EXPECT_EQ(Journal("button:tap").size(), 1u);
    EXPECT_EQ(Journal("under:tap").size(), 1u);
    EXPECT_TRUE(engine.input().PrimaryPointerDown());
}

// Canvas pixels: x 0..720 from the left, y 0..1280 from the top; scene rects are centred, y up.
TEST_F(EngineTest, AimedTapsLandWhereTheObjectShowsAndReachIt) {
    Scene("s", R"([{"name": "button", "rect": {"x": -200, "y": 0, "w": 200, "h": 100},
                    "children": [{"name": "icon", "rect": {"w": 50, "h": 50}, "image": {}}]},
                   {"name": "half_covered", "rect": {"x": 200, "y": 0, "w": 200, "h": 100}, "image": {}},
                   {"name": "left_half_cover", "rect": {"x": 150, "y": 0, "w": 100, "h": 100}, "image": {}},
                   {"name": "covered", "rect": {"x": 0, "y": 400, "w": 100, "h": 100}, "image": {}},
                   {"name": "hidden", "rect": {"x": 0, "y": -400, "w": 100, "h": 100}, "image": {"enabled": false}},
                   {"name": "see_through", "rect": {"x": 0, "y": -500, "w": 100, "h": 100}, "image": {"raycast": false}},
                   {"name": "away", "rect": {"x": 2000, "y": 0, "w": 100, "h": 100}, "image": {}},
                   {"name": "lid", "rect": {"x": 0, "y": 400, "w": 300, "h": 300}, "image": {"raycast": true},
                    "children": [{"name": "lid_label", "rect": {"w": 10, "h": 10}}]}])");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);
    struct Case {
        const char* name;
        const char* problem;  // empty: a point is found
    };
    const Case cases[] = {
        {"button", ""},  // through its child's picture
        {"half_covered", ""},
        {"covered", "is covered by \"lid\""},
        {"hidden", "is not shown"},
        {"see_through", "is not shown"},
        {"away", "is off the screen"},
        {"lid_label", "is not shown"},
    };
    for (const auto& c : cases) {
        const GameObject* object = engine.Find(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        const auto aim = engine.AimTap(*object);
        EXPECT_EQ(aim.problem, c.problem) << c.name;
        ASSERT_EQ(aim.point.has_value(), std::string(c.problem).empty()) << c.name;
        // Where it shows on the screen, covered or not, a finger can still be put.
        const bool shows =
            c.problem == std::string_view("") || c.problem == std::string_view("is covered by \"lid\"");
        ASSERT_EQ(aim.drawn.has_value(), shows) << c.name;
        if (aim.drawn) {
            const PixelRect r = engine.PixelRectOf(*object);
            EXPECT_TRUE(aim.drawn->x >= r.x && aim.drawn->x < r.x + r.width && aim.drawn->y >= r.y &&
                        aim.drawn->y < r.y + r.height)
                << c.name;
        }
        if (!aim.point) continue;
        // The hit test at that point finds the object or a child of it.
        const GameObject* hit = engine.HitTest(*aim.point);
        while (hit && hit != object) hit = hit->parent();
        EXPECT_EQ(hit, object) << c.name;
    }
    // The uncovered right half is where the half-covered one is tapped.
    EXPECT_GT(engine.AimTap(*engine.Find("half_covered")).point->x, 560);
}

TEST_F(EngineTest, BadSceneFilesAreReportedWithTheirNameAndBadFieldsBecomeDefaults) {
    dir.Write("scenes/broken.json", "{\"objects\": [");
    engine.LoadScene("broken");
    engine.RunFrame(0.1f);
    ASSERT_TRUE(engine.FatalError().has_value());
    EXPECT_NE(engine.FatalError()->find("broken.json"), std::string::npos);

    // Nearly every value has the wrong type, and each falls back on its own: the name 5 becomes
    // "object", x becomes 0, the fill 1 and the colour its default, while the valid width of 300
    // beside them is kept.
    EngineTest::Scene("typed", R"([{"name": 5, "rect": {"x": "left", "w": 300},
                                   "image": {"fill": "full", "color": "red"}, "text": "oops"}])");
    // The first engine already holds a fatal error, so a new one is needed to show that wrong
    // types do not cause one.
    Engine fresh(platform, store, clock, dir.path());
    fresh.LoadScene("typed");
    fresh.RunFrame(0.1f);
    EXPECT_FALSE(fresh.FatalError().has_value());
    GameObject* o = fresh.Find("object");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->rect.position.x, 0);
    EXPECT_EQ(o->rect.size.x, 300);
    EXPECT_EQ(o->image->fillAmount, 1);
    EXPECT_EQ(o->image->color, Color{});
}

TEST_F(EngineTest, TemplatesAreCopiedUnderAParentWithACloneName) {
    dir.Write("templates/wind_x2.json",
              R"({"object": {"name": "wind_x2", "children": [{"name": "txt_x2", "text": {"text": "x2"}}],
                                          "behaviours": [{"type": "Recorder", "fields": {"label": "w", "partner": "txt_x2"}}]}})");
    auto& canvas = engine.CreateObject("Canvas");
    GameObject* copy = engine.Instantiate("wind_x2", &canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "wind_x2(Clone)");
    EXPECT_EQ(copy->parent(), &canvas);
    EXPECT_EQ(copy->GetBehaviour<Recorder>()->partner, copy->FindChild("txt_x2"));
    EXPECT_EQ(engine.Find("Canvas/wind_x2(Clone)/txt_x2")->text->text, "x2");
}

// Runs a call in its per-frame step, once, in tree order with the other behaviours.
class OnUpdate final : public Behaviour {
public:
    void Update() override {
        // The member is emptied before the call, so the callable may assign a new one for the next
        // frame without losing it.
        if (auto call = std::exchange(once, nullptr)) call();
    }
    std::function<void()> once;
};

// An object switched on or off by an earlier behaviour of the same frame: the frame's list was
// made before, so a switched-off one skips its remaining steps at once, a switched-on one starts
// next frame, and the animators advanced at the end of the frame are those active then.
TEST_F(EngineTest, ObjectsSwitchedMidFrameFollowTheTreeAsItIsThen) {
    const auto clip =
        R"("animator": {"params": {"go": true}, "clips": [{"param": "go", "tracks": [{"prop": "x", "keys": [[0, 0], [1, 100]]}]}]})";
    Scene("s", std::string(R"([{"name": "switch"},
                   {"name": "a", "behaviours": [{"type": "Recorder", "fields": {"label": "a"}}]},
                   {"name": "b", )") +
                   clip + R"(, "behaviours": [{"type": "Recorder", "fields": {"label": "b"}}]},
                   {"name": "holder", "active": false, "children": [
                     {"name": "c", )" +
                   clip + R"(, "behaviours": [{"type": "Recorder", "fields": {"label": "c"}}]}]}])");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);
    GameObject* b = engine.Find("b");
    GameObject* holder = nullptr;
    for (const auto& root : engine.roots())
        if (root->name() == "holder") holder = root.get();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(holder, nullptr);
    GameObject* c = holder->FindChild("c");
    auto& switcher = engine.AddBehaviour<OnUpdate>(*engine.roots().front());
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(b->animator->Pose().offset.x, 25);
    EXPECT_FLOAT_EQ(c->animator->Pose().offset.x, 0);

    journal.clear();
    switcher.once = [&] {
        b->SetActive(false);
        holder->SetActive(true);
    };
    engine.RunFrame(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:enable", "a:update", "a:late"}));
    EXPECT_FLOAT_EQ(b->animator->Pose().offset.x, 25);  // not advanced: switched off
    EXPECT_FLOAT_EQ(c->animator->Pose().offset.x, 25);  // advanced: switched on before the end

    journal.clear();
    switcher.once = [&] { engine.CreateObject("late", b); };
    engine.RunFrame(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:start", "a:update", "c:update", "a:late", "c:late"}));
    EXPECT_FLOAT_EQ(c->animator->Pose().offset.x, 50);
}

// While the tree stands still the frame keeps the behaviours it collected; what changes between
// frames (a behaviour added from code, an object destroyed and then swept away) shows in the next.
TEST_F(EngineTest, AKeptTreeFollowsChangesMadeBetweenFrames) {
    Scene("s", R"([{"name": "a", "behaviours": [{"type": "Recorder", "fields": {"label": "a"}}]},
                   {"name": "b", "behaviours": [{"type": "Recorder", "fields": {"label": "b"}}]}])");
    engine.LoadScene("s");
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.1f);
    GameObject* a = engine.Find("a");
    GameObject* b = engine.Find("b");
    ASSERT_TRUE(a && b);

    journal.clear();
    // AddBehaviour runs awake and enable before it returns, so those two entries have an empty
    // label; the name a2 is in place only from start on.
    engine.AddBehaviour<Recorder>(*a).label = "a2";
    engine.RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{":awake", ":enable", "a2:start", "a:update", "a2:update",
                                                 "b:update", "a:late", "a2:late", "b:late"}));

    journal.clear();
    engine.Destroy(*b);
    engine.RunFrame(0.1f);  // b goes at the end of this frame
    engine.RunFrame(0.1f);
    // Two frames, and b is in neither: a destroyed object gets no more steps, even in the frame at
    // whose end it is removed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "a2:update", "a:late", "a2:late", "a:update",
                                                 "a2:update", "a:late", "a2:late"}));
    EXPECT_EQ(engine.Find("b"), nullptr);
}

// A behaviour without an Update or LateUpdate of its own is left out of that pass: those with one
// keep their order frame after frame, and one enabled only later still starts first.
TEST_F(EngineTest, BehavioursWithoutAStepLeaveTheOthersInOrder) {
    struct UpdateOnly final : Behaviour {
        void Update() override { journal.push_back("u:update"); }
    };
    struct LateOnly final : Behaviour {
        void LateUpdate() override { journal.push_back("l:late"); }
    };
    struct StartOnly final : Behaviour {
        void Start() override { journal.push_back("s:start"); }
    };
    Scene(
        "s",
        R"([{"name": "a", "behaviours": [{"type": "Recorder", "fields": {"label": "a"}}]}, {"name": "b"}])");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);
    GameObject& b = *engine.Find("b");
    engine.AddBehaviour<UpdateOnly>(b);
    engine.AddBehaviour<LateOnly>(b);
    auto& late = engine.AddBehaviour<StartOnly>(b);
    late.enabled = false;
    engine.AddBehaviour<Recorder>(b).label = "b";
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.1f);

    journal.clear();
    late.enabled = true;
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:start", "a:update", "u:update", "b:update", "a:late",
                                                 "l:late", "b:late", "a:update", "u:update", "b:update",
                                                 "a:late", "l:late", "b:late"}));
}

// A frame with nothing new in it (behaviours stepping, animators playing, a frame hook with a
// capture too big to sit inside std::function) makes no heap allocation in the engine.
TEST_F(EngineTest, ASteadyFrameAllocatesNothing) {
    std::string objects = "[";
    for (int i = 0; i < 20; ++i)
        objects +=
            std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) +
            R"(", "animator": {"clips": [{"tracks": [{"prop": "alpha", "keys": [[0, 0], [1, 1]]}], "loop": true}]},
                      "children": [{"name": "leaf", "image": {}}, {"name": "off", "active": false}],
                      "behaviours": [{"type": "OnUpdate"}]})";
    Scene("s", objects + "]");
    engine.registry().Register<OnUpdate>("OnUpdate");
    engine.LoadScene("s");
    struct Big {
        double a, b, c, d;
    } big{1, 2, 3, 4};
    double sum = 0;
    const HookHandle hook = engine.AddFrameHook([big, &sum] { sum += big.a + big.b + big.c + big.d; });
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
    const auto made = test::AllocationsDuring([&] {
        for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
    });
    EXPECT_EQ(made, 0u);
    EXPECT_DOUBLE_EQ(sum, 33 * 10.0);  // the hook ran every frame
}

// Canvas pixels run from the top left, y down; the tree's centre-based, y-up rectangles and the
// scales above an object are taken into account.
TEST_F(EngineTest, AnObjectsPixelRectangleIsWhereItIsDrawn) {
    Scene("s", R"([{"name": "panel", "rect": {"x": -100, "y": 200, "w": 400, "h": 300, "sx": 0.5, "sy": 0.5},
                    "children": [{"name": "field", "rect": {"x": 100, "y": -100, "w": 200, "h": 80, "sx": -1}}]}])");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);
    // On the 720 x 1280 canvas the panel's centre is at 360 - 100 = 260 and 640 - 200 = 440. Its
    // scale of 0.5 makes it 200 x 150, so the left edge is 260 - 100 = 160 and the top 440 - 75 =
    // 365.
    EXPECT_EQ(engine.PixelRectOf(*engine.Find("panel")), (PixelRect{160, 365, 200, 150}));
    // Centre (-50, 150) in the tree, 100 x 40 drawn, mirrored but not moved by its negative scale.
    EXPECT_EQ(engine.PixelRectOf(*engine.Find("field")), (PixelRect{260, 470, 100, 40}));
}

TEST_F(EngineTest, AnimatorClipsPlayWhileTheirParameterIsSet) {
    Scene(
        "s",
        R"([{"name": "paw", "animator": {"clips": [{"param": "play", "tracks": [{"prop": "y", "keys": [[0, 0], [1, -100]]}]}]}}])");
    engine.LoadScene("s");
    engine.RunFrame(0.1f);
    GameObject* paw = engine.Find("paw");
    EXPECT_FALSE(paw->animator->GetBool("play"));
    paw->animator->SetBool("play", true);
    engine.RunSeconds(0.5, 0.25f);
    EXPECT_FLOAT_EQ(engine.WorldRectOf(*paw).cy, -50);
    paw->animator->SetBool("play", false);
    engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(engine.WorldRectOf(*paw).cy, 0);
}

}  // namespace
}  // namespace purrlens

namespace purrlens {
namespace {

// A routine cancelled while it waits must release what its wait holds, once (the named form that
// routine.hpp asks for).
TEST_F(EngineTest, RoutinesCancelledMidWaitReleaseTheirAwaitersOnce) {
    auto& obj = engine.CreateObject("owner");
    auto& rec = engine.AddBehaviour<Recorder>(obj);
    auto flag = std::make_shared<bool>(false);
    struct Local {
        static Routine Wait(std::shared_ptr<bool> flag) {
            WaitUntil set{[flag] { return *flag; }};
            co_await set;
            co_await WaitSeconds{1};
        }
    };
    engine.scheduler().StartRoutine(&rec, Local::Wait(flag));
    engine.RunFrame(0.1f);
    // With the test's own pointer that makes three: the parameter copied into the coroutine's
    // frame and the copy captured by the condition in the named awaiter.
    EXPECT_EQ(flag.use_count(), 3);  // the routine's parameter and its waiting condition
    engine.Destroy(obj);
    engine.RunFrame(0.1f);
    // Only the test's pointer is left. A higher count would mean that the routine or its condition
    // was kept, a lower one that something was released twice.
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
}  // namespace purrlens

namespace purrlens {
namespace {

// A routine that destroys its own object in its first steps (before any wait) finishes them.
TEST_F(EngineTest, ARoutineThatDestroysItsOwnerAtOnceIsNotFreedWhileItRuns) {
    auto& obj = engine.CreateObject("self-destroying");
    auto& rec = engine.AddBehaviour<Recorder>(obj);
    auto alive = std::make_shared<int>(0);
    struct Local {
        static Routine Run(Engine& e, GameObject& o, std::shared_ptr<int> token) {
            std::string after = "still here";
            e.Destroy(o);
            // Both the string and the token live in the coroutine's frame, so this line reads
            // freed memory if destroying the owner frees the routine at once.
            journal.push_back(after + " " + std::to_string(*token));
            co_return;
        }
    };
    engine.scheduler().StartRoutine(&rec, Local::Run(engine, obj, alive));
    EXPECT_EQ(journal.back(), "still here 0");
    engine.RunFrame(0.1f);
    // The token's copy is gone, so the finished routine's frame has been released by the end of
    // the next frame.
    EXPECT_EQ(alive.use_count(), 1);
    EXPECT_EQ(engine.scheduler().Pending(), 0u);
}

}  // namespace
}  // namespace purrlens
