// The parking slot of level 1 with the vehicle put in place: the bar, the stars it writes, the
// single win, and the work slot's target gate.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/parking/StopCube.h"
#include "game/play/parking/TrueParkingSpace02.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

// Places the car straight onto a slot of level 1 instead of driving it there, steps the engine by
// kDt, and reads back the bars, the star count and the game manager's flags. The path followed
// runs from the two boxes' timers, through alignment and heading, to the bar's fill, then to
// isShowWin and from there to a delayed win step and its panel. SetUp plays the level before each
// test, so no test depends on another. The work slot tests build a second slot 20 units to the
// side, so the car stands over one slot at a time.
class ParkingSlotTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a level
        // that did not load.
        ASSERT_TRUE(PlayLevel(1));
    }
    Image& bar() { return *screen->progressBar02; }
    bool Shown(const Ref<Image>& image) { return image->gameObject().activeSelf(); }
};

TEST_F(ParkingSlotTest, ArrowRevealsTheSlotWithItsBoxesHiddenAtTheEnds) {
    EXPECT_TRUE(slot->isActive);
    EXPECT_EQ(slot->transform().localScale(), Vector3::one());
    ASSERT_TRUE(Arrow::instanse);
    ASSERT_TRUE(Arrow::instanse->target);
    EXPECT_EQ(Arrow::instanse->target->gameObject().name, "ConstructionPos01");
    EXPECT_FALSE(log.Contains("Reference to unknown id")) << "the arrow's target survives the level's copy";
    EXPECT_FLOAT_EQ(slot->cube1->transform().localPosition().z, 1.5f);
    EXPECT_FLOAT_EQ(slot->cube2->transform().localPosition().z, -1.5f);
    // A collider 150 wide, as in MakeWorkSlot, is 1.5 wide at an x scale of 0.01.
    EXPECT_EQ(slot->cube1->transform().localScale(), Vector3(0.01f, 0.56f, 0.2f));
    EXPECT_FALSE(slot->cube1->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(Shown(screen->progressBar02));
    EXPECT_FALSE(Shown(screen->p_bg02)) << "14 units away: no hint";
}

// The two distances, 9.5 and 10.5, bracket the limit of ten, and the second also shows that a hint
// already on screen is taken away again.
TEST_F(ParkingSlotTest, HintShowsWithinTenUnits) {
    PlaceCar(0, -9.5f);
    StepFrames(3, kDt);
    EXPECT_TRUE(Shown(screen->p_bg02));
    EXPECT_TRUE(Shown(screen->p_img02));
    PlaceCar(0, -10.5f);
    StepFrames(3, kDt);
    EXPECT_FALSE(Shown(screen->p_bg02));
}

TEST_F(ParkingSlotTest, AlignedCarFillsTheBarAndWinsOnce) {
    PlaceCar(0, 0);
    // Both timers have to be strictly past 0.1 before the car can count as aligned; one box alone
    // is not enough.
    ASSERT_TRUE(StepUntil([&] { return slot->cube1->time > 0.1f && slot->cube2->time > 0.1f; }, 1, kDt));
    EXPECT_EQ(slot->cube2->hitObject, Ref<SceneObject>(&car->gameObject()));
    StepFrames(2, kDt);
    EXPECT_TRUE(Shown(screen->progressBar02));
    EXPECT_EQ(gm().curLevelGainStarNum, 3);
    // 0.6 per second up to 1.0.
    const float before = bar().fillAmount;
    // Half a second at 0.6 per second gives 0.3. The tolerance of 0.03 is worth 0.05 s of filling.
    StepSeconds(0.5f, kDt);
    EXPECT_NEAR(bar().fillAmount - before, 0.3f, 0.03f);
    // An empty bar needs 1 / 0.6, about 1.7 s, to fill, and over 0.5 s of that has passed, so 2 s
    // is ample.
    ASSERT_TRUE(StepUntil([&] { return slot->isShowWin; }, 2, kDt));
    EXPECT_GE(bar().fillAmount, 0.99f);
    EXPECT_FALSE(gm().isCanControll);
    EXPECT_FALSE(gm().isWin) << "the win itself comes 0.6 s later";

    // 0.7 s steps just past the 0.6 s delay, so the win step has run but its panel, which comes
    // later still, must not exist yet.
    StepSeconds(0.7f, kDt);
    EXPECT_TRUE(gm().isWin);
    EXPECT_FALSE(gm().IsComputeTime);
    EXPECT_FALSE(Shown(screen->progressBar02));
    EXPECT_EQ(slot->objs[0]->transform().localScale(), Vector3::zero());
    EXPECT_FALSE(Arrow::instanse->target);
    EXPECT_EQ(Count("UI_Win(Clone)"), 0);
    StepSeconds(1.1f, kDt);
    EXPECT_EQ(Count("UI_Win(Clone)"), 1);
    // The car is still aligned during these two seconds, so a second win would show up as another
    // panel or another "win" in the log.
    StepSeconds(2, kDt);
    EXPECT_EQ(Count("UI_Win(Clone)"), 1);
    EXPECT_EQ(log.Count("win"), 1) << "one win, however many aligned frames follow";
}

// A heading 20 degrees or more off leaves the star count as it was, while one inside the win limit
// writes its own band, even a lower one. So 3 stars survive 25 degrees but become 2 at 8 degrees.
TEST_F(ParkingSlotTest, StarsStayAtTheBestBandWhenTheHeadingWorsens) {
    PlaceCar(0, 0);
    // Short enough to leave the bar near 0.3, far from the 0.99 at which this heading would win
    // and end the test early.
    StepSeconds(0.5f, kDt);
    ASSERT_EQ(gm().curLevelGainStarNum, 3);
    PlaceCar(0, 0, 25);
    StepSeconds(3, kDt);
    EXPECT_EQ(gm().curLevelGainStarNum, 3);
    // 155 / 160 is 0.96875, less 0.3 gives a target of 0.66875. Three seconds let the bar climb
    // there and stop.
    EXPECT_NEAR(bar().fillAmount, (180 - 25) / 160.0f - 0.3f, 0.02f);
    EXPECT_FALSE(slot->isShowWin) << "25 degrees off never wins";
    PlaceCar(0, 0, 8);
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(gm().curLevelGainStarNum, 2);
}

// At 180 degrees the fill target is 0 - 0.3 = -0.3, below an empty bar, so the fill stays at 0
// however long the car waits.
TEST_F(ParkingSlotTest, ReversedCarNeverWins) {
    PlaceCar(0, 0, 180);
    StepSeconds(5, kDt);
    EXPECT_FALSE(slot->isShowWin);
    EXPECT_FLOAT_EQ(bar().fillAmount, 0);
    EXPECT_EQ(gm().curLevelGainStarNum, 0);
}

TEST_F(ParkingSlotTest, SidewaysOffsetBeyondPointEightIsNotAligned) {
    PlaceCar(0.7f, 0);
    StepSeconds(0.5f, kDt);
    EXPECT_GT(bar().fillAmount, 0.1f);
    PlaceCar(1.0f, 0);  // still over both boxes, but too far to the side
    StepFrames(3, kDt);
    // The box timer is still past its limit, so the falling bar can only come from the sideways
    // test.
    EXPECT_GT(slot->cube1->time, 0.1f);
    const float before = bar().fillAmount;
    StepSeconds(0.1f, kDt);
    EXPECT_LT(bar().fillAmount, before);
}

TEST_F(ParkingSlotTest, LeavingABoxResetsItsTimeAndTheBarDrainsThenHides) {
    PlaceCar(0, 0);
    // About 0.8 * 0.6 = 0.48 of the bar, enough to watch it drain and too little to win.
    StepSeconds(0.8f, kDt);
    const float filled = bar().fillAmount;
    ASSERT_GT(filled, 0.3f);
    PlaceCar(0, -6);
    StepFrames(3, kDt);
    EXPECT_EQ(slot->cube1->time, 0);
    EXPECT_EQ(slot->cube2->time, 0);
    StepSeconds(0.2f, kDt);
    // The expected drop covers the three frames above as well as the 0.2 s, so it depends on kDt
    // too.
    EXPECT_NEAR(bar().fillAmount, filled - 0.25f, 0.04f);
    ASSERT_TRUE(StepUntil([&] { return bar().fillAmount < 0.1f; }, 1, kDt));
    // Hiding is checked one frame after the fill drops below 0.1, not in the same frame.
    StepFrames(1, kDt);
    EXPECT_FALSE(Shown(screen->progressBar02));
}

TEST_F(ParkingSlotTest, WinStepAfterALossOnlyClearsTheMarkingsAndTheArrow) {
    gm().LoseLevel();
    // Called directly, without waiting for the bar. The last check shows that ShowWin02 was not
    // scheduled either, so nothing follows later.
    slot->ShowWin();
    EXPECT_FALSE(gm().isWin);
    EXPECT_FALSE(log.Contains("win"));
    EXPECT_EQ(slot->objs[1]->transform().localScale(), Vector3::zero());
    EXPECT_FALSE(Arrow::instanse->target);
    EXPECT_FALSE(slot->IsInvoking("ShowWin02"));
}

TEST_F(ParkingSlotTest, SlotWithOneMarkingStillWins) {
    // The level's slot has at least two markings. With one left, the win step must log the count
    // and carry on to the panel.
    slot->objs.resize(1);
    PlaceCar(0, 0);
    // Filling takes about 1.7 s and the delay 0.6 s, so a win is due after roughly 2.4 s of the 4.
    ASSERT_TRUE(StepUntil([&] { return gm().isWin; }, 4, kDt));
    EXPECT_EQ(slot->objs[0]->transform().localScale(), Vector3::zero());
    EXPECT_TRUE(log.Contains("objs holds 1 markings"));
    ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 1.5f, kDt));
}

