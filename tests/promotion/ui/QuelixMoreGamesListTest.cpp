/*
 * Asks the shared list object for timed and immediate shows, and counts through references how
 * often each callback runs. InitWithCheckTimeout opens a wait; a later ShowAndCheckAfterTimeout
 * hands its callbacks to that wait, or gets its answer inside the call when no wait is running.
 * The tests move time in chosen steps and read the counters on both sides of the deadline. The
 * last test also ties closing to the lock that TimeFreezer holds in TimeManager.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/timescale/TimeFreezer.h"
#include "game/timescale/TimeManager.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "services/SDKManager.h"
#include "tests/support/EngineFixture.h"

// Without the promotion manager there is never a promoted-game list, so the list is never ready:
// every request must end in exactly one fail callback, at the right moment.
class QuelixMoreGamesListTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
        list = QuelixMoreGamesList::Instance();
        ASSERT_TRUE(list);
    }
    // The callback keeps a reference to n, so the counter must live for as long as the list may
    // still call it.
    QuelixMoreGamesList::Callback Count(int& n) {
        return [&n] { ++n; };
    }
    engine::Ref<QuelixMoreGamesList> list;
    int success = 0, fail = 0;
};

TEST_F(QuelixMoreGamesListTest, MadeOnceFromItsTemplateAndKept) {
    EXPECT_EQ(list->gameObject().name, "QuelixMoreGamesList");
    ASSERT_TRUE(list->rootItem);
    EXPECT_FALSE(list->rootItem->activeSelf());
    EXPECT_TRUE(list->timeFreezer);
    EXPECT_EQ(QuelixMoreGamesList::Instance(), list);
    ASSERT_TRUE(LoadScene("Conver"));
    EXPECT_EQ(QuelixMoreGamesList::Instance(), list);
    EXPECT_FALSE(list->readyToShow());
    EXPECT_FALSE(SDKManager::CheckMoreGameHadLoadQuelix(MoreGameDialogType::SplashMoreGameList));
}

TEST_F(QuelixMoreGamesListTest, SplashRequestWaitsForTheTimeoutThenFails) {
    list->InitWithCheckTimeout();
    EXPECT_TRUE(log.Contains("InitWithCheckTimeout,  maxTimeoutDuratio 10"));
    EXPECT_TRUE(list->gameObject().activeSelf()) << "active while the wait runs, to poll readiness";
    StepSeconds(2);
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail), true, true);
    // 2 s and 7.5 s make 9.5 s of the 10 s wait, and the next second passes its end. Had the
    // request started a wait of its own, that would end at 12 s and the failure expected below
    // would be missing.
    StepSeconds(7.5f);
    EXPECT_EQ(fail, 0) << "the wait started by InitWithCheckTimeout still runs";
    StepSeconds(1);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
    EXPECT_FALSE(list->gameObject().activeSelf());
    EXPECT_FALSE(list->InShowingQuelixMoregameList());
    EXPECT_TRUE(list) << "a list that was never ready is kept, not destroyed";
    StepSeconds(1);
    EXPECT_EQ(fail, 1);
}

TEST_F(QuelixMoreGamesListTest, RequestAfterTheWaitEndedFailsAtOnce) {
    list->InitWithCheckTimeout(1);
    StepSeconds(1.5f);
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail), true, true);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
}

TEST_F(QuelixMoreGamesListTest, RightNowFailsEvenWhileAWaitRuns) {
    list->InitWithCheckTimeout();
    StepFrames(2);
    list->ShowAndCheckRightNow(Count(success), Count(fail), false);
    EXPECT_EQ(fail, 1);
    EXPECT_FALSE(list->gameObject().activeSelf());
    // Longer than the default wait of 10 s, so a second failure from the wait that was running
    // would show up here.
    StepSeconds(11);
    EXPECT_EQ(fail, 1);
}

TEST_F(QuelixMoreGamesListTest, ALaterRequestReplacesTheEarlierCallbacks) {
    int fail2 = 0;
    list->InitWithCheckTimeout();
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail), false, false);
    list->ShowAndCheckAfterTimeout(Count(success), Count(fail2), false, false);
    // Both requests share the one wait, so only the callbacks held at its end are run.
    StepSeconds(11);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(fail2, 1);
    list->CloseGameList();  // closing again finds no callbacks
    EXPECT_EQ(fail2, 1);
}

TEST_F(QuelixMoreGamesListTest, CloseReleasesTheFreezeLockEvenWhenTheCallbackThrows) {
    TimeManager::SetScale(1);
    list->timeFreezer->FreezeTime();
    StepFrames(1);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // No wait was started, so the failure comes inside this call and the log can be read without a
    // step. The exception must not leave the call, or the lock would stay held.
    list->ShowAndCheckAfterTimeout(
        nullptr, [] { throw std::runtime_error("boom"); }, false, false);
    EXPECT_TRUE(log.Contains(" Close Game List Fail  Callback Exception : boom"));
    EXPECT_EQ(TimeManager::UnSafeInstance()->lockTimeFreezeItemsCount(), 0);
    // The lock count drops at once, but the time scale is read only after a frame has run.
    StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(log.Contains("CloseGameList, successFlag (False)"));
}
