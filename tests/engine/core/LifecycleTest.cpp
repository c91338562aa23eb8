/*
 * Checks when the engine calls into components and what happens to pending work when they are
 * disabled or destroyed. Recorder components write entries such as "a.Update" into one shared log;
 * the tests build objects in code, step frames and compare the log with the expected order.
 * Coroutines, delayed calls, messages and events are tested on the same objects. As the log is
 * shared, it is emptied before each test, and again inside tests that want only the calls made
 * after their setup.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/TestComponents.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using coretest::Calls;
using coretest::Recorder;

namespace {

class LifecycleTest : public testing_support::EngineFixture {
protected:
    LifecycleTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        Scenes::SetBuildList({"Empty"});
    }
    // The calls of one object; physics steps only when asked, as their number depends on the frame time.
    std::vector<std::string> CallsOf(const std::string& object, bool withFixed = false) {
        std::vector<std::string> out;
        // For object "a" the entry "a.Start" matches the prefix "a." and yields "Start". The dot
        // in the prefix keeps an object called "ab" out of the result.
        for (auto& c : Calls())
            if (c.rfind(object + ".", 0) == 0) {
                std::string call = c.substr(object.size() + 1);
                if (withFixed || call != "FixedUpdate") out.push_back(call);
            }
        return out;
    }
};

// Spawns a recorder object from its own Update, once.
class Spawner : public Component {
    ENGINE_COMPONENT(Spawner, Component)
public:
    Ref<SceneObject> spawned;
    int spawnFrame = -1;

protected:
    void Update() override {
        // The reference doubles as the done flag. It reads empty once the child is destroyed, so
        // the next Update would then spawn another.
        if (spawned) return;
        spawned = SceneObject::Create("child");
        spawned->AddComponent<Recorder>();
        spawnFrame = Time::frameCount();
    }
};
ENGINE_REGISTER(Spawner) {}  // made in code only: no fields or methods

class Thrower : public Component {
    ENGINE_COMPONENT(Thrower, Component)
protected:
    void Update() override { throw std::runtime_error("boom"); }
};
ENGINE_REGISTER(Thrower) {}  // no fields or methods: it only throws

TEST_F(LifecycleTest, CreatedAndEnabledRunInsideAddComponentAndStartWaitsForTheNextFrame) {
    auto o = SceneObject::Create("a");
    o->AddComponent<Recorder>();
    // No frame has run yet, so both calls must have come from inside AddComponent.
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"Awake", "OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstPhysicsStepAndPerFrameCall) {
    auto o = SceneObject::Create("a");
    o->AddComponent<Recorder>();
    StepFrames(1, 0.05f);  // two fixed steps in this frame
    // Physics steps are included because their place is what is tested; entries 0 and 1 are Awake
    // and OnEnable.
    auto calls = CallsOf("a", true);
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[2], "Start");
    EXPECT_EQ(calls[3], "FixedUpdate");
    EXPECT_EQ(calls[4], "FixedUpdate");
    EXPECT_EQ(calls[5], "Update");
}

TEST_F(LifecycleTest, AnObjectCreatedDuringAFrameStartsInTheNextFrame) {
    auto o = SceneObject::Create("spawner");
    auto spawner = o->AddComponent<Spawner>();
    StepFrames(1);  // spawner starts, its Update creates the child
    ASSERT_TRUE(spawner->spawned);
    // The child came into being in the middle of the frame, yet it got neither Start nor
    // LateUpdate in that same frame.
    EXPECT_EQ(CallsOf("child"), (std::vector<std::string>{"Awake", "OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(CallsOf("child"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadEmptyAfterwards) {
    auto o = SceneObject::Create("a");
    auto r = o->AddComponent<Recorder>();
    auto child = SceneObject::Create("kid");
    child->AddComponent<Recorder>();
    child->transform().SetParent(&o->transform());
    StepFrames(1);
    // Drops the startup calls, so that only the teardown is compared below.
    Calls().clear();

    Destroy(o.get());
    EXPECT_TRUE(o);  // still there until the frame ends
    EXPECT_TRUE(r);
    EXPECT_TRUE(o->IsDestroying());
    StepFrames(1);
    EXPECT_FALSE(o);
    EXPECT_FALSE(r);
    EXPECT_FALSE(child);
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(CallsOf("kid"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_FALSE(SceneObject::Find("a"));
    // Access through an emptied reference throws instead of touching the destroyed component.
    EXPECT_THROW(r->value = 1, NullReferenceError);
}

TEST_F(LifecycleTest, AComponentAskedToBeDestroyedIsFoundByNoGet) {
    auto o = SceneObject::Create("a");
    auto first = o->AddComponent<Recorder>();
    auto second = o->AddComponent<Recorder>();
    auto kid = SceneObject::Create("kid");
    kid->transform().SetParent(&o->transform());
    auto third = kid->AddComponent<Recorder>();
    Destroy(first.get());
    Destroy(third.get());
    EXPECT_TRUE(first);  // still there until the frame ends
    // The same checks run twice, with the frame step at the bottom of the loop between them: first
    // while the destruction is still pending, then after it has happened. The lookups must give
    // the same answer both times.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "before the end of the frame" : "after it");
        EXPECT_EQ(o->GetComponent<Recorder>(), second);
        EXPECT_EQ(o->GetComponents<Recorder>(), std::vector<Ref<Recorder>>{second});
        EXPECT_EQ(second->GetComponents<Recorder>(), std::vector<Ref<Recorder>>{second});
        EXPECT_EQ(o->GetComponentsInChildren<Recorder>(), std::vector<Ref<Recorder>>{second});
        // The kid's only Recorder is the one being destroyed, so it has nothing to offer in either
        // round.
        EXPECT_FALSE(kid->GetComponentInChildren<Recorder>());
        EXPECT_EQ(o->GetComponentByTypeName("Recorder"), second.get());
        StepFrames(1);
    }
    EXPECT_FALSE(first);
}

TEST_F(LifecycleTest, TasksAndDelayedCallsOfADestroyedComponentNeverRun) {
    auto o = SceneObject::Create("a");
    auto r = o->AddComponent<Recorder>();
    int resumed = 0;
    // The counter is passed as a pointer because a coroutine copies its parameters into its own
    // frame, whereas captures stay in the lambda object and would be lost with it.
    auto body = [](int* counter) -> Task {
        co_await WaitForSeconds(0.1f);
        ++*counter;
    };
    r->StartCoroutine(body(&resumed));
    r->Invoke("Tick", 0.1f);
    Destroy(o.get());
    // Half a second goes past both 0.1 s delays, so the task and the call would have shown up had
    // they survived.
    StepSeconds(0.5f);
    EXPECT_EQ(resumed, 0);
    // The delayed call has to vanish silently, not be tried and reported as failed.
    EXPECT_FALSE(log.Contains("couldn't be called"));
}

TEST_F(LifecycleTest, AnExceptionInACallIsLoggedAndTheFrameGoesOn) {
    ExpectLogLine("Exception in Update of Thrower on \"bad\": boom");
    SceneObject::Create("bad")->AddComponent<Thrower>();
    SceneObject::Create("good")->AddComponent<Recorder>();
    StepFrames(2);
    // One line for each of the two frames: a component that throws stays enabled and is called
    // again in the next frame.
    EXPECT_EQ(log.Count("boom"), 2);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "good.Update"), 2);
}

// An engine module's frame work is guarded like a lifecycle call: standard exceptions or not.
class ThrowingSystem : public System {
public:
    // The three hooks throw a standard exception, an int and a string literal. Only the first
    // carries a message for the log; the other two are reported as unknown exceptions.
    void BeginFrame() override { throw std::runtime_error("input broke"); }
    void Render() override { throw 42; }
    void EndFrame() override { throw "end"; }
};

// Throws something not derived from std::exception, so a guard that catches only standard
// exceptions would let it through.
class IntThrower : public Component {
    ENGINE_COMPONENT(IntThrower, Component)
protected:
    void Update() override { throw 7; }
};
ENGINE_REGISTER(IntThrower) {}  // no fields or methods: it only throws

TEST_F(LifecycleTest, WhatSystemsAndCallsThrowIsLoggedWhateverItIsAndTheFrameGoesOn) {
    for (auto line : {"Exception in engine input", "Unknown exception in engine render",
                      "Unknown exception in engine end of frame", "Unknown exception in Update of IntThrower"})
        ExpectLogLine(line);
    engine().AddSystem<ThrowingSystem>();
    SceneObject::Create("bad")->AddComponent<IntThrower>();
    SceneObject::Create("good")->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_EQ(log.Count("Exception in engine input: input broke"), 2);
    EXPECT_EQ(log.Count("Unknown exception in engine render"), 2);
    EXPECT_EQ(log.Count("Unknown exception in engine end of frame"), 2);
    EXPECT_EQ(log.Count("Unknown exception in Update of IntThrower on \"bad\""), 2);
    // Four sources fail once in each of two frames, which makes eight errors and leaves no room
    // for extra ones.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 8);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "good.LateUpdate"), 2);
}

TEST_F(LifecycleTest, DeactivationDisablesStopsTasksAndReactivationDoesNotAwakeAgain) {
    auto o = SceneObject::Create("a");
    auto r = o->AddComponent<Recorder>();
    int resumed = 0;
    auto body = [](int* counter) -> Task {
        // The loop has no end of its own, so the count can only stand still if the engine stops
        // the task.
        for (;;) {
            co_await NextFrame();
            ++*counter;
        }
    };
    r->StartCoroutine(body(&resumed));
    StepFrames(3);
    int before = resumed;
    // Without some progress first, the equal counts below would prove nothing.
    EXPECT_GT(before, 0);
    o->SetActive(false);
    StepFrames(3);
    EXPECT_EQ(resumed, before);
    o->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(resumed, before);  // a stopped task stays stopped
    auto calls = CallsOf("a");
    // Awake runs once in the life of a component. OnEnable runs twice, on adding and on
    // reactivation, and OnDisable once, for the single deactivation.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Awake"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnEnable"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnDisable"), 1);
}

TEST_F(LifecycleTest, ComponentsOfAnInactiveObjectAwakeOnlyWhenActivated) {
    auto o = SceneObject::Create("a");
    // Has to come before AddComponent, which on an active object would run Awake and OnEnable
    // right away.
    o->SetActive(false);
    auto r = o->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_TRUE(CallsOf("a").empty());
    o->SetActive(true);
    // There is no frame step after the activation, so SetActive itself makes these calls; Start
    // still waits for the next frame.
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"Awake", "OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(CallsOf("a")[2], "Start");
}

TEST_F(LifecycleTest, DelayedAndRepeatingCallsRunOnScaledTime) {
    auto r = SceneObject::Create("a")->AddComponent<Recorder>();
    r->InvokeRepeating("Tick", 1.0f, 1.0f);
    r->Invoke("Fire", 0.5f);
    // The repeating call is due at 1, 2 and 3 s, hence three ticks. The extra 0.05 s keeps the
    // third from hanging on how the frame times add up.
    StepSeconds(3.05f);
    EXPECT_EQ(r->ticks, 3);
    EXPECT_EQ(r->fired, 1);
    Time::SetTimeScale(0);
    StepSeconds(5);
    EXPECT_EQ(r->ticks, 3);
    // At time scale zero the call is held back but stays scheduled.
    EXPECT_TRUE(r->IsInvoking("Tick"));
    Time::SetTimeScale(1);
    r->CancelInvoke("Tick");
    StepSeconds(2);
    EXPECT_EQ(r->ticks, 3);
    // Without a name the question covers all pending calls. "Fire" has already run, so nothing
    // remains after "Tick" is cancelled.
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(LifecycleTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    auto r = SceneObject::Create("a")->AddComponent<Recorder>();
    bool scaledDone = false, realDone = false;
    auto scaled = [](bool* done) -> Task {
        co_await WaitForSeconds(1);
        *done = true;
    };
    auto real = [](bool* done) -> Task {
        co_await WaitForSecondsRealtime(1);
        *done = true;
    };
    // Set before the tasks start, so the scaled wait makes no progress in the two seconds that
    // complete the real-time one. It then still needs its full second, which the 1.1 s step below
    // covers.
    Time::SetTimeScale(0);
    r->StartCoroutine(scaled(&scaledDone));
    r->StartCoroutine(real(&realDone));
    StepSeconds(2);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    StepSeconds(1.1f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(LifecycleTest, NestedTasksRunToTheirEndBeforeTheCallerGoesOn) {
    auto r = SceneObject::Create("a")->AddComponent<Recorder>();
    std::vector<int> order;
    struct Steps {
        static Task Inner(std::vector<int>* order) {
            order->push_back(1);
            co_await WaitForSeconds(0.2f);
            order->push_back(2);
        }
        static Task Outer(std::vector<int>* order) {
            order->push_back(0);
            co_await Inner(order);
            order->push_back(3);
        }
    };
    auto c = r->StartCoroutine(Steps::Outer(&order));
    EXPECT_TRUE(c);
    // Starting a task runs it at once up to its first wait, through the nested task as well: 0
    // comes from Outer and 1 from Inner before any frame is stepped.
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    StepSeconds(0.5f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(LifecycleTest, StopCoroutineEndsATaskAndItsNestedTask) {
    auto r = SceneObject::Create("a")->AddComponent<Recorder>();
    int count = 0;
    struct Steps {
        static Task Inner(int* n) {
            for (;;) {
                co_await NextFrame();
                ++*n;
            }
        }
        static Task Outer(int* n) { co_await Inner(n); }
    };
    auto c = r->StartCoroutine(Steps::Outer(&count));
    StepFrames(2);
    // The handle belongs to Outer, but Inner does the counting, so a steady count shows that the
    // stop reached the nested task.
    r->StopCoroutine(c);
    int stopped = count;
    StepFrames(3);
    EXPECT_EQ(count, stopped);
}

TEST_F(LifecycleTest, EndOfFrameWaitsResumeAfterTheLateCallsOfTheSameFrame) {
    auto r = SceneObject::Create("a")->AddComponent<Recorder>();
    StepFrames(1);
    Calls().clear();
    auto body = [](int* f) -> Task {
        co_await WaitForEndOfFrame();
        *f = Time::frameCount();
        // Writes into the same log as the Recorder under the same object name, so CallsOf shows
        // where the task resumed among the lifecycle calls.
        Calls().push_back("a.EndOfFrame");
    };
    int frame = 0;
    r->StartCoroutine(body(&frame));
    StepFrames(1);
    // The number stored inside the task equals the current one, so the task resumed within the
    // frame just stepped, not the one after.
    EXPECT_EQ(frame, Time::frameCount());
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame"}));
}

TEST_F(LifecycleTest, SendMessageAndEventsCallRegisteredMethodsByName) {
    auto o = SceneObject::Create("a");
    auto r = o->AddComponent<Recorder>();
    o->SendMessage("SetValue", 7);
    EXPECT_EQ(r->value, 7);
    o->SendMessage("NoSuchMethod");
    EXPECT_FALSE(log.Contains("NoSuchMethod"));  // no receiver is fine unless required
    // The last argument makes a receiver compulsory, and only then is the missing method logged.
    o->SendMessage("NoSuchMethod", {}, true);
    EXPECT_TRUE(log.Contains("has no receiver"));

    // A persistent listener names its target, the method and an argument. This one points at the
    // component itself; the next points at the scene object, and the call still reaches the
    // Recorder on it.
    r->onFire.persistent.push_back({Ref<Object>(r.get()), "Fire", {}});
    r->onFire.persistent.push_back({Ref<Object>(o.get()), "SetValue", 3});
    int runtime = 0;
    r->onFire.AddListener([&] { ++runtime; });
    r->onFire.Invoke();
    EXPECT_EQ(r->fired, 1);
    // The value was 7 from the earlier message, so reading 3 shows that the event passed its
    // stored argument.
    EXPECT_EQ(r->value, 3);
    EXPECT_EQ(runtime, 1);
}

}  // namespace