// A work position beside the parking slot, built the way the level templates build slots.
Ref<TrueParkingSpace02> MakeWorkSlot(const Vector3& at) {
    auto root = SceneObject::Create("WorkSlot");
    root->transform().SetPosition(at);
    auto work = root->AddComponent<TrueParkingSpace02>();
    for (int i = 0; i < 2; ++i) {
        auto box = SceneObject::Create(i == 0 ? "WorkCube1" : "WorkCube2");
        box->transform().SetParent(&root->transform(), false);
        box->transform().SetLocalPosition({0, 0.5f, 0});
        auto cube = box->AddComponent<StopCube>();
        auto collider = box->AddComponent<BoxCollider>();
        // Under a box scale of (0.01, 0.56, 0.2), which the first test finds on the level's own
        // cube1, this comes to 1.5 by 0.56 by 0.8.
        collider->size = {150, 1, 4};
        collider->isTrigger = true;
        (i == 0 ? work->cube1 : work->cube2) = cube;
        auto mark = SceneObject::Create("WorkMark");
        mark->transform().SetParent(&root->transform(), false);
        // Runs once per box, so objs ends up with two markings.
        work->objs.push_back(mark);
    }
    root->transform().SetLocalScale(Vector3::one());  // revealed, as the guide arrow would
    return work;
}

