/*
 * Checks how the time scale the game asks for and the locks that freeze time combine into the
 * engine's scale. A wanted scale goes in through SetScale and reaches the engine at once while no
 * lock is held. A TimeFreezer takes a lock for its scene object; the manager's next frame then
 * writes zero, and a frame after the last release it writes the wanted scale back. Because of that
 * delay the tests step frames between a change and its check. The second fixture uses small scenes
 * of its own to watch how the single manager is created, kept and defended against a second one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/timescale/TimeFreezer.h"
#include "game/timescale/TimeManager.h"
#include "tests/support/EngineFixture.h"

using engine::Time;

namespace {
// Returns a freezer whose enable has already run. With alwaysFreeze set its object holds a lock on
// return; alwaysUnFreeze decides whether disabling the freezer gives that lock back.
engine::Ref<TimeFreezer> MakeFreezer(const std::string& name, bool alwaysFreeze, bool alwaysUnFreeze) {
    auto obj = engine::SceneObject::Create(name);
    obj->SetActive(false);  // fields first, then the enable that takes the lock
    auto f = obj->AddComponent<TimeFreezer>();
    f->alwaysFreeze = alwaysFreeze;
    f->alwaysUnFreeze = alwaysUnFreeze;
    obj->SetActive(true);
    return f;
}
}  // namespace

class TimeManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("City"));
    }
};

TEST_F(TimeManagerTest, ScaleWritesActAtOnceWithoutLocks) {
    TimeManager::SetScale(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    TimeManager::SetScale(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    StepFrames(2);
    // A correction line here would mean that the per-frame check disagreed with a scale set
    // through the manager. The misspelt text must match the logged one.
    EXPECT_FALSE(log.Contains("Fix TimeSale :"));
}

TEST_F(TimeManagerTest, IsTimeFreezeThreshold) {
    struct Case {
        float scale;
        bool frozen;
    };
    // The limit belongs to the frozen side: 0.001 counts as frozen, 0.002 does not.
    for (auto c : {Case{0.0005f, true}, Case{0.001f, true}, Case{0.002f, false}, Case{1, false}}) {
        SCOPED_TRACE(c.scale);
        TimeManager::SetScale(c.scale);
        EXPECT_EQ(TimeManager::IsTimeFreeze(), c.frozen);
    }
}

TEST_F(TimeManagerTest, LockHoldsTimeAtZeroUntilReleasedThenNextFrameRestores) {
    TimeManager::SetScale(1);
    auto f = MakeFreezer("Panel", true, true);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the lock acts at the instance's next frame";
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    TimeManager::SetScale(1);  // stored while frozen
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    f->SetEnabled(false);
    // The manager reports the stored scale as soon as the last lock is gone, while the engine's
    // own value waits for the next frame.
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeManagerTest, LocksNestAcrossObjectsAndAreSharedWithinOne) {
    auto a = MakeFreezer("A", true, true);
    auto b = MakeFreezer("B", true, true);
    StepFrames(1);
    EXPECT_EQ(TimeManager::UnSafeInstance()->lockTimeFreezeItemsCount(), 2);
    a->SetEnabled(false);
    // Several frames pass to show that B's lock alone keeps time at zero.
    StepFrames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    b->SetEnabled(false);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    // Two freezers on one object hold one lock; the first release ends it.
    auto obj = engine::SceneObject::Create("Shared");
    auto c1 = obj->AddComponent<TimeFreezer>();
    auto c2 = obj->AddComponent<TimeFreezer>();
    c1->FreezeTime();
    c2->FreezeTime();
    // The count goes by scene object, not by component, which is why it stays at 1 after two
    // calls.
    EXPECT_EQ(TimeManager::UnSafeInstance()->lockTimeFreezeItemsCount(), 1);
    c1->UnFreezeTime();
    EXPECT_EQ(TimeManager::UnSafeInstance()->lockTimeFreezeItemsCount(), 0);
}

TEST_F(TimeManagerTest, DestroyedLockObjectIsReleasedOneFrameLater) {
    TimeManager::SetScale(1);
    auto f = MakeFreezer("Sticky", true, false);
    StepFrames(1);
    f->SetEnabled(false);
    StepFrames(2);
    auto tm = TimeManager::UnSafeInstance();
    EXPECT_EQ(tm->lockTimeFreezeItemsCount(), 1) << "without alwaysUnFreeze the lock outlives the disable";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    engine::Destroy(&f->gameObject());
    StepFrames(1);  // destroyed at the end of this frame
    EXPECT_EQ(tm->lockTimeFreezeItemsCount(), 1);
    StepFrames(1);  // the instance notices and drops the lock
    EXPECT_EQ(tm->lockTimeFreezeItemsCount(), 0);
    // The whole release takes up to three frames: the object goes at the end of the first, its
    // lock is dropped in the second, and by the third the engine is back at 1.
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(log.Count("Fix TimeSale :1"), 1);
}

TEST_F(TimeManagerTest, DirectWriteOfTheEngineScaleIsUndoneNextFrame) {
    TimeManager::SetScale(0.5f);
    StepFrames(1);
    // This bypasses the manager, whose wanted scale stays 0.5, so its next frame sees a difference
    // and corrects it.
    Time::SetTimeScale(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(log.Count("Fix TimeSale :0.5"), 1);
    // Once the values agree again, further frames must not log another correction.
    StepFrames(3);
    EXPECT_EQ(log.Count("Fix TimeSale :"), 1);
}

TEST_F(TimeManagerTest, KeywordsMatchTheSceneNameWithoutRegardToCase) {
    ASSERT_TRUE(LoadScene("LevelSelect"));
    struct Case {
        std::vector<std::string> keywords;
        bool match;
    };
    // One matching keyword is enough: "city" fails but "Sel" is part of "LevelSelect". A keyword
    // may lie anywhere in the name, as "eVeLs" does, and a list without keywords matches no scene.
    const Case cases[] = {
        {{"levelselect"}, true}, {{"SELECT"}, true}, {{"eVeLs"}, true}, {{"city"}, false}, {{""}, true}, {{}, false},
        {{"city", "Sel"}, true},
    };
    // The check is called directly with new keywords in each round, so one freezer serves the
    // whole table and no enable is needed.
    auto f = engine::SceneObject::Create("Freezer")->AddComponent<TimeFreezer>();
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keywords));
        f->freezeTimeSceneKeywords = c.keywords;
        EXPECT_EQ(f->CheckSceneKeywords(), c.match);
    }
}

TEST_F(TimeManagerTest, KeywordFreezerLocksOnlyInMatchingScenes) {
    for (const char* scene : {"City", "LevelSelect"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(LoadScene(scene));
        TimeManager::SetScale(1);
        auto obj = engine::SceneObject::Create("Panel");
        // The object stays inactive until its keywords are in place, since the enable is what
        // compares them with the scene name.
        obj->SetActive(false);
        obj->AddComponent<TimeFreezer>()->freezeTimeSceneKeywords = {"level"};
        obj->SetActive(true);
        bool inLevelSelect = std::string(scene) == "LevelSelect";
        EXPECT_EQ(TimeManager::UnSafeInstance()->lockTimeFreezeItemsCount(), inLevelSelect ? 1 : 0);
        obj->SetActive(false);
        EXPECT_EQ(TimeManager::UnSafeInstance()->lockTimeFreezeItemsCount(), 0);
    }
}

// Scenes of their own: one of them carries a TimeManager.
class TimeManagerSceneTest : public testing_support::EngineFixture {
protected:
    // The scenes are found through the path of this source file, so the data folder must stay
    // beside it when the tests run.
    TimeManagerSceneTest()
        : EngineFixture({.assetsRoot = (std::filesystem::path(__FILE__).parent_path() / "data").string()}) {}
};

// The game's scenes use the instance as they load, so first use is seen from a plain one.
TEST_F(TimeManagerSceneTest, FirstUseCreatesOneKeptInstance) {
    ASSERT_TRUE(LoadScene("Plain"));
    EXPECT_FALSE(TimeManager::UnSafeInstance());
    TimeManager::UnFreezeTime(*engine::SceneObject::Create("Nothing"));
    EXPECT_FALSE(TimeManager::UnSafeInstance()) << "releasing creates nothing";
    // The value differs from the usual 1, so the check below can tell a scale taken from the
    // engine from a mere default.
    Time::SetTimeScale(0.75f);
    auto tm = TimeManager::GetInstance();
    ASSERT_TRUE(tm);
    EXPECT_EQ(tm->gameObject().name, "TimeManager");
    EXPECT_FLOAT_EQ(tm->preTimeScale, 0.75f) << "Init takes the engine's scale as the wanted one";
    EXPECT_EQ(TimeManager::Instance(), tm);
    ASSERT_TRUE(LoadScene("Plain"));  // a scene change
    EXPECT_EQ(TimeManager::UnSafeInstance(), tm);
    EXPECT_EQ(engine::FindObjectsOfType<TimeManager>().size(), 1u);
}

TEST_F(TimeManagerSceneTest, SecondTimeManagerFromANewSceneDestroysItself) {
    ASSERT_TRUE(LoadScene("Plain"));
    auto tm = TimeManager::GetInstance();
    auto lockObj = engine::SceneObject::Create("KeptLock");
    // The lock's object must outlive the scene change as well. Otherwise the manager would drop
    // its lock, as it does for a destroyed object, and the count of 1 below could not hold.
    engine::Scenes::DontDestroyOnLoad(*lockObj);
    TimeManager::FreezeTime(*lockObj);
    // The lock is already held, so this is just stored. It lets the test see whether the newcomer
    // overwrites the first manager's wanted scale.
    TimeManager::SetScale(0.5f);

    ASSERT_TRUE(LoadScene("WithTimeManager"));
    StepFrames(1);
    EXPECT_EQ(TimeManager::UnSafeInstance(), tm);
    EXPECT_FALSE(engine::SceneObject::Find("SceneTimeManager")) << "the newcomer removed its object";
    EXPECT_EQ(engine::FindObjectsOfType<TimeManager>().size(), 1u);
    EXPECT_FLOAT_EQ(tm->preTimeScale, 0.5f);
    EXPECT_EQ(tm->lockTimeFreezeItemsCount(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(TimeManagerSceneTest, TimeManagerOfTheFirstSceneBecomesTheInstance) {
    ASSERT_TRUE(LoadScene("WithTimeManager"));
    auto tm = TimeManager::UnSafeInstance();
    ASSERT_TRUE(tm);
    // An instance taken from a scene carries the same object name as one made on first use.
    EXPECT_EQ(tm->gameObject().name, "TimeManager");
    EXPECT_EQ(TimeManager::GetInstance(), tm);
    ASSERT_TRUE(LoadScene("Plain"));
    EXPECT_EQ(TimeManager::UnSafeInstance(), tm) << "kept across the scene change";
}
