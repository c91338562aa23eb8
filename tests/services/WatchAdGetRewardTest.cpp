// The quota button group against the facade and the ad stand-in, with the local clock injected.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LocalTimeStamp.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/ads/Ads.h"
#include "services/WatchAdGetReward.h"
#include "services/WatchAdGetRewardButtonEffect.h"
#include "tests/services/FacadeFixture.h"
#include "tests/services/LocalClockStub.h"

using engine::DateTime;
using engine::Prefs;
using services_test::LocalClockStub;

namespace {

class WatchAdGetRewardTest : public facade_fixture::FacadeFixture {
protected:
    struct Group {
        engine::Ref<WatchAdGetReward> widget;
        int rewards = 0;
        // The looks are read from each button's own flag, so they do not depend on whether a
        // parent is active.
        bool watch() const { return widget->watchAdButton->gameObject().activeSelf(); }
        bool waiting() const { return widget->waitAdButton->gameObject().activeSelf(); }
        bool noAd() const { return widget->noAdButton->gameObject().activeSelf(); }
        std::string minutes() const { return widget->text->text; }
    };

    engine::Ref<engine::Button> MakeButton(const std::string& name, engine::SceneObject& parent) {
        auto o = engine::SceneObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 60});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }

    // A group made in code, its first frame run. Its reward counter is kept in the fixture.
    Group& Make(const std::string& keyWord, bool autoEffects = true) {
        auto canvas = engine::SceneObject::Create("RewardCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto root = engine::SceneObject::Create("RewardGroup");
        root->transform().SetParent(&canvas->transform(), false);
        root->AddComponent<engine::RectTransform>();
        auto w = root->AddComponent<WatchAdGetReward>();
        w->keyWord = keyWord;
        w->autoAddWatchAdButtonEffect = autoEffects;
        w->watchAdButton = MakeButton("Watch", *root);
        w->waitAdButton = MakeButton("Wait", *root);
        w->noAdButton = MakeButton("NoAd", *root);
        auto label = engine::SceneObject::Create("Minutes");
        label->transform().SetParent(&w->waitAdButton->transform(), false);
        label->AddComponent<engine::RectTransform>();
        w->text = label->AddComponent<engine::Text>();
        // Groups are held by pointer because the listener below and the callers keep references to
        // them. A later Make may move the pointers inside the vector, but each Group stays where
        // it is until the vector is cleared.
        groups.push_back(std::make_unique<Group>());
        Group& g = *groups.back();
        g.widget = w;
        w->OnReward.AddListener([&g] { ++g.rewards; });
        // The first frame runs only after the key word, the buttons and the text are in place, so
        // the widget never runs a frame half set up.
        StepFrames(1);
        return g;
    }

    // A video that plays and pays, through the facade; steps past the double-reward guard.
    void Watch(Group& g) {
        sdk::Ads::SetRewardedVideoAvailable(true);
        StepFrames(2);
        // Goes through the button's click event, so the widget's own wiring of the button is
        // tested along with the reward.
        g.widget->watchAdButton->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return sdk::Ads::PendingEvents() == 0 && facade->rewardResultMessTarget; }, 2));
        // One second of engine time is more than the half second in which a second reward would be
        // ignored, so calls to Watch can follow each other directly. The injected clock is moved
        // only by Advance.
        StepSeconds(1);
    }

    std::unique_ptr<LocalClockStub> clock;  // kept across Restart(), which runs TearDown
    std::vector<std::unique_ptr<Group>> groups;
};