TEST_F(ParkingSlotTest, WorkSlotReactsOnlyWhenItIsTheCurrentTarget) {
    auto work = MakeWorkSlot(slot->transform().position() + Vector3(-20, 0, 0));
    work->belongTargetIndex = 2;
    StepFrames(2, kDt);
    // The car's height is taken from this one: -0.1 + 0.15 puts it at 0.05.
    EXPECT_FLOAT_EQ(work->transform().position().y, -0.1f);
    car->transform().SetPositionAndRotation(work->transform().position() + Vector3(0, 0.15f, 0),
                                            slot->transform().rotation());
    // A full bar takes 1 / 0.3, about 3.3 s, so after 5 s it is the target index, not a lack of
    // time, that keeps the slot from completing.
    StepSeconds(5, kDt);
    EXPECT_FALSE(work->isComplete);
    EXPECT_FALSE(screen->p_bg->gameObject().activeSelf());
    EXPECT_TRUE(gm().isCanControll);

    // The car has not moved. Changing the index alone brings the slot to life, so it is compared
    // while the level runs and not just at the start.
    work->belongTargetIndex = 1;
    ASSERT_TRUE(StepUntil([&] { return work->isComplete; }, 5, kDt));
    EXPECT_TRUE(work->isShowWin);
    EXPECT_FALSE(gm().isCanControll);
    EXPECT_FALSE(screen->progressBar->gameObject().activeSelf());
    EXPECT_EQ(work->objs[0]->transform().localScale(), Vector3::zero());
    EXPECT_EQ(gm().curLevelGainStarNum, 0) << "work positions give no stars";
    EXPECT_FALSE(gm().isWin);
}

