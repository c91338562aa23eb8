// The promotion manager's re-initialisation stops all of its tasks from inside one of them (a
// server callback) and starts new ones in the same step: the engine must reap the stopped task
// only after that step and run the tasks started in it.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

namespace {

class Restarter : public engine::Component {
    ENGINE_COMPONENT(Restarter, engine::Component)
public:
    std::vector<std::string> trace;

    engine::Task Child(std::string name) {
        trace.push_back(name + " start");
        co_await engine::NextFrame();
        trace.push_back(name + " on");
    }
    engine::Task Old() {
        co_await engine::NextFrame();
        co_await Child("child");  // a nested task stopped with its parent
        trace.push_back("old never");
    }
    engine::Task Restart() {
        co_await engine::NextFrame();
        StopAllCoroutines();  // this very task included
        trace.push_back("stopped self");
        StartCoroutine(Fresh("a"));
        StartCoroutine(Fresh("b"));
        co_await engine::NextFrame();
        trace.push_back("restart never");
    }
    engine::Task Fresh(std::string name) {
        trace.push_back(name + " 1");
        co_await engine::NextFrame();
        trace.push_back(name + " 2");
        co_await engine::WaitForSecondsRealtime(0.05f);
        trace.push_back(name + " 3");
    }
};
ENGINE_REGISTER(Restarter) {}

class TaskRestartInsideStepTest : public testing_support::EngineFixture {
protected:
    TaskRestartInsideStepTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(TaskRestartInsideStepTest, StoppingAllTasksFromInsideOneAndStartingNewOnesInThatStep) {
    auto r = engine::SceneObject::Create("R")->AddComponent<Restarter>();
    r->StartCoroutine(r->Old());
    StepFrames(1);  // Old starts its child, which waits a frame
    r->StartCoroutine(r->Restart());
    StepFrames(1);  // the child goes on; Restart waits
    StepFrames(1);  // Restart stops everything and starts a and b
    StepFrames(10);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"child start", "child on", "stopped self", "a 1", "b 1", "a 2",
                                                  "b 2", "a 3", "b 3"}));
}

}  // namespace
