/*
 * Drives an engine through whole frames and checks what components, routines, handles and bindings
 * can observe. Recorder, Early and Activator write through note() into one shared list, while the
 * other components keep their own counters or event lists. A typical test builds a scene in a
 * lambda, advances time, then compares the record with an expected order or count. The tests pass
 * the time in, so results follow from the given numbers and not from the speed of the machine. The
 * shared list must be connected before a scene loads, because awake and enable already run during
 * the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace rh;
using rh::test::EngineFixture;

namespace {

// Points at the running CallInTest's list and is null otherwise, in which case note() does
// nothing. Entries read "object.call", for example "A.awake".
std::vector<std::string>* gCalls = nullptr;
void note(const Component& c, const char* what) {
    if (gCalls) gCalls->push_back(c.gameObject().name() + "." + what);
}

// Records every call-in it receives.
class Recorder : public Behaviour<Recorder> {
public:
    void awake() override { note(*this, "awake"); }
    void onEnable() override { note(*this, "enable"); }
    void start() override { note(*this, "start"); }
    void fixedUpdate() override { note(*this, "fixed"); }
    void update() override { note(*this, "update"); }
    void lateUpdate() override { note(*this, "late"); }
    void onDisable() override { note(*this, "disable"); }
    void onDestroy() override { note(*this, "destroy"); }
};

// Its lower execution order puts its calls ahead of components left at the default, even when
// those sit higher in the hierarchy.
class Early : public Behaviour<Early> {
public:
    static constexpr int kExecutionOrder = -10;
    void awake() override { note(*this, "early.awake"); }
    void update() override { note(*this, "early.update"); }
};

// Activates another object from inside its own creation call.
class Activator : public Behaviour<Activator> {
public:
    Handle<GameObject> target;
    // The begin and end notes bracket the activation, so the list shows whether the target's own
    // creation calls ran inside setActive() or were put off until later.
    void awake() override {
        note(*this, "activator.awake.begin");
        if (target) target->setActive(true);
        note(*this, "activator.awake.end");
    }
};

// Overrides a single call-in, which lets a test compare its mask with exactly one bit. It also
// serves as a plain component with no published bindings.
class UpdateOnly : public Behaviour<UpdateOnly> {
public:
    int updates = 0;
    void update() override { ++updates; }
};

class Counter : public Behaviour<Counter> {
public:
    int fixedSteps = 0;
    float lastStepTime = 0;
    // Keeps the delta time as seen from inside a fixed step, which a test compares with the step
    // length and not with the frame time.
    void fixedUpdate() override {
        ++fixedSteps;
        lastStepTime = engine().deltaTime();
    }
};

class Waiter : public Behaviour<Waiter> {
public:
    std::vector<std::string> events;
    bool flag = false;
    // The text is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary string would dangle after the first wait.
    Routine waitThenNote(double seconds, std::string what) {
        events.push_back("begin " + what);
        co_await waitSeconds(seconds);
        events.push_back("end " + what);
    }
    Routine realWait(double seconds) {
        co_await waitRealSeconds(seconds);
        events.push_back("real");
    }
    // Chains three kinds of wait with a note after each, so the events show which wait is
    // currently holding the routine. The predicate reads the component's flag through this, so the
    // component must outlive the wait.
    Routine frameSteps() {
        co_await nextFrame();
        events.push_back("frame1");
        co_await nextFixedStep();
        events.push_back("fixed");
        co_await waitUntil([this] { return flag; });
        events.push_back("flag");
    }
};

class Greeter : public Behaviour<Greeter> {
public:
    std::vector<std::string> got;
    int count = 3;
    bool loud = false;
    void hello(const std::string& who) { got.push_back(who); }
    void ping() { got.push_back("ping"); }
    // Publishes the operations and fields under the names that native messages, invoke() and
    // findField() look up. Renaming a string here breaks those lookups without a compile error.
    static void bind(Binder<Greeter>& b) {
        b.op("hello", &Greeter::hello).op("ping", &Greeter::ping);
        b.field("count", &Greeter::count).field("loud", &Greeter::loud);
    }
};

}  // namespace

class CallInTest : public EngineFixture {
protected:
    void SetUp() override { gCalls = &calls; }
    // The list belongs to this derived fixture and is destroyed before the base fixture's members.
    // Clearing the pointer first keeps late disable or destroy calls from writing into a dead
    // vector.
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

// Early on B wakes before anything on A. After that each Recorder gets awake and enable as a pair,
// parent before child and then the next root.
TEST_F(CallInTest, CreationFollowsExecutionOrderThenHierarchy) {
    loadScene([](Scene& s) {
        auto& a = s.createObject("A");
        a.addComponent<Recorder>();
        auto& b = s.createObject("B", &a);
        b.addComponent<Early>();
        b.addComponent<Recorder>();
        auto& c = s.createObject("C");
        c.addComponent<Recorder>();
        // Switched off before its Recorder is added, so that component gets no calls at all and
        // "Off" is absent from both expected lists.
        s.createObject("Off").setActive(false);
        s.find("Off")->addComponent<Recorder>();
    });
    std::vector<std::string> expected = {"B.early.awake", "A.awake", "A.enable", "B.awake",
                                         "B.enable", "C.awake", "C.enable"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    // 0.02 s is exactly one fixed step, so each fixed call appears once. All starts come before
    // the first fixed step, and B.early.update again leads its phase.
    frames(1, 0.02);
    expected = {"A.start", "B.start", "C.start", "A.fixed", "B.fixed", "C.fixed", "B.early.update",
                "A.update", "B.update", "C.update", "A.late", "B.late", "C.late"};
    EXPECT_EQ(calls, expected);
}

// Hidden comes first in the hierarchy but is inactive, so its creation calls can only come from
// the Activator. They must land between the begin and end notes.
TEST_F(CallInTest, ObjectActivatedInsideCreationCallIsCreatedBeforeCallerGoesOn) {
    loadScene([](Scene& s) {
        auto& hidden = s.createObject("Hidden");
        hidden.addComponent<Recorder>();
        hidden.setActive(false);
        auto& a = s.createObject("A");
        a.addComponent<Activator>().target = &hidden;
    });
    std::vector<std::string> expected = {"A.activator.awake.begin", "Hidden.awake", "Hidden.enable",
                                         "A.activator.awake.end"};
    EXPECT_EQ(calls, expected);
}

TEST_F(CallInTest, DeactivationDisablesSubtreeAndReactivationDoesNotCreateAgain) {
    loadScene([](Scene& s) {
        auto& a = s.createObject("A");
        a.addComponent<Recorder>();
        s.createObject("B", &a).addComponent<Recorder>();
    });
    frames(1);
    // Drops the awake, enable and start calls of the first frame, so the expected list would show
    // any repeat of them after reactivation.
    calls.clear();
    GameObject* a = engine.find("A");
    a->setActive(false);
    EXPECT_FALSE(engine.find("B", true)->activeInHierarchy());
    EXPECT_TRUE(engine.find("B", true)->activeSelf());
    EXPECT_EQ(engine.find("B"), nullptr) << "inactive objects are not found by default";
    frames(1);
    a->setActive(true);
    // A frame of zero length runs no fixed step, which leaves just update and late after the two
    // enable calls.
    frames(1, 0.0);
    std::vector<std::string> expected = {"A.disable", "B.disable", "A.enable", "B.enable", "A.update",
                                         "B.update", "A.late", "B.late"};
    EXPECT_EQ(calls, expected);
}

// The mask is worked out per type from the call-ins it overrides. A bit set without an override
// would cost a pointless visit, and a missing one would silently drop the call.
TEST_F(CallInTest, OnlyOverriddenCallInsAreVisited) {
    EXPECT_EQ(UpdateOnly::staticCallInMask(), static_cast<uint32_t>(kCallUpdate));
    EXPECT_EQ(Recorder::staticCallInMask() & kCallOnTriggerEnter, 0u);
    EXPECT_NE(Recorder::staticCallInMask() & kCallFixedUpdate, 0u);
}

TEST_F(CallInTest, DestroyIsDeferredToFrameEndAndHandlesReadEmptyAfterwards) {
    loadScene([](Scene& s) {
        auto& a = s.createObject("A");
        a.addComponent<Recorder>();
        s.createObject("Child", &a).addComponent<Recorder>();
    });
    frames(1);
    GameObject* a = engine.find("A");
    // One handle each for the object, its component and its child: destroying the parent has to
    // empty all three, though only the parent is passed to destroy().
    Handle<GameObject> ha = a;
    Handle<Recorder> hr = a->getComponent<Recorder>();
    Handle<GameObject> hchild = engine.find("Child");
    calls.clear();
    // Only marks the object for removal. The raw pointer stays usable up to the end of the next
    // frame, which is why isDestroyed() can still be read through it.
    engine.destroy(*a);
    EXPECT_TRUE(ha) << "still there until the frame ends";
    EXPECT_TRUE(a->isDestroyed());
    frames(1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hchild);
    EXPECT_EQ(engine.find("A", true), nullptr);
    // It still ran this frame, then went away.
    std::vector<std::string> expected = {"A.fixed", "Child.fixed", "A.update", "Child.update", "A.late",
                                         "Child.late", "A.disable", "Child.disable", "A.destroy",
                                         "Child.destroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(EngineFixture, ComponentDestroyKeepsTheObject) {
    loadScene([](Scene& s) { s.createObject("A").addComponent<UpdateOnly>(); });
    auto* c = engine.find("A")->getComponent<UpdateOnly>();
    Handle<UpdateOnly> h = c;
    engine.destroy(*c);
    frames(1);
    EXPECT_FALSE(h);
    EXPECT_NE(engine.find("A"), nullptr);
    EXPECT_EQ(engine.find("A")->getComponent<UpdateOnly>(), nullptr);
}

// Objects and components queued for destruction go with their scene when it is torn down;
// the end of the frame must not reach for them (nor for whatever now lives where they were).
TEST_F(EngineFixture, DestroyQueuedBeforeASceneLoadTouchesNothingAfterIt) {
    // Runs once with the object queued and once with only its component queued. No frame runs
    // between the destroy and the scene load, so the request is still pending when its target
    // goes.
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        loadScene([](Scene& s) { s.createObject("Doomed").addComponent<UpdateOnly>(); }, "Old");
        GameObject* doomed = engine.find("Doomed");
        if (wholeObject) engine.destroy(*doomed);
        else engine.destroy(*doomed->getComponent<UpdateOnly>());
        // The new scene's objects are the same size, so they may well land where the old were.
        loadScene([](Scene& s) {
            for (int i = 0; i < 4; ++i) s.createObject("Fresh").addComponent<UpdateOnly>();
        }, "New");
        // Handles are taken before any frame runs, so a leftover request that hit a new object or
        // component would show as an empty handle.
        std::vector<Handle<GameObject>> fresh;
        std::vector<Handle<UpdateOnly>> parts;
        engine.activeScene()->visit([&](GameObject& o) {
            fresh.emplace_back(&o);
            parts.emplace_back(o.getComponent<UpdateOnly>());
            return true;
        });
        frames(2);
        ASSERT_EQ(fresh.size(), 4u);
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_TRUE(fresh[i]) << i;
            EXPECT_TRUE(parts[i]) << i;
        }
    }
}

TEST_F(EngineFixture, ChildrenByIndexParentsAndComponentLookup) {
    loadScene([](Scene& s) {
        auto& level = s.createObject("Level");
        auto& group = s.createObject("enemies", &level);
        s.createObject("fish0", &group);
        s.createObject("fish1", &group).addComponent<Counter>();
        level.addComponent<UpdateOnly>();
    });
    // "#1" picks a child by its zero-based index, here fish1. A leading "//" starts at a matching
    // object below the root, and an index past the last child, such as "#5", gives null.
    GameObject* fish1 = engine.findPath("/Level/enemies/#1");
    ASSERT_NE(fish1, nullptr);
    EXPECT_EQ(fish1->name(), "fish1");
    EXPECT_EQ(fish1->grandparent()->name(), "Level");
    EXPECT_EQ(fish1->siblingIndex(), 1);
    EXPECT_EQ(engine.findPath("//enemies/#0")->name(), "fish0");
    EXPECT_EQ(engine.findPath("/Level/#5"), nullptr);
    EXPECT_EQ(engine.find("Level")->getComponentInChildren<Counter>(), fish1->getComponent<Counter>());
    EXPECT_EQ(fish1->getComponentInParent<UpdateOnly>(), engine.find("Level")->getComponent<UpdateOnly>());
    EXPECT_EQ(engine.findObjectOfType<Counter>(), fish1->getComponent<Counter>());
    // Switching off the parent is enough to hide fish1's Counter from the default search, although
    // fish1 itself is still set active. Passing true includes it again.
    engine.find("enemies")->setActive(false);
    EXPECT_EQ(engine.findObjectOfType<Counter>(), nullptr);
    EXPECT_NE(engine.findObjectOfType<Counter>(true), nullptr);
}

TEST_F(EngineFixture, TemplateCopyIsDeepWithFieldValues) {
    loadScene([](Scene& s) {
        auto& tpl = s.createObject("Template");
        // 42 differs from the default of 3, so a copy that merely constructed a new Greeter
        // without copying its fields would be caught.
        tpl.addComponent<Greeter>().count = 42;
        s.createObject("Part", &tpl).addComponent<Counter>();
        tpl.setActive(false);
    });
    GameObject* tpl = engine.find("Template", true);
    GameObject& copy = engine.instantiate(*tpl);
    EXPECT_EQ(copy.name(), "Template");
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.getComponent<Greeter>()->count, 42);
    EXPECT_NE(copy.getComponent<Greeter>(), tpl->getComponent<Greeter>());
    ASSERT_EQ(copy.childCount(), 1);
    EXPECT_EQ(copy.child(0)->name(), "Part");
    EXPECT_NE(copy.child(0)->getComponent<Counter>(), nullptr);
    // The copy starts inactive like its template. Activating it gives its child one fixed step in
    // a 0.02 s frame, while the template's child stays at 0, which shows the two trees are
    // separate.
    copy.setActive(true);
    frames(1, 0.02);
    EXPECT_EQ(copy.child(0)->getComponent<Counter>()->fixedSteps, 1);
    EXPECT_EQ(tpl->child(0)->getComponent<Counter>()->fixedSteps, 0);
}

TEST_F(EngineFixture, ObjectsKeptAcrossSceneLoadsSurviveAndOthersGo) {
    engine.registerScene("First", [](Scene& s) {
        auto& keep = s.createObject("Keeper");
        keep.addComponent<UpdateOnly>();
        s.engine().dontDestroyOnLoad(keep);
        s.createObject("Local");
    });
    // Build indices follow the order of registration, so First is 0 and Second is 1. The later
    // checks and the "scene.reload(1)" trace line rely on this.
    engine.registerScene("Second", [](Scene& s) { s.createObject("Other"); });
    engine.loadSceneNow(0);
    Handle<GameObject> keeper = engine.find("Keeper");
    Handle<GameObject> local = engine.find("Local");
    engine.loadScene("Second");
    EXPECT_EQ(engine.activeSceneIndex(), 0) << "the load waits for the end of the frame";
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.activeScene()->name(), "Second");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_NE(engine.find("Other"), nullptr);
    frames(2);
    // The frame that carried out the load still updated Keeper once, and the two frames after it
    // make 3.
    EXPECT_EQ(keeper->getComponent<UpdateOnly>()->updates, 3);
    EXPECT_TRUE(traced("scene.load(\"Second\")"));
    engine.reloadScene();
    // The trace line is written by the call itself, as no frame runs between the reload and this
    // check.
    EXPECT_TRUE(traced("scene.reload(1)"));
}

TEST_F(EngineFixture, UnknownSceneLogsAndLoadsNothing) {
    loadScene([](Scene& s) { s.createObject("Here"); });
    engine.loadScene(7);
    engine.loadScene("Nowhere");
    frames(1);
    EXPECT_TRUE(logged("Scene load failed: no scene with build index 7"));
    EXPECT_TRUE(logged("Scene load failed: no scene named \"Nowhere\""));
    EXPECT_NE(engine.find("Here"), nullptr);
}

// One row of the table: the same frame time repeated for a number of frames at one time scale, and
// the fixed steps that should result.
struct StepCase {
    double frameTime;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepCount : public EngineFixture, public ::testing::WithParamInterface<StepCase> {};

// The expected count is the total scaled time divided by 0.02, rounded down, with the remainder
// carried between frames. For example, three frames of 0.01 s give 0.03 s and one step, and 0.02 s
// at half speed over four frames gives 0.04 s and two.
TEST_P(FixedStepCount, MatchesAccumulatedScaledTime) {
    const StepCase& c = GetParam();
    loadScene([](Scene& s) { s.createObject("C").addComponent<Counter>(); });
    engine.setTimeScale(c.timeScale);
    frames(c.frames, c.frameTime);
    auto* counter = engine.find("C")->getComponent<Counter>();
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps);
    if (counter->fixedSteps > 0) {
        // Inside a fixed step deltaTime() is the step length, whatever the frame time or the time
        // scale.
        EXPECT_FLOAT_EQ(counter->lastStepTime, 0.02f);
    }
}

// Sixty frames of 1/60 s must give all 50 steps, so rounding in the sum may not lose the last one.
// The 1 s frame is cut to 1/3 s, and 0.333 / 0.02 rounds down to 16. Zero, tiny and negative
// scales yield no steps.
INSTANTIATE_TEST_SUITE_P(Table, FixedStepCount,
                         ::testing::Values(StepCase{0.02, 1, 1, 1}, StepCase{0.04, 1, 1, 2},
                                           StepCase{1.0 / 60, 1, 60, 50}, StepCase{0.01, 1, 3, 1},
                                           StepCase{0.02, 0.5f, 4, 2}, StepCase{0.02, 2, 3, 6},
                                           StepCase{1.0, 1, 1, 16},  // real time capped at 1/3 s
                                           StepCase{0.02, 0, 10, 0}, StepCase{0.02, 0.0000001f, 1000, 0},
                                           StepCase{0.02, -1, 5, 0}));

TEST_F(EngineFixture, BadFrameTimesAreClampedAndLoggedOnce) {
    loadScene([](Scene& s) { s.createObject("C").addComponent<Counter>(); });
    // NaN and a negative time both count as no time passed, so the game clock stays at 0. Infinity
    // is cut to the 1/3 s cap. A NaN let through would spoil the clock for good, since every later
    // sum would be NaN.
    engine.frame(std::nan(""));
    engine.frame(-5);
    EXPECT_EQ(engine.gameTime(), 0.0);
    engine.frame(std::numeric_limits<double>::infinity());
    EXPECT_NEAR(engine.gameTime(), 1.0 / 3.0, 1e-6);
    int lines = 0;
    // rfind() with position 0 matches only at the start of the line, and the comparison adds 1 or
    // 0. Three bad frames must leave a single line.
    for (const auto& l : logLines()) lines += l.rfind("Engine: frame time", 0) == 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(EngineFixture, TimeQuantities) {
    loadScene([](Scene&) {});
    engine.setTimeScale(0.5f);
    frames(10, 0.1);
    EXPECT_NEAR(engine.gameTime(), 0.5, 1e-9);
    EXPECT_NEAR(engine.realTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.05f);
    // The average already equals 0.05 after ten equal frames. Had it climbed from zero, it would
    // only have reached about 0.037.
    EXPECT_FLOAT_EQ(engine.smoothDeltaTime(), 0.05f);
    EXPECT_EQ(engine.frameCount(), 10);
    frames(1, 0.02);
    // The average keeps 7/8 of its old value and takes 1/8 of the new one: (0.35 + 0.01) / 8 =
    // 0.045.
    EXPECT_NEAR(engine.smoothDeltaTime(), (7 * 0.05f + 0.01f) / 8, 1e-6);
}

class RoutineTest : public EngineFixture {
protected:
    // Looks the object up on each call and includes inactive ones, because some tests switch W off
    // and still read its events. It must not be called once W has been destroyed.
    Waiter& waiter() { return *engine.find("W", true)->getComponent<Waiter>(); }
    void SetUp() override {
        loadScene([](Scene& s) { s.createObject("W").addComponent<Waiter>(); });
    }
};

// Calling the coroutine only builds it, and startRoutine() runs it up to its first wait before
// returning. After 0.9 s the 1 s wait still holds; at 1.1 s it has ended and the routine no longer
// counts as live.
TEST_F(RoutineTest, CreatingRunsNothingStartingRunsToFirstWait) {
    Routine r = waiter().waitThenNote(1, "a");
    EXPECT_TRUE(waiter().events.empty());
    waiter().startRoutine(std::move(r));
    EXPECT_EQ(waiter().events, std::vector<std::string>{"begin a"});
    advance(0.9);
    EXPECT_EQ(waiter().events.size(), 1u);
    advance(0.2);
    EXPECT_EQ(waiter().events.back(), "end a");
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    waiter().startRoutine(waiter().waitThenNote(1, "a"));
    engine.find("W")->setActive(false);
    // No frame has run since the deactivation, so the routine must end inside setActive().
    // Destruction further down is different and needs a frame to take effect.
    EXPECT_EQ(engine.routines().liveCount(), 0u);
    engine.find("W", true)->setActive(true);
    advance(2);
    EXPECT_EQ(waiter().events, std::vector<std::string>{"begin a"}) << "reactivation does not revive it";
    waiter().startRoutine(waiter().waitThenNote(1, "b"));
    engine.destroy(*engine.find("W"));
    frames(1);
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithALogLine) {
    engine.find("W")->setActive(false);
    waiter().startRoutine(waiter().waitThenNote(1, "a"));
    // A refused routine does not even run up to its first wait, so "begin a" must be missing as
    // well.
    EXPECT_TRUE(waiter().events.empty());
    EXPECT_TRUE(logged("Routine not started: \"W\" is inactive"));
}

TEST_F(RoutineTest, ScaledWaitsHoldWhileFrozenAndResumeAfter) {
    waiter().startRoutine(waiter().waitThenNote(5, "a"));
    waiter().startRoutine(waiter().realWait(1));
    advance(2);
    engine.setTimeScale(0.0000001f);
    // Sixty seconds at this scale add just 0.000006 s of game time, so the 5 s wait stays near 2
    // s. The 1 s real wait had already ended during the first two seconds.
    advance(60);
    EXPECT_EQ(waiter().events, (std::vector<std::string>{"begin a", "real"}));
    engine.setTimeScale(1);
    // Brings the game time waited to 4.9 s, just short of 5. The next 0.2 s passes it.
    advance(2.9);
    EXPECT_EQ(waiter().events.size(), 2u);
    advance(0.2);
    EXPECT_EQ(waiter().events.back(), "end a");
}

TEST_F(RoutineTest, FrameFixedAndPredicateWaits) {
    waiter().startRoutine(waiter().frameSteps());
    EXPECT_TRUE(waiter().events.empty());
    engine.frame(0.001);  // no fixed step this frame
    EXPECT_EQ(waiter().events, std::vector<std::string>{"frame1"});
    engine.frame(0.001);
    EXPECT_EQ(waiter().events.size(), 1u);
    // The two short frames left 0.002 s over, so this one reaches 0.022 s and runs the first fixed
    // step, which releases the second wait.
    engine.frame(0.02);
    EXPECT_EQ(waiter().events.back(), "fixed");
    frames(3);
    EXPECT_EQ(waiter().events.size(), 2u);
    waiter().flag = true;
    frames(1);
    EXPECT_EQ(waiter().events.back(), "flag");
}

TEST_F(RoutineTest, ManyWaitsResumeInDueOrder) {
    // Started from the longest wait to the shortest, so resuming in the order of starting would
    // give 5 to 1 and fail.
    for (int i = 5; i >= 1; --i) waiter().startRoutine(waiter().waitThenNote(i * 0.1, std::to_string(i)));
    advance(1);
    std::vector<std::string> ends;
    for (auto& e : waiter().events)
        if (e.rfind("end", 0) == 0) ends.push_back(e);
    EXPECT_EQ(ends, (std::vector<std::string>{"end 1", "end 2", "end 3", "end 4", "end 5"}));
}

TEST_F(EngineFixture, NativeMessagesReachEveryPublishingComponent) {
    loadScene([](Scene& s) {
        // Both Greeters on the object must receive each message, while UpdateOnly publishes no
        // operations. ping takes no argument, so its payload is dropped.
        auto& o = s.createObject("TessalAds");
        o.addComponent<Greeter>();
        o.addComponent<Greeter>();
        o.addComponent<UpdateOnly>();
    });
    engine.nativeMessages().post("TessalAds", "hello", "world");
    engine.nativeMessages().post("TessalAds", "ping", "ignored");
    engine.nativeMessages().post("Nobody", "hello", "x");
    engine.nativeMessages().post("TessalAds", "missing", "x");
    frames(1);
    for (auto* g : engine.find("TessalAds")->getComponents<Greeter>())
        EXPECT_EQ(g->got, (std::vector<std::string>{"world", "ping"}));
    EXPECT_TRUE(logged("Native message dropped: no object \"Nobody\" for \"hello\""));
    EXPECT_TRUE(logged("Native message dropped: \"TessalAds\" has no operation \"missing\""));
}

TEST_F(EngineFixture, BindingsByNameWithConversions) {
    loadScene([](Scene& s) { s.createObject("G").addComponent<Greeter>(); });
    auto* g = engine.find("G")->getComponent<Greeter>();
    const TypeBindings* b = engine.bindingsFor("Greeter");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(engine.invoke(*g, "hello", BindValue{std::string("a")}));
    EXPECT_FALSE(engine.invoke(*g, "nope"));
    const FieldBinding* count = b->findField("count");
    ASSERT_NE(count, nullptr);
    // The text is parsed by the field's own kind before it is set. Dereferencing the result is
    // valid only because "17" parses as an integer; "1.5" for an integer or "yes" for a bool gives
    // an empty optional.
    count->set(*g, *parseBindValue(count->kind, "17"));
    EXPECT_EQ(g->count, 17);
    EXPECT_EQ(formatBindValue(count->get(*g), count->kind), "17");
    EXPECT_FALSE(parseBindValue(ValueKind::Int, "1.5").has_value());
    EXPECT_FALSE(parseBindValue(ValueKind::Bool, "yes").has_value());
    const FieldBinding* loud = b->findField("loud");
    loud->set(*g, *parseBindValue(loud->kind, "true"));
    EXPECT_TRUE(g->loud);
}

TEST(RandomTest, SeededAndInRange) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int v = a.range(0, 3);
        EXPECT_EQ(v, b.range(0, 3));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = a.value();
        // The result is discarded, but the draw keeps b level with a. Without it, the next range()
        // comparison would read from different points of the sequence.
        b.value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range returns its lower bound, whereas other ranges leave the upper bound out, as
    // the 0 to 2 results above show.
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST_F(RoutineTest, WaitsNearAndFarResumeOnTheirFrame) {
    // Covers waits inside the near-time wheel, beyond it, and across a jump in game time.
    const double waits[] = {0.0, 0.001, 0.5, 3.99, 4.2, 10.0, 100.0};
    for (double w : waits) waiter().startRoutine(waiter().waitThenNote(w, shortestDecimal(w)));
    std::vector<double> endedAt;
    size_t seen = 0;
    // 7000 frames of 1/60 s cover about 116 s, enough for the 100 s wait. The second condition
    // stops the loop once all the waits have ended.
    for (int frame = 0; frame < 7000 && endedAt.size() < std::size(waits); ++frame) {
        engine.frame(1.0 / 60.0);
        // seen carries over between frames, so an event is looked at once and stamped with the
        // game time of the frame it ended in. The waits are listed in ascending order, so endedAt
        // lines up with them by index.
        for (; seen < waiter().events.size(); ++seen)
            if (waiter().events[seen].rfind("end", 0) == 0) endedAt.push_back(engine.gameTime());
    }
    ASSERT_EQ(endedAt.size(), std::size(waits));
    for (size_t i = 0; i < std::size(waits); ++i) {
        // A wait may not end early, and may be late by less than one frame. The 0 s wait therefore
        // has to end in the first frame.
        EXPECT_GE(endedAt[i], waits[i] - 1e-6) << waits[i];
        EXPECT_LT(endedAt[i], waits[i] + 1.0 / 60.0 + 1e-6) << waits[i];
    }
    waiter().startRoutine(waiter().waitThenNote(30, "jump"));
    // Leaves 0.01 s of the 30 s wait, so the next frame must resume it although the clock skipped
    // nearly all the time between.
    engine.setGameTime(engine.gameTime() + 29.99);
    frames(1);
    EXPECT_EQ(waiter().events.back(), "end jump");
}

TEST(HandleAcrossEngines, AHandleFromAnEarlierEngineNeverNamesAnObjectOfALaterOne) {
    // Declared outside the block so that it outlives the first engine. The second engine builds
    // its only object in the same way, so a handle that compared just a position or an address
    // could wrongly match B.
    Handle<GameObject> old;
    {
        Engine first;
        first.registerScene("S", [](Scene& s) { s.createObject("A"); });
        first.loadSceneNow(0);
        old = first.find("A");
        EXPECT_TRUE(old);
    }
    Engine second;
    second.registerScene("S", [](Scene& s) { s.createObject("B"); });
    second.loadSceneNow(0);
    EXPECT_FALSE(old);
}
