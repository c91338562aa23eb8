// The more-games button's looks and the animated more-games icon, against the facade and the
// more-games list's readiness.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "services/MoreGameAnimation.h"
#include "services/MoreGameButton.h"
#include "tests/services/FacadeFixture.h"
#include "ui/UITween.h"
#include "ui/UiAnimation.h"

namespace {

class MoreGameWidgetsTest : public facade_fixture::FacadeFixture {
protected:
    // A promoted list held (and the list past its start-up wait), or none.
    void ListReady(bool ready) {
        Promotion(true);
        QuelixMoreGamesList::minWaitForInit = -1;
        QuelixMoreGamesList::cachePreReadyToShow = ready;
        if (ready)
            m->quelixGames = {facade_fixture::Game("g1")};
        else
            m->quelixGames.clear();
    }
};

TEST_F(MoreGameWidgetsTest, TheButtonsLookFollowsTheFacadesAnswerForItsScreen) {
    auto button = engine::SceneObject::Create("MoreGames")->AddComponent<MoreGameButton>();
    button->quelixStateObject = engine::SceneObject::Create("Promoted");
    button->unQuelixStateObject = engine::SceneObject::Create("Publisher");
    struct Case {
        MoreGameDialogType type;
        bool held;  // a promoted list is held
    };
    const Case cases[] = {
        {MoreGameDialogType::SplashMoreGameList, false},
        {MoreGameDialogType::SplashMoreGameList, true},
        {MoreGameDialogType::TapSperatorMoreGame, true},
        {MoreGameDialogType::TapSperatorMoreGame, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + (c.held ? " held" : " none"));
        button->dialogType = c.type;
        ListReady(c.held);
        StepFrames(1);
        EXPECT_EQ(button->currentQuelixFlag, c.held);
        EXPECT_EQ(button->quelixStateObject->activeSelf(), c.held);
        EXPECT_EQ(button->unQuelixStateObject->activeSelf(), !c.held);
    }
}

// The icon's runs: each start and end of its sprite sequence, in unscaled seconds.
class MoreGameAnimationTest : public MoreGameWidgetsTest {
protected:
    void SetUp() override {
        MoreGameWidgetsTest::SetUp();
        if (HasFatalFailure()) return;
        auto canvas = engine::SceneObject::Create("IconCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto iconObject = engine::SceneObject::Create("MoreGamesIcon");
        iconObject->transform().SetParent(&canvas->transform(), false);
        iconObject->AddComponent<engine::RectTransform>();
        iconObject->AddComponent<engine::Image>();
        sequence = iconObject->AddComponent<UiAnimation>();
        sequence->aotoPlay = false;
        sequence->loop = sequence->_loop = 0;
        for (int i = 0; i < 4; ++i) sequence->lSprites.push_back(engine::Sprites::Find("frame" + std::to_string(i)));
        sequence->fSep = 0.1f;
        shake = iconObject->AddComponent<UITween>();
        shake->tweenType = UITween::UITweenType::uiScale;
        shake->tweenName = "woboShake";
        shake->showTime = 0.2f;
        shake->showStartScale = {1, 1, 1};
        shake->showTargetScale = {1.2f, 1.2f, 1};
        has = engine::SceneObject::Create("HasGames");
        none = engine::SceneObject::Create("NoGames");
        icon = iconObject->AddComponent<MoreGameAnimation>();
        icon->hasObject = has;
        icon->noObject = none;
        icon->timeDuration = 5;
        icon->uiAnimation = sequence;
    }
    // Steps frames for this long, noting each start and end of a run and whether the shake
    // was playing right after each end.
    void Watch(float seconds) {
        const double until = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < until) {
            const bool was = icon->isPlaying;
            StepFrames(1);
            const double now = engine::Time::unscaledTimeAsDouble();
            if (!was && icon->isPlaying) starts.push_back(now);
            if (was && !icon->isPlaying) {
                ends.push_back(now);
                shookAfterEnd.push_back(UITween::GetIsTweening("woboShake"));
            }
        }
    }
    engine::Ref<UiAnimation> sequence;
    engine::Ref<UITween> shake;
    engine::Ref<MoreGameAnimation> icon;
    engine::Ref<engine::SceneObject> has, none;
    std::vector<double> starts, ends;
    std::vector<bool> shookAfterEnd;
};

TEST_F(MoreGameAnimationTest, PlaysAtOnceWhenReadyThenTheDurationAfterEachEnd) {
    ListReady(false);
    Watch(2);
    EXPECT_TRUE(starts.empty()) << "nothing while the list is not ready";
    EXPECT_TRUE(none->activeSelf());
    EXPECT_FALSE(has->activeSelf());
    EXPECT_FALSE(sequence->doPlay);

    // Half time scale: the sequence runs on scaled time, the wait between runs on unscaled.
    engine::Time::SetTimeScale(0.5f);
    ListReady(true);
    const double readyAt = engine::Time::unscaledTimeAsDouble();
    Watch(17);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(has->activeSelf());
    EXPECT_FALSE(none->activeSelf());
    ASSERT_GE(starts.size(), 3u);
    ASSERT_GE(ends.size(), 2u);
    EXPECT_LE(starts[0] - readyAt, 2 * kFrame) << "the first run does not wait";
    for (size_t i = 0; i + 1 < starts.size() && i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        // The frame that ends a run counts towards the wait.
        EXPECT_NEAR(starts[i + 1] - ends[i], 5.0, 2 * kFrame);
        EXPECT_TRUE(shookAfterEnd[i]) << "the shake starts at the end of each run";
    }
    EXPECT_TRUE(sequence->shower->enabled()) << "the last frame stays shown";
}

TEST_F(MoreGameAnimationTest, TheTimerStandsStillWhileTheListIsNotReady) {
    ListReady(true);
    Watch(1);
    ASSERT_EQ(ends.size(), 1u);
    Watch(2);  // 2 s of the 5 s wait
    ListReady(false);
    Watch(3);
    EXPECT_EQ(starts.size(), 1u);
    ListReady(true);
    Watch(4);
    ASSERT_EQ(starts.size(), 2u);
    const double waited = starts[1] - ends[0] - 3.0;  // without the 3 s not ready
    EXPECT_NEAR(waited, 5.0, 3 * kFrame);
}

}  // namespace
