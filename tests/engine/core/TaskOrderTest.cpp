// When tasks resume relative to one another: the engine keeps them in lists by what they wait
// for, yet a frame resumes the due ones in the order they were started, whatever they wait for.
#include <gtest/gtest.h>

#include "tests/engine/core/TestComponents.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using coretest::Recorder;

namespace {

// Gives each test a started component to own its tasks and a list where they note their resumes.
class TaskOrderTest : public testing_support::EngineFixture {
protected:
    TaskOrderTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        Scenes::SetBuildList({"Empty"});
        owner = SceneObject::Create("owner")->AddComponent<Recorder>();
        // Steps one frame so that the owner's first frame is over before a test starts counting.
        StepFrames(1);
    }
    Ref<Recorder> owner;
    // Tasks write here through a pointer in later frames, so it has to outlive the statement that
    // starts them.
    std::vector<std::string> order;
};

enum class Kind { NextFrame, ZeroSeconds, ZeroRealSeconds, Condition, EndOfFrame };

// The name is taken by value because a coroutine copies its parameters into its frame; a reference
// to the caller's string would dangle after the first wait.
Task WaitThenNote(Kind kind, std::string name, std::vector<std::string>* order) {
    switch (kind) {
        case Kind::NextFrame: co_await NextFrame(); break;
        case Kind::ZeroSeconds: co_await WaitForSeconds(0); break;
        case Kind::ZeroRealSeconds: co_await WaitForSecondsRealtime(0); break;
        case Kind::Condition: co_await WaitUntil([] { return true; }); break;
        case Kind::EndOfFrame: co_await WaitForEndOfFrame(); break;
    }
    // The frame number is read after the wait, so it tells when the task resumed and not when it
    // started.
    order->push_back(name + "@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskOrderTest, DueTasksResumeInStartOrderWhateverTheyWaitFor) {
    struct Case {
        std::vector<Kind> kinds;  // started in this order, named a, b, c...
    };
    const Case cases[] = {
        {{Kind::Condition, Kind::ZeroSeconds, Kind::NextFrame, Kind::ZeroRealSeconds}},
        {{Kind::NextFrame, Kind::ZeroRealSeconds, Kind::ZeroSeconds, Kind::Condition}},
        {{Kind::ZeroSeconds, Kind::NextFrame, Kind::Condition, Kind::ZeroSeconds, Kind::NextFrame}},
    };
    for (const Case& c : cases) {
        order.clear();
        std::vector<std::string> expected;
        // The tasks start between two frames, so all are due in the coming one. If the count is 4
        // now, the first case must give a@5, b@5, c@5, d@5, although its four waits are of four
        // kinds.
        const int next = Time::frameCount() + 1;
        for (size_t k = 0; k < c.kinds.size(); ++k) {
            const std::string name(1, static_cast<char>('a' + k));
            owner->StartCoroutine(WaitThenNote(c.kinds[k], name, &order));
            expected.push_back(name + "@" + std::to_string(next));
        }
        StepFrames(1);
        EXPECT_EQ(order, expected);
    }
}

TEST_F(TaskOrderTest, AConditionSeesWhatEarlierTasksDidInTheSamePassButNotLaterOnes) {
    bool flag = false;
    // The flag is passed as a parameter and not captured: captures live in the lambda object,
    // while parameters are kept in the coroutine's own frame across the wait.
    auto setter = [](bool* f) -> Task {
        co_await NextFrame();
        *f = true;
    };
    auto waiter = [](bool* f, std::vector<std::string>* o) -> Task {
        co_await WaitUntil([f] { return *f; });
        o->push_back("waiter@" + std::to_string(Time::frameCount()));
    };
    const int next = Time::frameCount() + 1;
    owner->StartCoroutine(setter(&flag));
    // Started second, so its condition is tested after the setter has run in the same pass.
    owner->StartCoroutine(waiter(&flag, &order));
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"waiter@" + std::to_string(next)})) << "the setter ran first";

    order.clear();
    // Still true from the first half, which would let the waiter through at once.
    flag = false;
    owner->StartCoroutine(waiter(&flag, &order));
    owner->StartCoroutine(setter(&flag));
    StepFrames(1);
    EXPECT_TRUE(order.empty()) << "the setter came after the waiter's turn";
    StepFrames(1);
    // The first half used frame next. In next + 1 the waiter looks, finds false, and only then
    // does the setter run; so the waiter gets through in next + 2.
    EXPECT_EQ(order, (std::vector<std::string>{"waiter@" + std::to_string(next + 2)}));
}