TEST_F(ParkingSlotTest, WorkSlotBarFillsAtHalfTheParkingRate) {
    // belongTargetIndex keeps its default here, and the bar can fill only if that matches the
    // current target.
    auto work = MakeWorkSlot(slot->transform().position() + Vector3(-20, 0, 0));
    StepFrames(2, kDt);
    car->transform().SetPositionAndRotation(work->transform().position() + Vector3(0, 0.15f, 0),
                                            slot->transform().rotation());
    Image& workBar = *screen->progressBar;
    ASSERT_TRUE(StepUntil([&] { return workBar.fillAmount > 0; }, 1, kDt));
    const float before = workBar.fillAmount;
    StepSeconds(1, kDt);
    EXPECT_NEAR(workBar.fillAmount - before, 0.3f, 0.02f) << "0.3 per second towards 1.0";
    EXPECT_FALSE(work->isComplete);
    // At least 0.3 is filled by now. The remaining 0.7 takes about 2.3 s at 0.3 per second, inside
    // the 2.6 s allowed.
    ASSERT_TRUE(StepUntil([&] { return work->isComplete; }, 2.6f, kDt));
    EXPECT_FLOAT_EQ(bar().fillAmount, 0) << "the parking bar is not the work slot's";
}

TEST_F(ParkingSlotTest, MusicStopsWhenTheWinPanelComes) {
    PlaceCar(0, 0);
    ASSERT_TRUE(StepUntil([&] { return gm().isWin; }, 4, kDt));
    EXPECT_TRUE(Audio::IsMusicPlaying()) << "the game music plays on through the win step";
    ASSERT_TRUE(StepUntil([&] { return Count("UI_Win(Clone)") == 1; }, 1.1f, kDt));
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::CountPlayed("win"), 1);
}

TEST_F(ParkingSlotTest, WorkSlotsBoundWinStopsTheMusicWithoutAPanel) {
    auto work = MakeWorkSlot(slot->transform().position() + Vector3(-20, 0, 0));
    StepFrames(2, kDt);
    ASSERT_TRUE(Audio::IsMusicPlaying());
    // Completing a work slot by parking leaves isWin false, but calling its ShowWin directly sets
    // it.
    work->ShowWin();
    EXPECT_TRUE(gm().isWin);
    // 8.9 s and then 0.2 s more bracket the moment the music stops, about 9 s after the call.
    StepSeconds(8.9f, kDt);
    EXPECT_TRUE(Audio::IsMusicPlaying());
    StepSeconds(0.2f, kDt);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::CountPlayed("win"), 1);
    EXPECT_EQ(Count("UI_Win(Clone)"), 0);
}

}  // namespace