TEST_F(WatchAdGetRewardTest, TheThirdRewardLocksTheGroupForTenMinutesAndItOpensAgain) {
    clock = std::make_unique<LocalClockStub>(DateTime{2026, 6, 15, 12, 0, 0, 0});
    // A video is ready before the group is made, so its first look is the watch button.
    sdk::Ads::SetRewardedVideoAvailable(true);
    StepFrames(2);
    auto& g = Make("shop");
    EXPECT_TRUE(g.watch());
    EXPECT_FALSE(g.waiting());

    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const int shows = sdk::Ads::CallCount("ShowRewardedVideo");
        g.widget->OnWatchVideo();
        EXPECT_EQ(sdk::Ads::CallCount("ShowRewardedVideo"), shows + 1);
        sdk::Ads::SetRewardedVideoAvailable(false);  // the stand-in has none until told again
        StepFrames(4);
        EXPECT_EQ(g.rewards, i);
        EXPECT_EQ(Prefs::GetInt("shopCanWatchTimes"), i);
        // The default of 1 means that a missing key counts as open, so this also holds before
        // anything was stored.
        EXPECT_EQ(Prefs::GetInt("shopCanWatch", 1), 1) << "still open";
        EXPECT_FALSE(g.widget->wait);
        EXPECT_TRUE(g.waiting()) << "the wait button stays up until the next video is ready";
        EXPECT_FALSE(g.watch());
        sdk::Ads::SetRewardedVideoAvailable(true);
        StepFrames(2);
        EXPECT_TRUE(g.watch()) << "a ready video brings the watch button back";
        EXPECT_FALSE(g.waiting());
        StepSeconds(1);
    }

    // Readiness is not switched off after this third video. From here on the lock alone keeps the
    // watch button away, and the button can return as soon as the lock ends.
    g.widget->OnWatchVideo();
    StepFrames(4);
    EXPECT_EQ(g.rewards, 3);
    EXPECT_EQ(Prefs::GetInt("shopCanWatch", 1), 0);
    EXPECT_EQ(Prefs::GetInt("shopCanWatchTimes"), 0) << "every lock follows watchTimes rewards";
    EXPECT_TRUE(g.widget->wait);
    EXPECT_EQ(g.minutes(), "10");
    EXPECT_TRUE(g.waiting());
    EXPECT_FALSE(g.watch());

    struct Step {
        double secondsOn;  // since the lock began
        const char* shown;
        bool open;
    };
    // The minutes left are rounded up. One second in, 599 s remain and show "10"; at 60 s exactly
    // 540 s remain and show "9"; at 61 s the 539 s left still show "9". The last half second shows
    // "1", and "0" appears only once the end has passed.
    const Step steps[] = {{1, "10", false},  {60, "9", false},   {61, "9", false},
                          {540, "1", false}, {599.5, "1", false}, {600.05, "0", true}};
    double at = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.secondsOn);
        // The table gives times since the lock began, while the clock takes steps, so the
        // difference is passed on: 1, then 59, then 1, then 479. The rows must therefore be in
        // rising order.
        clock->Advance(s.secondsOn - at);
        at = s.secondsOn;
        StepFrames(1);
        EXPECT_EQ(g.minutes(), s.shown);
        EXPECT_EQ(g.watch(), s.open);
        EXPECT_EQ(g.waiting(), !s.open);
    }
    EXPECT_EQ(Prefs::GetInt("shopCanWatch"), 1);
    EXPECT_FALSE(g.noAd());
}