// Starts a zero wait from inside its Update: it is set in that frame, so it runs out the next.
class StartsInUpdate : public Component {
    ENGINE_COMPONENT(StartsInUpdate, Component)
public:
    std::vector<std::string>* order = nullptr;
    Kind kind = Kind::NextFrame;
    // Limits each component to one task. Those left from earlier rounds of a loop keep updating,
    // and without this they would add entries to the next round's list.
    bool started = false;

protected:
    void Update() override {
        // The list is handed over after AddComponent, so until then there is nothing to write to.
        if (started || !order) return;
        started = true;
        // Noted before the task starts, so this entry comes first and gives the frame that the
        // task's entry is compared with.
        order->push_back("start@" + std::to_string(Time::frameCount()));
        StartCoroutine(WaitThenNote(kind, "task", order));
    }
};
ENGINE_REGISTER(StartsInUpdate) {}

TEST_F(TaskOrderTest, AWaitStartedDuringTheFrameIsDueTheNextFrameWhateverItWaitsFor) {
    for (Kind kind : {Kind::NextFrame, Kind::ZeroSeconds, Kind::ZeroRealSeconds}) {
        order.clear();
        auto s = SceneObject::Create("s")->AddComponent<StartsInUpdate>();
        s->order = &order;
        s->kind = kind;
        // One frame to start and one to finish, with a third in which a second resume would show
        // as an extra entry.
        StepFrames(3);
        // "start@" is six characters, so the rest is the frame number: "start@12" gives 12. It is
        // read back so that the test need not assume which frame the first Update falls in.
        const int f = std::stoi(order.at(0).substr(6));
        EXPECT_EQ(order, (std::vector<std::string>{"start@" + std::to_string(f), "task@" + std::to_string(f + 1)}));
    }
    // A condition true at once and an end-of-frame wait still run in the frame they were set.
    for (Kind kind : {Kind::Condition, Kind::EndOfFrame}) {
        order.clear();
        auto s = SceneObject::Create("s")->AddComponent<StartsInUpdate>();
        s->order = &order;
        s->kind = kind;
        StepFrames(3);
        const int f = std::stoi(order.at(0).substr(6));
        // Both entries carry the same number, where the waits above differ by one.
        EXPECT_EQ(order, (std::vector<std::string>{"start@" + std::to_string(f), "task@" + std::to_string(f)}));
    }
}

TEST_F(TaskOrderTest, ANestedTaskHandsBackTheFrameAfterItEnds) {
    struct Steps {
        static Task Inner(std::vector<std::string>* o) {
            co_await NextFrame();
            o->push_back("inner@" + std::to_string(Time::frameCount()));
        }
        static Task Outer(std::vector<std::string>* o) {
            // The inner task ends in one frame and the outer goes on in the next, so each nested
            // call here costs two frames: one for the inner wait and one for the handover.
            co_await Inner(o);
            o->push_back("outer@" + std::to_string(Time::frameCount()));
            co_await Inner(o);
            o->push_back("outer@" + std::to_string(Time::frameCount()));
        }
    };
    const int f = Time::frameCount();
    owner->StartCoroutine(Steps::Outer(&order));
    StepFrames(5);
    // From frame 10 this reads inner@11, outer@12, inner@13, outer@14. The second inner task
    // starts during 12 and so waits until 13.
    EXPECT_EQ(order, (std::vector<std::string>{"inner@" + std::to_string(f + 1), "outer@" + std::to_string(f + 2),
                                               "inner@" + std::to_string(f + 3), "outer@" + std::to_string(f + 4)}));
}

