/*
 * Drives the more-games list through its states: waiting for games and media, shown, closing, and
 * hidden or destroyed. Requests enter through ShowAndCheckAfterTimeout, ShowAndCheckRightNow or
 * ShowAndCheck and carry a success and a fail callback, whose counters tell how a request ended.
 * InitWithCheckTimeout starts the wait that a splash request then joins. The start-up wait and the
 * interstitial test are static and so shared by list instances, which is why tests set them
 * explicitly. While shown, the list also holds the time scale at zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/App.h"
#include "engine/input/InputSystem.h"
#include "game/timescale/TimeManager.h"
#include "promotion/core/QuelixResourceInfoLoader.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixCanvasOrientation.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "tests/support/EngineFixture.h"

namespace {

using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;

// Each game has one resource of type 0 and one of type 1, with ids such as "g1_0" and "g1_1", so a
// test can make one type ready and leave the other missing.
Game StateGame(const std::string& id) {
    auto game = std::make_shared<QuelixResponseGameInfoAndResource>();
    game->game_id = id;
    game->name = "Game " + id;
    for (int t : {0, 1}) {
        auto r = std::make_shared<QuelixResponseResourceInfo>();
        r->resource_id = id + "_" + std::to_string(t);
        r->resource_type = static_cast<QuelixResourceType>(t);
        r->name = r->resource_id + ".png";
        r->url = "https://127.0.0.1:1/" + r->name;  // nobody answers: only games marked ready are
        game->resources.push_back(r);
    }
    return game;
}

ResourceReadyConfig Rule(int count, std::vector<QuelixResourceType> types) {
    ResourceReadyConfig c;
    c.gameCount = count;
    c.resourceTypes = std::move(types);
    return c;
}

}  // namespace

// The list from the game's template over a promotion manager that holds promoted games (promotion
// on, every switch and interstitial position allowed) and talks to no server.
class QuelixMoreGamesListStatesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        m->quelixFlag->enable_promote_other = true;
        m->quelixGames = {StateGame("g1"), StateGame("g2")};
        list = QuelixMoreGamesList::Instance();
        ASSERT_TRUE(list);
        list->requireResourceReady = false;  // the template's media rule; tests of the rule set their own
        TimeManager::SetScale(1);
        QuelixMoreGamesList::isInterstitialAdReady = [] { return false; };  // no network ad unless a test says so
    }
    void TearDown() override {
        // The hook is static and would outlive this test, so it is cleared before the engine goes
        // down.
        QuelixMoreGamesList::isInterstitialAdReady = nullptr;
        EngineFixture::TearDown();
    }
    // A negative minimum counts as already elapsed. Being static, it also holds for instances
    // created later in the test.
    void PastStartUpWait() { QuelixMoreGamesList::minWaitForInit = -1; }
    // Makes one type of one game count as downloaded by setting the loader's state by hand. A game
    // without that type is left unchanged.
    void MarkReady(const Game& game, QuelixResourceType type) {
        for (auto& r : game->resources) {
            if (r->resource_type != type) continue;
            // The loader asking made, or a new one; no frame runs before the test reads it.
            auto loader = m->GetResourceLoader(true, r);
            loader->state = QuelixResourceInfoLoaderState::Success;
        }
    }
    // A destroyed list counts as not shown, so tests can ask after a close without checking the
    // reference.
    bool Shown() const { return list && list->InShowingQuelixMoregameList(); }
    // The callback holds a reference to the counter, so the counter must live for as long as the
    // list may still call it.
    QuelixMoreGamesList::Callback Count(int& n) {
        return [&n] { ++n; };
    }
    engine::Ref<QuelixSystemManagers> m;
    engine::Ref<QuelixMoreGamesList> list;
    int success = 0, fail = 0;
};

TEST_F(QuelixMoreGamesListStatesTest, InstanceForcesTheDeviceOrientationAndTheTitlesTakeTheProductName) {
    ASSERT_TRUE(list->canvasOrientation);
    EXPECT_TRUE(list->canvasOrientation->setDeviceOrientation);
    StepFrames(1);
    ASSERT_FALSE(list->gameTitles.empty());
    for (auto& title : list->gameTitles) EXPECT_EQ(title->text, engine::App::productName());
}

TEST_F(QuelixMoreGamesListStatesTest, ReadyDuringTheSplashIsShownOnTheNextFrame) {
    PastStartUpWait();
    list->InitWithCheckTimeout();
    EXPECT_TRUE(list->_readyToShow) << "readiness is tested at once";
    StepFrames(1);
    // Readiness was reached before this request, yet it does not show the list inside the call;
    // the check already running picks the request up on its next frame.
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail), false, false);
    EXPECT_FALSE(Shown()) << "the wait was running: the next frame shows it";
    StepFrames(1);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the shown list holds the time freeze";
    list->CloseGameList();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    // The freeze is released through the time manager, so the engine's scale is read a frame after
    // the close.
    StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(QuelixMoreGamesListStatesTest, ASplashRequestWaitsUpToOneSecondOfGameTimeForAnInterstitial) {
    struct Case {
        float timeScale;
        float hiddenAt, shownAt;  // seconds of real time after the request
    };
    // The wait is one second of game time. At half speed that is two real seconds: 1.8 s real is
    // 0.9 s of game time and still hidden, 2.2 s is 1.1 s and shown.
    for (auto c : {Case{1, 0.9f, 1.1f}, Case{0.5f, 1.8f, 2.2f}}) {
        SCOPED_TRACE(c.timeScale);
        PastStartUpWait();
        list = QuelixMoreGamesList::Instance();
        // Keeps the object and hides it without delay, so that the first pass leaves neither a
        // destroyed list nor a pending hide for the second.
        list->destroyToClose = false;
        list->hideItemDelay = 0;
        TimeManager::SetScale(c.timeScale);
        list->forceWaitSplashAdDuration = 0;
        list->InitWithCheckTimeout();
        list->ShowAndCheckAfterTimeout(Count(success), Count(fail), false, true);
        StepSeconds(c.hiddenAt);
        EXPECT_FALSE(Shown());
        StepSeconds(c.shownAt - c.hiddenAt);
        EXPECT_TRUE(Shown());
        list->CloseGameList();
        // Gives the time freeze of the shown list a frame to end before the next pass sets its own
        // scale.
        StepFrames(1);
    }
    // The counters are members and add up over both passes, one success from each.
    EXPECT_EQ(success, 2);
}

TEST_F(QuelixMoreGamesListStatesTest, ASplashRequestIsShownAtOnceWhenAnInterstitialIsReady) {
    PastStartUpWait();
    QuelixMoreGamesList::isInterstitialAdReady = [] { return true; };
    list->InitWithCheckTimeout();
    StepFrames(1);
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail), false, true);
    // A single frame is far short of the one-second wait, so a ready interstitial must have cut it
    // off.
    StepFrames(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(log.Contains("check load SplashAd state."));
}

TEST_F(QuelixMoreGamesListStatesTest, ASplashPositionTheServerRefusesClosesTheListWithTheFailCallback) {
    PastStartUpWait();
    // The splash's position is not among those listed, so the request must end in the fail
    // callback although the games themselves are ready.
    m->quelixFlag->enable_interstitial_pos = "2,3";
    m->quelixFlag->ExplainValues();
    m->quelixFlag->CheckAndFixNullError();
    list->InitWithCheckTimeout();
    StepFrames(1);
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail), false, true);
    // Steps past the one second a splash request may wait, so a list that was merely waiting would
    // have appeared by now.
    StepSeconds(1.2f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
}

TEST_F(QuelixMoreGamesListStatesTest, ANotReadyRequestAfterTheTimeOutFailsAtOnce) {
    PastStartUpWait();
    list->requireResourceReady = true;
    // The same rule is set for both orientations, so the result does not hang on how the test
    // screen is turned. No icon is marked ready, so the rule cannot be met.
    list->portraitResourceReadyConfig = list->landscapeResourceReadyConfig = {Rule(1, {QuelixResourceType::Icon})};
    list->InitWithCheckTimeout(1);
    StepSeconds(1.5f);
    EXPECT_FALSE(list->inCheckShowTimeoutCondition) << "the wait ended without readiness";
    // No frame is stepped after this call: with the wait over, the failure has to be reported
    // inside it.
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail), true, true);
    EXPECT_EQ(fail, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(QuelixMoreGamesListStatesTest, RightNowShowsAReadyListAtOnce) {
    PastStartUpWait();
    // The request has to work on an inactive list, activating it and showing it within the same
    // call.
    list->gameObject().SetActive(false);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    EXPECT_TRUE(Shown());
    list->CloseGameList();
    EXPECT_EQ(success, 1);
}

TEST_F(QuelixMoreGamesListStatesTest, TheFirstTwoSecondsReturnTheStoredReadiness) {
    // Nothing polls: only the property asks, and each read counts one frame of the wait down.
    list->gameObject().SetActive(false);
    int frames = 0;
    // The limit of 200 frames ends the loop if readiness never comes; the upper bound below then
    // fails.
    while (!list->readyToShow() && frames < 200) {
        StepFrames(1);
        ++frames;
    }
    // Frames are turned into seconds and compared with a small margin around 2, as the count moves
    // in whole frames.
    const float waited = static_cast<float>(frames) * kFrame;
    EXPECT_GT(waited, 1.95f) << "games were there, but the start-up wait ran";
    EXPECT_LT(waited, 2.1f);
}

TEST_F(QuelixMoreGamesListStatesTest, ReadinessIsCachedAcrossInstancesUntilPromotionGoesOff) {
    PastStartUpWait();
    list->gameObject().SetActive(false);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    ASSERT_TRUE(Shown());
    list->CloseGameList();
    // Outlasts the hide delay, after which the reference tests false because the list destroyed
    // itself.
    StepSeconds(0.6f);
    EXPECT_FALSE(list) << "a list that was ready is destroyed after its hide delay";

    list = QuelixMoreGamesList::Instance();
    ASSERT_TRUE(list);
    // The new instance gets a rule it cannot meet, so a true answer can only come from the
    // readiness remembered from the first one.
    list->requireResourceReady = true;  // media nobody downloaded
    list->portraitResourceReadyConfig = list->landscapeResourceReadyConfig = {Rule(1, {QuelixResourceType::Icon})};
    EXPECT_TRUE(list->CheckGameListReadyToShow()) << "readiness was reached in this run";

    // Asking while promotion is off is what clears the remembered readiness. When it is on again
    // the rule is tested afresh, and it still lacks its icon.
    m->quelixFlag->enable_promote_other = false;
    EXPECT_FALSE(list->readyToShow());
    EXPECT_FALSE(list->CheckGameListReadyToShow());
    m->quelixFlag->enable_promote_other = true;
    EXPECT_FALSE(list->CheckGameListReadyToShow()) << "it must be earned again";
}

TEST_F(QuelixMoreGamesListStatesTest, TheMediaRuleAsksForAtMostThePromotedGames) {
    PastStartUpWait();
    list->requireResourceReady = true;
    // Three icons are asked for but two games are promoted, so the need drops to min(3, 2) = 2.
    // The entries with a count of 0 or without types ask for nothing and must not block the
    // others.
    list->portraitResourceReadyConfig = {Rule(3, {QuelixResourceType::Icon}), Rule(0, {QuelixResourceType::Icon}),
                                         Rule(5, {})};
    engine::App::SetScreenOrientation(engine::ScreenOrientation::Portrait);
    MarkReady(m->quelixGames[0], QuelixResourceType::Icon);
    EXPECT_FALSE(list->CheckGameResouceReadyCondition()) << "one of two promoted games is not enough";
    MarkReady(m->quelixGames[1], QuelixResourceType::Icon);
    EXPECT_TRUE(list->CheckGameResouceReadyCondition()) << "three asked, two promoted: two are enough";
    // One game with both types would do, but neither has a house ad ready, so this entry alone
    // turns the result to false.
    list->portraitResourceReadyConfig.push_back(Rule(1, {QuelixResourceType::Icon, QuelixResourceType::InterstitialHouseAd}));
    EXPECT_FALSE(list->CheckGameResouceReadyCondition()) << "every entry must be met";
}

TEST_F(QuelixMoreGamesListStatesTest, LandscapeEitherSideUsesTheLandscapeRule) {
    PastStartUpWait();
    list->requireResourceReady = true;
    list->landscapeResourceReadyConfig = {Rule(1, {QuelixResourceType::InterstitialHouseAd})};
    list->portraitResourceReadyConfig = {Rule(1, {QuelixResourceType::Icon})};
    // Only the icon is ready, which meets the portrait rule and not the landscape one; the result
    // therefore shows which rule was used.
    MarkReady(m->quelixGames[0], QuelixResourceType::Icon);
    struct Case {
        engine::ScreenOrientation o;
        bool ready;
    };
    for (auto c : {Case{engine::ScreenOrientation::LandscapeRight, false},
                   Case{engine::ScreenOrientation::LandscapeLeft, false},
                   Case{engine::ScreenOrientation::PortraitUpsideDown, true},
                   Case{engine::ScreenOrientation::Portrait, true}}) {
        SCOPED_TRACE(static_cast<int>(c.o));
        engine::App::SetScreenOrientation(c.o);
        EXPECT_EQ(list->CheckGameResouceReadyCondition(), c.ready);
    }
}

TEST_F(QuelixMoreGamesListStatesTest, ASecondRequestWhileShownReplacesTheCallbacks) {
    PastStartUpWait();
    int success2 = 0, fail2 = 0;
    list->gameObject().SetActive(false);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    ASSERT_TRUE(Shown());
    list->ShowAndCheck(Count(success2), Count(fail2), false, false, false);
    list->CloseGameList();
    // The replaced callbacks are dropped without being called: the first request reports neither
    // success nor failure.
    EXPECT_EQ(success + fail, 0);
    EXPECT_EQ(success2, 1);
    EXPECT_EQ(fail2, 0);
}

TEST_F(QuelixMoreGamesListStatesTest, ClosingTwiceRunsNothingTheSecondTimeAndAKeptListHidesAtOnceLater) {
    PastStartUpWait();
    list->destroyToClose = false;
    list->gameObject().SetActive(false);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    list->CloseGameList();
    EXPECT_TRUE(Shown()) << "a ready list hides after its delay";
    // Falls within the hide delay, while the list is still visible but already closed, so the
    // callbacks must have been used up by the first close.
    list->CloseGameList();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    StepSeconds(0.6f);
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(list) << "kept, not destroyed";
    // The first delayed hide sets the delay to zero, so the next close takes effect inside the
    // call.
    EXPECT_FLOAT_EQ(list->hideItemDelay, 0);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    ASSERT_TRUE(Shown());
    list->CloseGameList();
    EXPECT_FALSE(Shown()) << "later closes hide at once";
    EXPECT_EQ(success, 2);
}

TEST_F(QuelixMoreGamesListStatesTest, ANewRequestCancelsThePendingHide) {
    PastStartUpWait();
    int success2 = 0;
    list->gameObject().SetActive(false);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    list->CloseGameList();
    // Comes while the first close's hide is pending. The fail callback may be null, as this
    // request ends in success.
    list->ShowAndCheckRightNow(Count(success2), nullptr, false);
    StepSeconds(1);
    ASSERT_TRUE(list) << "the earlier close's hide would have destroyed it";
    EXPECT_TRUE(Shown());
    list->CloseGameList();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(success2, 1);
}

TEST_F(QuelixMoreGamesListStatesTest, AThrowingSuccessCallbackStillClosesAndUnfreezes) {
    PastStartUpWait();
    list->gameObject().SetActive(false);
    // The exception must be caught inside CloseGameList; if it escaped, the release of the time
    // freeze and the hide would be skipped.
    list->ShowAndCheckRightNow([] { throw std::runtime_error("bad"); }, Count(fail), false);
    StepFrames(1);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    list->CloseGameList();
    EXPECT_TRUE(log.Contains(" Close Game List Success Callback Exception : bad"));
    // The fail callback is not used as a substitute when the success callback throws.
    EXPECT_EQ(fail, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    StepSeconds(0.6f);
    EXPECT_FALSE(list);
}

TEST_F(QuelixMoreGamesListStatesTest, TheBackKeyClosesTheShownListOnlyWhenAllowed) {
    PastStartUpWait();
    list->allowEscapeToClose = false;
    list->gameObject().SetActive(false);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    StepFrames(1);
    // Press, frame, release, frame makes one complete key stroke, so the second press further down
    // counts as a new one.
    engine::InputSystem::Get().PressKey(engine::kBackKey);
    StepFrames(1);
    engine::InputSystem::Get().ReleaseKey(engine::kBackKey);
    StepFrames(1);
    EXPECT_EQ(success, 0) << "allowEscapeToClose is off";
    list->allowEscapeToClose = true;
    engine::InputSystem::Get().PressKey(engine::kBackKey);
    StepFrames(1);
    engine::InputSystem::Get().ReleaseKey(engine::kBackKey);
    EXPECT_EQ(success, 1);
    // One more frame shows that a single press closes the list once and does not run the callback
    // again.
    StepFrames(1);
    EXPECT_EQ(success, 1);
}
