// The level countdown of the in-level screen: its table, its display, the tick that loses the
// level, the hit penalty with its popup, and the body's one-second rest between penalties.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/timescale/TimeManager.h"
#include "game/play/level/GameTime.h"
#include "game/play/level/HitOther02.h"
#include "tests/game/play/LevelTestKit.h"

using namespace engine;

namespace {

TEST(GameTimeTableTest, LimitsByLevel) {
    struct Case {
        int level;
        bool known;
        int seconds;
    };
    // -7 is the value put in before the call. A level outside the table returns false and leaves
    // it untouched, so a caller keeps its own default. 30 and 31 check both sides of the change
    // from 200 to 60.
    for (auto c : {Case{1, true, 200}, Case{24, true, 200}, Case{30, true, 200}, Case{31, true, 60}, Case{40, true, 60},
                   Case{60, true, 50}, Case{94, true, 160}, Case{105, true, 88}, Case{0, false, -7},
                   Case{106, false, -7}, Case{-3, false, -7}}) {
        SCOPED_TRACE(c.level);
        int seconds = -7;
        EXPECT_EQ(GameTime::TimeLimitOf(c.level, seconds), c.known);
        EXPECT_EQ(seconds, c.seconds);
    }
}

TEST(GameTimeTableTest, DisplayFieldsHaveTwoDigitsAndASignBeforeThem) {
    struct Case {
        int time;
        const char* min;
        const char* sec;
    };
    // Integer division and remainder round towards zero, so both carry the sign: -61 gives -1 and
    // -1, shown as "-01" and "-01". For -1 the minutes are 0 and lose the sign, which leaves "00"
    // and "-01".
    for (auto c : {Case{200, "03", "20"}, Case{65, "01", "05"}, Case{600, "10", "00"}, Case{0, "00", "00"},
                   Case{-1, "00", "-01"}, Case{-61, "-01", "-01"}, Case{-130, "-02", "-10"}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(GameTime::TwoDigits(c.time / 60), c.min);
        EXPECT_EQ(GameTime::TwoDigits(c.time % 60), c.sec);
    }
}

class GameTimeTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(PlayLevel(1));
        gt = screen->gameTime;
        ASSERT_TRUE(gt);
    }
    std::string Shown() const { return gt->timeText_min->committedText() + ":" + gt->timeText_sec->committedText(); }

    // A contact of the vehicle's body with an object of that tag, as the physics step reports it.
    void Contact(const std::string& tag) {
        // The collision is filled in by hand with just the object and its transform and handed
        // straight to the hit component, so no physics step is needed and the tag decides the
        // outcome.
        auto other = SceneObject::Create("Prop");
        other->tag = tag;
        Collision c;
        c.gameObject = other;
        c.transform = &other->transform();
        DispatchCollision(*car->GetComponent<HitOther02>(), ContactPhase::Enter, c);
    }

    Ref<GameTime> gt;
};

TEST_F(GameTimeTest, LevelOneStartsAtThreeTwentyAndLosesWhenTheTimeIsUsedUp) {
    EXPECT_EQ(gt->gameTime, 200);
    EXPECT_EQ(gm().allGameTime, 200);
    EXPECT_EQ(Shown(), "03:20");
    // The extra 0.05 s puts this check just after the first tick. The whole seconds that follow
    // keep that distance, so each of them contains exactly one tick.
    StepSeconds(1.05f, kDt);
    EXPECT_EQ(Shown(), "03:19");
    EXPECT_EQ(gm().residueGameTime, 199);

    gt->gameTime = 2;  // skip ahead to the end of the level
    StepSeconds(1, kDt);
    EXPECT_EQ(Shown(), "00:01");
    EXPECT_FALSE(gm().isLose);
    StepSeconds(1, kDt);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_TRUE(gm().isLose) << "lost on the tick that reaches 0";
    EXPECT_EQ(Count("UI_Lose(Clone)"), 1);
    StepSeconds(3, kDt);
    EXPECT_EQ(gt->gameTime, 0) << "the lose panel holds the time scale at 0, so the tick stands";
}

TEST_F(GameTimeTest, PenaltyWithTwoSecondsLeftShowsMinusOneAndTheNextTickLoses) {
    // The penalty takes 3 from 2 and may go below zero; the display follows at once without
    // waiting for a tick.
    gt->gameTime = 2;
    gt->DecreaseTime();
    EXPECT_EQ(Shown(), "00:-01");
    EXPECT_EQ(gm().residueGameTime, -1);
    EXPECT_FALSE(gm().isLose) << "the penalty does not end the level itself";
    ASSERT_TRUE(StepUntil([&] { return gm().isLose; }, 1.1f, kDt));
    // The tick first goes from -1 to -2 and then loses, so the end has to be tested as zero or
    // below. A test for exactly 0 would miss a countdown that a penalty carried past it.
    EXPECT_EQ(gt->gameTime, -2);
}

TEST_F(GameTimeTest, WonLevelStopsCounting) {
    gm().IsComputeTime = false;
    const int left = gt->gameTime;
    StepSeconds(3, kDt);
    EXPECT_EQ(gt->gameTime, left);
}

TEST_F(GameTimeTest, TimeRunningOutAfterAWinDoesNotLose) {
    // An objective that set the win but left the countdown counting.
    gt->gameTime = 1;
    gm().isWin = true;
    // Two ticks fit into 2.1 s, taking the time from 1 through 0 to -1, so the moment that would
    // normally lose the level is passed.
    StepSeconds(2.1f, kDt);
    EXPECT_EQ(gt->gameTime, -1) << "the ticks still count";
    EXPECT_FALSE(gm().isLose);
    EXPECT_EQ(Count("UI_Lose(Clone)"), 0);
}