// Counts the live frames of the tasks that hold one.
struct Held {
    // Points at the test's counter, which must outlive the tasks, since the destructor writes to
    // it.
    int* live;
    explicit Held(int* l) : live(l) { ++*live; }
    ~Held() { --*live; }
};

// Waits for ever, each time in the same kind of wait (one that never ends for a condition, a
// long one in real time), counting its resumes.
Task WaitForEver(Kind kind, int* live, int* resumed) {
    // A local of the coroutine lives in its frame, so its destructor runs when a suspended task is
    // destroyed. That makes the counter show frames freed without ever finishing.
    Held held(live);
    for (;;) {
        switch (kind) {
            case Kind::Condition: co_await WaitUntil([] { return false; }); break;
            case Kind::EndOfFrame: co_await WaitForEndOfFrame(); break;
            case Kind::NextFrame: co_await NextFrame(); break;
            case Kind::ZeroRealSeconds: co_await WaitForSecondsRealtime(10); break;
            // Short enough to come due several times within the 0.2 seconds stepped after the
            // stop, so a task that was not really stopped would be counted.
            case Kind::ZeroSeconds: co_await WaitForSeconds(0.05f); break;
        }
        // Reached only after a wait, so the run up to the first wait is not counted.
        ++*resumed;
    }
}

TEST_F(TaskOrderTest, AStoppedTaskIsFreedInTheNextPassWhateverItWaitedFor) {
    int live = 0;
    int resumed = 0;
    std::vector<Coroutine> started;
    for (Kind kind : {Kind::Condition, Kind::EndOfFrame, Kind::NextFrame, Kind::ZeroSeconds})
        started.push_back(owner->StartCoroutine(WaitForEver(kind, &live, &resumed)));
    // No frame has been stepped yet: starting a task runs it at once up to its first wait, which
    // is past the point where it is counted.
    EXPECT_EQ(live, 4);
    StepFrames(1);
    for (auto& c : started) owner->StopCoroutine(c);
    // Taken after the stops and before the next frame, so that a resume in the very pass that
    // frees the tasks would show too.
    const int before = resumed;
    StepFrames(1);
    EXPECT_EQ(live, 0) << "every stopped task's frame is gone";
    StepSeconds(0.2f);
    EXPECT_EQ(resumed, before) << "none resumed once stopped";

    // Stopping all of a component's tasks and starting new ones keeps working.
    owner->StartCoroutine(WaitForEver(Kind::NextFrame, &live, &resumed));
    owner->StartCoroutine(WaitForEver(Kind::ZeroSeconds, &live, &resumed));
    StepFrames(1);
    owner->StopAllCoroutines();
    StepFrames(1);
    EXPECT_EQ(live, 0);
    auto again = owner->StartCoroutine(WaitForEver(Kind::NextFrame, &live, &resumed));
    EXPECT_TRUE(again);
    const int now = resumed;
    StepFrames(2);
    // Starting added nothing to the count, and a next-frame wait resumes once in each of the two
    // frames.
    EXPECT_EQ(resumed, now + 2);
}

TEST_F(TaskOrderTest, DeactivatingTheOwnerStopsTasksOfEveryWait) {
    int live = 0;
    int resumed = 0;
    for (Kind kind : {Kind::Condition, Kind::EndOfFrame, Kind::NextFrame, Kind::ZeroRealSeconds})
        owner->StartCoroutine(WaitForEver(kind, &live, &resumed));
    StepFrames(1);
    // Confirms that all four are still waiting, so the zero below comes from the deactivation.
    EXPECT_EQ(live, 4);
    owner->gameObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(live, 0);
}

}  // namespace