// The lock's end is a stored stamp: it holds across a restart and across the turn of a year.
TEST_F(WatchAdGetRewardTest, TheLockEndsAtItsStampAcrossARestartAndAYearsEnd) {
    struct Case {
        const char* name;
        DateTime lockedAt;
        bool restart;
    };
    // The wait is ten minutes. A lock at 23:55:00 ends at 00:05:00 in the next year, and one at
    // 23:58:30.500 ends at 00:08:30.500. In the last case the year also turns while the game is
    // closed.
    const Case cases[] = {
        {"noon", {2026, 6, 15, 12, 0, 0, 0}, false},
        {"year end", {2026, 12, 31, 23, 55, 0, 0}, false},
        {"noon restart", {2026, 6, 15, 12, 0, 0, 0}, true},
        {"year end restart", {2026, 12, 31, 23, 58, 30, 500}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the new stub directly would build it before the old one is destroyed, and the
        // old one would then put the system clock back over it.
        clock.reset();  // the old stub restores the system clock as it goes
        clock = std::make_unique<LocalClockStub>(c.lockedAt);
        const std::string key = c.name;
        auto* g = &Make(key);
        // With a quota of one, the single reward below locks the group at once.
        g->widget->watchTimes = 1;
        Watch(*g);
        ASSERT_TRUE(g->widget->wait);
        if (c.restart) {
            // This destroys the Group that g points to, so g must not be used until Make sets it
            // again.
            groups.clear();
            Restart();
            // Restart ends in Start and not in SetUp, so the facade has to be started by hand. The
            // preferences are opened again from the same folder, which is how the lock survives.
            StartFacade();
            clock->Advance(300);  // five minutes with the game closed
            g = &Make(key);
            EXPECT_TRUE(g->widget->wait) << "the stored lock resumes";
            EXPECT_TRUE(g->waiting());
            EXPECT_FALSE(g->watch());
            EXPECT_EQ(g->minutes(), "5");
            // 300 + 299 = 599 s, the same distance from the lock as in the branch without a
            // restart, so the checks below serve both.
            clock->Advance(299);
        } else {
            clock->Advance(599);
        }
        StepFrames(1);
        EXPECT_TRUE(g->widget->wait) << "a second before the end";
        EXPECT_EQ(g->minutes(), "1");
        // 599 + 1.5 = 600.5 s, half a second past the end.
        clock->Advance(1.5);
        StepFrames(1);
        EXPECT_FALSE(g->widget->wait);
        EXPECT_EQ(Prefs::GetInt(key + "CanWatch"), 1);
        // Once the lock is over, the look depends on whether a video is ready. That is not settled
        // here, so either open look will do.
        EXPECT_TRUE(g->watch() || g->noAd());
        EXPECT_FALSE(g->waiting());
    }
}

TEST_F(WatchAdGetRewardTest, ARewardWhileTheGameIsPausedIsGranted) {
    clock = std::make_unique<LocalClockStub>(DateTime{2026, 6, 15, 12, 0, 0, 0});
    auto& g = Make("pause");
    // Scaled time stands still from here. A guard that ran on it would still be up at the second
    // Watch and would swallow that reward.
    engine::Time::SetTimeScale(0);
    Watch(g);
    Watch(g);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(g.rewards, 2) << "the guard runs down on unscaled time";
    EXPECT_EQ(Prefs::GetInt("pauseCanWatchTimes"), 2);
}

TEST_F(WatchAdGetRewardTest, ASecondCallbackWithinHalfASecondIsIgnored) {
    clock = std::make_unique<LocalClockStub>(DateTime{2026, 6, 15, 12, 0, 0, 0});
    auto& g = Make("guard");
    // Calls the callback directly, without a video, so that the gap between two calls can be
    // chosen exactly.
    g.widget->OnRewardAdCompleted();
    StepSeconds(0.4f);
    g.widget->OnRewardAdCompleted();
    EXPECT_EQ(g.rewards, 1);
    EXPECT_EQ(Prefs::GetInt("guardCanWatchTimes"), 1);
    EXPECT_EQ(log.Count("RewardGroupOnRewardAdCompleted"), 2) << "the ignored call still logs its line";
    // 0.4 + 0.2 = 0.6 s since the first call, which is past the half second. Had the ignored call
    // started the guard anew, only 0.2 s would have passed and the third call would be ignored
    // too.
    StepSeconds(0.2f);
    g.widget->OnRewardAdCompleted();
    EXPECT_EQ(g.rewards, 2);
}

TEST_F(WatchAdGetRewardTest, WidgetsWithOneKeyWordShareTheQuotaButSeeALockOnlyWhenCreatedAgain) {
    clock = std::make_unique<LocalClockStub>(DateTime{2026, 6, 15, 12, 0, 0, 0});
    sdk::Ads::SetRewardedVideoAvailable(true);
    StepFrames(2);
    auto& a = Make("shared");
    // Both widgets are on screen before any reward. The three rewards go to a, b and a, so the
    // count must be read from the shared key and not kept in either widget.
    auto& b = Make("shared");
    Watch(a);
    Watch(b);
    EXPECT_EQ(Prefs::GetInt("sharedCanWatchTimes"), 2);
    Watch(a);
    EXPECT_TRUE(a.widget->wait) << "the third reward of the shared quota locks";
    EXPECT_EQ(Prefs::GetInt("sharedCanWatch", 1), 0);
    StepFrames(2);
    EXPECT_FALSE(b.widget->wait) << "the widget on screen does not read the stored lock";
    EXPECT_TRUE(b.watch());

    // Made after the lock was stored, so this widget picks up both the lock and its end from the
    // preferences.
    auto& c = Make("shared");
    EXPECT_TRUE(c.widget->wait) << "a widget created again does";
    EXPECT_TRUE(c.waiting());
    EXPECT_FALSE(c.watch());
    EXPECT_EQ(c.widget->lastTime, a.widget->lastTime);
}

TEST_F(WatchAdGetRewardTest, ALockWithoutAReadableEndIsOverWithALogLine) {
    clock = std::make_unique<LocalClockStub>(DateTime{2026, 6, 15, 12, 0, 0, 0});
    struct Case {
        const char* stored;  // nullptr: no key
    };
    // No key, an empty text and a word hold no number. "123.5x" starts with one but does not end
    // there, so the whole text must be checked. "nan" and "inf" can be parsed as doubles but are
    // no usable time; a lock until "inf" would never end.
    const Case cases[] = {{nullptr}, {""}, {"soon"}, {"123.5x"}, {"nan"}, {"inf"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        const std::string key = "broken" + std::to_string(n++);
        // A stored 0 means locked. Each case has its own key word, "broken0" to "broken5", so no
        // case sees what another one left.
        Prefs::SetInt(key + "CanWatch", 0);
        if (c.stored) Prefs::SetString(key + "LastReTime", c.stored);
        log.Clear();
        auto& g = Make(key);
        EXPECT_TRUE(log.Contains(key + "LastReTime holds no readable time"));
        EXPECT_FALSE(g.widget->wait);
        EXPECT_EQ(Prefs::GetInt(key + "CanWatch"), 1);
        // Readiness was never switched on here, so the open group shows its no-ad button.
        EXPECT_TRUE(g.noAd()) << "open, and no video is ready";
        EXPECT_FALSE(g.waiting());
    }
}

TEST_F(WatchAdGetRewardTest, TheStoredStampIsTheRewardTimePlusTheWait) {
    clock = std::make_unique<LocalClockStub>(DateTime{2026, 6, 15, 12, 0, 0, 250});
    auto& g = Make("stamp");
    // The wait is in seconds: 12:00:00.250 plus 90 s is 12:01:30.250. This first reward does not
    // use up the quota, yet it already writes the stamp.
    g.widget->waitTime = 90;
    g.widget->OnRewardAdCompleted();
    const double expected = engine::LocalTimeStamp::Of({2026, 6, 15, 12, 1, 30, 250});
    // Compared for equality, so the stored text must keep enough digits to give back the very same
    // double.
    EXPECT_EQ(std::stod(Prefs::GetString("stampLastReTime")), expected);
    EXPECT_EQ(g.widget->lastTime, expected) << "read back as written";
}

TEST_F(WatchAdGetRewardTest, EffectsGoOnTheThreeButtonsAndOnlyTheWatchButtonPulses) {
    auto& g = Make("fx");
    auto effectOf = [](const engine::Ref<engine::Button>& b) {
        // Yields an empty reference when the button has no effect, which is what the group made
        // without effects relies on below.
        return b->gameObject().GetComponent<WatchAdGetRewardButtonEffect>();
    };
    ASSERT_TRUE(effectOf(g.widget->watchAdButton));
    ASSERT_TRUE(effectOf(g.widget->waitAdButton));
    ASSERT_TRUE(effectOf(g.widget->noAdButton));
    EXPECT_TRUE(effectOf(g.widget->watchAdButton)->IsAnimate);
    EXPECT_FALSE(effectOf(g.widget->waitAdButton)->IsAnimate);
    EXPECT_FALSE(effectOf(g.widget->noAdButton)->IsAnimate);

    auto& plain = Make("plain", false);
    EXPECT_FALSE(effectOf(plain.widget->watchAdButton));
    EXPECT_FALSE(effectOf(plain.widget->noAdButton));
}

}  // namespace