TEST_F(GameTimeTest, PenaltyPopupRisesFadesInRealTimeAndGoes) {
    gt->DecreaseTime();
    StepFrames(1, kDt);
    ASSERT_EQ(Count("DecreaseTime(Clone)"), 1);
    auto popup = SceneObject::Find("DecreaseTime(Clone)");
    EXPECT_EQ(popup->transform().parent(), &screen->transform());
    // The screen is the popup's parent, so its height is the base from which the rise of 1 is
    // measured.
    const float startY = screen->transform().position().y;
    StepSeconds(0.55f, kDt);
    EXPECT_NEAR(popup->transform().position().y, startY + 1, 0.01f);
    // The fade runs on real time: a pause does not hold it.
    TimeManager::SetScale(0);
    auto text = popup->GetComponent<TextMesh>();
    EXPECT_LT(text->color.a, 0.6f);
    EXPECT_GT(text->color.g, 0.0f);
    StepSeconds(0.5f, kDt);
    // The reference turns false once its object is destroyed. That this happens with the scale at
    // 0 shows that the removal runs on real time as well.
    EXPECT_FALSE(popup) << "removed when the fade ends";
}

TEST_F(GameTimeTest, HitsCostThreeSecondsAtMostOnceASecond) {
    struct Case {
        std::vector<float> gaps;  // seconds between contacts
        int cost;
    };
    gm().IsComputeTime = false;  // only penalties move the time here
    // In the case {0.5, 0.6} the second contact falls into the rest and the third comes 1.1 s
    // after the first and costs again, so an ignored contact does not restart the rest. In {0.3,
    // 0.3, 0.3} the last comes at 0.9 s, still too early.
    for (const Case& c :
         {Case{{}, 3}, Case{{0.5f}, 3}, Case{{1.1f}, 6}, Case{{0.5f, 0.6f}, 6}, Case{{0.3f, 0.3f, 0.3f}, 3}}) {
        SCOPED_TRACE(testing::Message() << c.gaps.size() << " gaps, cost " << c.cost);
        gt->gameTime = 150;
        const int cues = Audio::CountPlayed("carHit");
        // A popup lives for about a second, so the first may be gone when the second appears.
        // Collecting instance ids after each contact and each gap counts both, which a count of
        // live objects at the end would not.
        std::set<uint64_t> popups;
        auto seePopups = [&] {
            Engine::Get().ForEachObject([&](SceneObject& o) {
                if (o.name == "DecreaseTime(Clone)") popups.insert(o.GetInstanceID());
            });
        };
        Contact("Untagged");
        seePopups();
        for (float gap : c.gaps) {
            StepSeconds(gap, kDt);
            seePopups();
            Contact("Untagged");
            seePopups();
        }
        EXPECT_EQ(150 - gt->gameTime, c.cost);
        // Each penalty costs 3 and comes with one sound and one popup, so cost / 3 is the number
        // of hits that counted.
        EXPECT_EQ(Audio::CountPlayed("carHit") - cues, c.cost / 3);
        EXPECT_EQ(static_cast<int>(popups.size()), c.cost / 3);
        StepSeconds(1.2f, kDt);  // rested again before the next case
    }
}

TEST_F(GameTimeTest, GroundRubbishAndAWonLevelCostNothing) {
    const int cues = Audio::CountPlayed("carHit");
    Contact("Ground");
    Contact("Rubbish");
    EXPECT_EQ(gt->gameTime, 200);
    gm().isWin = true;
    Contact("Untagged");
    EXPECT_EQ(gt->gameTime, 200);
    // The frame gives a sound or popup caused by the contacts time to appear before their absence
    // is checked.
    StepFrames(1, kDt);
    EXPECT_EQ(Audio::CountPlayed("carHit"), cues);
    EXPECT_EQ(Count("DecreaseTime(Clone)"), 0);
}

TEST_F(GameTimeTest, WithoutPenaltiesAHitStillSoundsAndRests) {
    gt->hitItemDecreaseTime = false;
    const int cues = Audio::CountPlayed("carHit");
    Contact("Untagged");
    Contact("Untagged");
    StepFrames(1, kDt);
    EXPECT_EQ(gt->gameTime, 200);
    EXPECT_EQ(Count("DecreaseTime(Clone)"), 0);
    // Two contacts with no time between them make one sound, so the rest applies even when no time
    // is taken off.
    EXPECT_EQ(Audio::CountPlayed("carHit") - cues, 1);
    EXPECT_TRUE(car->GetComponent<HitOther02>()->isHit);
}

class GameTimeOutsideTableTest : public leveltest::LevelTest {};

TEST_F(GameTimeOutsideTableTest, LevelWithoutALimitKeepsTheDefaultAndSaysSo) {
    auto gm = MyGameManager::GetInstance();
    gm->curLevel = 140;
    // The countdown stands alone on a bare object without the level screen, so a level number
    // outside the table can be tried directly.
    auto gt = SceneObject::Create("Countdown")->AddComponent<GameTime>();
    StepFrames(1, kDt);
    EXPECT_EQ(gt->gameTime, 200);
    EXPECT_EQ(gm->allGameTime, 200);
    EXPECT_TRUE(log.Contains("level 140 has no time limit"));
    // The tick is scheduled even without a limit from the table, so the countdown runs from the
    // default 200.
    EXPECT_TRUE(gt->IsInvoking("UpdateTimeText"));
}

}  // namespace
