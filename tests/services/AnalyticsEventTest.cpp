/*
 * Checks how event texts become analytics names and when they are sent, and how two objects that
 * exist once per game behave. A text may be counted in stored preferences, is then cleaned into a
 * valid name, and goes to the SDK at once from 10 s of real time on, or is held until about 11 s.
 * Tests on names therefore first step past the hold. The wrapper object runs the SDK's dependency
 * check, whose result crosses from a worker thread to its fields on a later main thread frame.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/store/Prefs.h"
#include "sdk/analytics/Analytics.h"
#include "services/AnalyticsEvent.h"
#include "services/FirebaseSington.h"
#include "services/KeepGoogleAnalyticsSingle.h"
#include "tests/support/EngineFixture.h"

using sdk::Analytics;

// Keeps the fixture's default options, because counters live in the preferences and one test loads
// a scene by name.
class AnalyticsEventTest : public testing_support::EngineFixture {
protected:
    static constexpr float kStep = 0.5f;                // exact in binary, so times land on whole values
    // Leaves the clock at 22 x 0.5 = 11, the number that ends several of the log lines expected
    // below. A test that skips this gets its events held, and Sent() stays empty.
    void PastTheEarlyHold() { StepFrames(22, kStep); }  // 11 s
    // The names as the SDK received them, after counting and cleaning, for the current run.
    std::vector<std::string> Sent() { return Analytics::EventNames(); }
};

TEST_F(AnalyticsEventTest, CountsPersistAcrossARestart) {
    PastTheEarlyHold();
    AnalyticsEvent::LogEventCount("Level3");
    AnalyticsEvent::LogEventCount("Level3");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Level3_1", "Level3_2"}));
    EXPECT_EQ(engine::Prefs::GetInt("Level3"), 2);

    // The SDK's events start empty again while the stored counter stays at 2, so the next event is
    // number 3 and the only one listed. The clock starts over too, hence the second step past the
    // hold.
    Restart();
    PastTheEarlyHold();
    AnalyticsEvent::LogEventCount("Level3");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Level3_3"}));
}

TEST_F(AnalyticsEventTest, CounterKeyIsTheTextAsPassed) {
    PastTheEarlyHold();
    // Two texts are joined with "_" to form the key, and {0} stays in it unreplaced. A key holding
    // the number would change with each count, and the counter would not get beyond 1.
    AnalyticsEvent::LogEventCount("GamePlay", "interstitial popup times {0}");
    AnalyticsEvent::LogEventCount("rating ok tap times {0}");
    // Both places take the same count, giving "1 of 1"; the name then starts with a digit and gets
    // "Event_" in front.
    AnalyticsEvent::LogEventCount("{0} of {0}");
    EXPECT_EQ(engine::Prefs::GetInt("GamePlay_interstitial popup times {0}"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("rating ok tap times {0}"), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GamePlay_interstitial_popup_times_1", "rating_ok_tap_times_1",
                                                "Event_1_of_1"}));
}

TEST_F(AnalyticsEventTest, NameCleaning) {
    PastTheEarlyHold();
    struct Case {
        const char* name;
        const char* sent;  // nullptr: dropped
    };
    // Blanks at the ends are cut, inner ones become "_", and a first character that is no ASCII
    // letter gets "Event_" in front, so "_x" has two underscores. Punctuation inside stays. The
    // non-ASCII name is split into two literals because "b" and "e" are hex digits and would be
    // read as part of the \x9C escape.
    const Case cases[] = {
        {"  rating ok tap times 1 ", "rating_ok_tap_times_1"},
        {"\tLevel 3\n", "Level_3"},
        {"1abc", "Event_1abc"},
        {"_x", "Event__x"},
        {"a-b:c/d 2", "a-b:c/d_2"},
        {"\xC3\x9C"
         "ber",
         "Event_\xC3\x9C"
         "ber"},  // only ASCII letters may lead
        {"   ", nullptr},
        {"", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = Analytics::Events().size();
        // Without this the error line of an earlier dropped name would satisfy the check for the
        // next one.
        log.Clear();
        AnalyticsEvent::LogEventName(c.name);
        if (c.sent) {
            ASSERT_EQ(Analytics::Events().size(), before + 1);
            EXPECT_EQ(Analytics::Events().back().name, c.sent);
        } else {
            EXPECT_EQ(Analytics::Events().size(), before);
            EXPECT_TRUE(log.Contains("Error Empty Event Name. 11"));
        }
    }
    EXPECT_FALSE(engine::Prefs::HasKey("   ")) << "a plain name is not counted";
}

TEST_F(AnalyticsEventTest, CountedTextsAreCountedBeforeCleaning) {
    PastTheEarlyHold();
    // The count makes the text non-empty, so three blanks are sent as "Event_1", whereas
    // LogEventName drops the same blanks.
    AnalyticsEvent::LogEventCount("   ");
    AnalyticsEvent::LogEventCount("{0} shows");
    EXPECT_EQ(engine::Prefs::GetInt("   "), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Event_1", "Event_1_shows"}));
    // The logged "from" text already has its underscore: blanks are replaced first and the leading
    // character is checked afterwards.
    EXPECT_TRUE(log.Contains("Event Name Start with letter, change from 1_shows to Event_1_shows --> 11"));
}

TEST_F(AnalyticsEventTest, EmptyTextsCountNothing) {
    PastTheEarlyHold();
    // Empty texts are turned away before counting and without an error line, unlike an empty name
    // given to LogEventName. An empty first text is enough, even when the second has words.
    AnalyticsEvent::LogEventCount("");
    AnalyticsEvent::LogEventCount("", "interstitial popup times {0}");
    EXPECT_FALSE(engine::Prefs::HasKey(""));
    EXPECT_FALSE(engine::Prefs::HasKey("_interstitial popup times {0}"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AnalyticsEventTest, WordsAreJoinedSkippingEmptyOnes) {
    // A non-empty word is followed by a space unless it is the last entry of the list. "Map" is
    // second of four here and keeps its space; in the next call it is third of three and gets
    // none. Cleaning removes the trailing space before a name is sent.
    EXPECT_EQ(AnalyticsEvent::InfoBuilder({"Unlock", "Map", "", ""}), "Unlock Map ");
    EXPECT_EQ(AnalyticsEvent::InfoBuilder({"Unlock", "", "Map"}), "Unlock Map");
    PastTheEarlyHold();
    AnalyticsEvent::LogEventName(std::vector<std::string>{"HouseAdNewsPanel", "", "Clicked"});
    AnalyticsEvent::LogEventName(std::vector<std::string>{"", ""});
    EXPECT_EQ(Sent(), (std::vector<std::string>{"HouseAdNewsPanel_Clicked"}));
    EXPECT_TRUE(log.Contains("Error Empty Event Name."));
}

TEST_F(AnalyticsEventTest, EarlyEventIsHeldUntilElevenSeconds) {
    // 7 x 0.5 = 3.5 s, so the hold lasts 11 - 3.5 = 7.5 s, as the log line says.
    StepFrames(7, kStep);  // 3.5 s
    AnalyticsEvent::LogEventCount("splashscreen display times {0}");
    EXPECT_TRUE(log.Contains(" delay 7.5s action bacause too early whill cause crash3.5"));
    // The number is fixed when the event is logged, so held events keep their order of counting
    // whatever the moment they are sent.
    EXPECT_EQ(engine::Prefs::GetInt("splashscreen display times {0}"), 1) << "counted before it is held";
    EXPECT_TRUE(FirebaseSington::_sington) << "the hold asks for the wrapper";
    // Half a second before the event is due; one more frame releases it.
    StepFrames(14, kStep);  // 10.5 s
    EXPECT_TRUE(Sent().empty());
    StepFrames(1, kStep);  // 11 s
    ASSERT_EQ(Sent(), (std::vector<std::string>{"splashscreen_display_times_1"}));
    EXPECT_DOUBLE_EQ(Analytics::Events()[0].realTime, 11.0);
}

TEST_F(AnalyticsEventTest, EventAtExactlyTenSecondsIsSentAtOnce) {
    // The boundary itself: 20 x 0.5 = 10 exactly no longer counts as early, so the event goes out
    // inside the call and no delay is logged.
    StepFrames(20, kStep);
    ASSERT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 10);
    AnalyticsEvent::LogEventName("OpenTwitterWebsite");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"OpenTwitterWebsite"}));
    EXPECT_FALSE(log.Contains(" delay "));
}

TEST_F(AnalyticsEventTest, HeldEventsKeepTheirOwnTimersThroughSceneChangesAndPause) {
    // The holds are 11 - 1 = 10 s and 11 - 2 = 9 s, which makes both events fall due together.
    StepFrames(2, kStep);  // 1 s
    AnalyticsEvent::LogEventCount("tap {0}");
    StepFrames(2, kStep);  // 2 s
    AnalyticsEvent::LogEventCount("tap {0}");
    // Whatever runs the holds has to survive this scene change, or both events would be lost.
    ASSERT_TRUE(LoadScene("Conver"));
    // Stops scaled time, so the holds end only if they run on real time.
    engine::Time::SetTimeScale(0);
    StepUntil([] { return Analytics::Events().size() == 2; }, 15, kStep);
    ASSERT_EQ(Sent(), (std::vector<std::string>{"tap_1", "tap_2"}));
    // Whenever they were logged in the first 10 s, both go out at about 11 s of real time.
    EXPECT_NEAR(Analytics::Events()[0].realTime, 11.0, kStep);
    EXPECT_NEAR(Analytics::Events()[1].realTime, 11.0, kStep);
    EXPECT_TRUE(log.Contains(" delay 10s action bacause too early whill cause crash1"));
    EXPECT_TRUE(log.Contains(" delay 9s action bacause too early whill cause crash2"));
}

TEST_F(AnalyticsEventTest, FlagGatedHelpers) {
    PastTheEarlyHold();
    int runs = 0;
    // Of the five guarded actions two run: the one with true and the one for the item while its
    // flag is on. A false flag, an item with its flag off and an empty reference skip theirs.
    AnalyticsEvent::CheckLogEvent(false, [&] { ++runs; });
    AnalyticsEvent::CheckLogEvent(true, [&] { ++runs; });
    auto item = engine::SceneObject::Create("Panel")->AddComponent<AnalyticsEvent>();
    item->sendAnalyticsEvnet = false;
    AnalyticsEvent::CheckLogEvent(item, [&] { ++runs; });
    item->LogAnalyticsEvent("hidden");
    item->sendAnalyticsEvnet = true;
    AnalyticsEvent::CheckLogEvent(item, [&] { ++runs; });
    AnalyticsEvent::CheckLogEvent(engine::Ref<AnalyticsEvent>(), [&] { ++runs; });
    item->LogAnalyticsEvent("shown");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(AnalyticsEvent::GetFullAnalyticsKeyName("exit page", "close"), "exit page close");
    // Counting comes before returning, so a new key answers 1 and not 0.
    EXPECT_EQ(AnalyticsEvent::AddAndGetCountValue("k"), 1);
    EXPECT_EQ(AnalyticsEvent::AddAndGetCountValue("k"), 2);
}

class FirebaseSingtonTest : public testing_support::EngineFixture {};

TEST_F(FirebaseSingtonTest, SetsUpTheSdkWhenItsDependenciesAreAvailable) {
    struct Case {
        sdk::DependencyStatus status;
        bool setUp;
    };
    for (auto c :
         {Case{sdk::DependencyStatus::Available, true}, Case{sdk::DependencyStatus::UnavailableUpdating, false}}) {
        SCOPED_TRACE(sdk::DependencyStatusName(c.status));
        // Both cases need a fresh run: the wrapper, the SDK's settings and the count of checks
        // would otherwise carry over from the first to the second.
        Restart();
        Analytics::ScriptDependencyCheck(c.status, 2);
        auto w = FirebaseSington::Sington();
        ASSERT_TRUE(w);
        // A second request returns the same object and does not create another.
        EXPECT_EQ(FirebaseSington::Sington(), w);
        // Until the check has answered, the status field holds this value, which is neither of the
        // two scripted ones.
        EXPECT_EQ(w->dependencyStatus, sdk::DependencyStatus::UnavailableOther);
        StepFrames(2);  // first frame: the check starts; it answers two frames later
        EXPECT_EQ(Analytics::DependencyChecks(), 1);
        EXPECT_FALSE(w->firebaseInitialized);
        StepFrames(1);
        // The worker sets up the SDK. Waiting for it here means that the next frame is sure to
        // find its result ready to copy into the fields.
        Analytics::WaitForDependencyChecks();
        StepFrames(1);  // the fields follow the worker's result on the main thread
        EXPECT_EQ(w->dependencyStatus, c.status);
        EXPECT_EQ(w->firebaseInitialized, c.setUp);
        EXPECT_EQ(Analytics::collectionEnabled(), c.setUp);
        if (c.setUp) {
            EXPECT_EQ(Analytics::userProperties().at(Analytics::kUserPropertySignUpMethod), "Google");
            EXPECT_EQ(Analytics::userIdCalls(), 0) << "no user id is configured";
            // 30 x 60 x 1000 = 1,800,000 ms, half an hour.
            EXPECT_EQ(Analytics::sessionTimeoutMilliseconds(), 30 * 60 * 1000);
            EXPECT_TRUE(log.Contains("Enabling data collection."));
        } else {
            EXPECT_TRUE(Analytics::userId().empty());
            EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableUpdating"));
        }
        ASSERT_TRUE(LoadScene("Conver"));
        EXPECT_EQ(FirebaseSington::_sington, w) << "kept across scene changes";
    }
}

TEST_F(AnalyticsEventTest, WordBuildersWithEmptyWords) {
    PastTheEarlyHold();
    using A = AnalyticsEvent;
    struct Case {
        std::function<void()> log;
        const char* sent;
    };
    // Fixed words such as Unlock, Show Menu, Clicked or Success surround the given ones, and empty
    // words vanish without leaving a double underscore. The game mode menu names have no leading
    // Unlock and attach the mode directly, as in GameModeRace_Show_Menu, while the click and
    // success names keep them apart.
    const Case cases[] = {
        {[] { A::LogItemShowEvent("Map"); }, "Map_Show"},
        {[] { A::LogItemShowEvent("Map", ""); }, "Map_Show"},
        {[] { A::LogItemShowMenuEvent(""); }, "Show_Menu"},
        {[] { A::LogItemShowMenuEvent("Paint", "Red"); }, "Paint_Red_Show_Menu"},
        {[] { A::LogItemClickEvent(""); }, "Clicked"},
        {[] { A::LogItemClickEvent("HouseAdNewsPanel", "menu"); }, "HouseAdNewsPanel_menu_Clicked"},
        {[] { A::LogItemClickEvent("Wheel", "", "ok"); }, "Wheel_ok_Clicked"},
        {[] { A::LogItemSuccessEvent("Vehicle"); }, "Vehicle_Success"},
        {[] { A::LogItemSuccessEvent("", "k"); }, "k_Success"},
        {[] { A::LogItemSuccessEvent("a", "b", "c"); }, "a_b_c_Success"},
        {[] { A::LogUnlockItemShowMenuEvent(""); }, "Unlock_Show_Menu"},
        {[] { A::LogUnlockItemShowMenuEvent("Map", "City"); }, "Unlock_Map_City_Show_Menu"},
        {[] { A::LogUnlockItemClickEvent("Map", "ByCoins"); }, "Unlock_Map_ByCoins_Clicked"},
        {[] { A::LogUnlockItemClickEvent("Map", "", ""); }, "Unlock_Map_Clicked"},
        {[] { A::LogUnlockItemSuccessEvent("", "ByGold"); }, "Unlock_ByGold_Success"},
        {[] { A::LogUnlockItemSuccessEvent("Map", "City", "ByWatch Ad"); }, "Unlock_Map_City_ByWatch_Ad_Success"},
        {[] { A::LogUnlockGameModeShowMenu("", "ByCoins"); }, "GameMode_ByCoins_Show_Menu"},
        {[] { A::LogUnlockGameModeShowMenu("Race", ""); }, "GameModeRace_Show_Menu"},
        {[] { A::LogUnlockGameModeClick("", "ByGold"); }, "Unlock_GameMode_ByGold_Clicked"},
        {[] { A::LogUnlockGameModeSuccess("Race", "ByCoins"); }, "Unlock_GameMode_Race_ByCoins_Success"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sent);
        size_t before = Analytics::Events().size();
        c.log();
        // Stops at a missing or doubled event, because back() below would otherwise compare the
        // name of an earlier case.
        ASSERT_EQ(Analytics::Events().size(), before + 1);
        EXPECT_EQ(Analytics::Events().back().name, c.sent);
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << "no empty names, no bad first letters";
}

TEST_F(AnalyticsEventTest, SampleNamesAreErrorLinesAndSendNothing) {
    PastTheEarlyHold();
    auto item = engine::SceneObject::Create("Panel")->AddComponent<AnalyticsEvent>();
    item->LogSampleAnalytics();
    // One error line for each predefined name, and nothing else logs an error in this run.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), static_cast<int>(Analytics::PredefinedNames().size()));
    EXPECT_TRUE(log.Contains(std::string("UserPropertySignUpMethod: ") + Analytics::kUserPropertySignUpMethod));
    EXPECT_TRUE(Sent().empty());
}

class KeepGoogleAnalyticsSingleTest : public testing_support::EngineFixture {};

TEST_F(KeepGoogleAnalyticsSingleTest, ANewerCopyDestroysTheOlderOne) {
    auto first = engine::SceneObject::Create("Analytics")->AddComponent<KeepGoogleAnalyticsSingle>();
    auto* firstObject = &first->gameObject();
    // This reference turns empty once the object is destroyed, which the raw pointer cannot show.
    // The pointer is read for the last time before the frame in which the object goes.
    engine::Ref<engine::SceneObject> firstRef(firstObject);
    // The name changes while the component is being added, so no frame is needed before this check
    // or for the new copy below.
    EXPECT_EQ(firstObject->name, "Analytics_1");
    EXPECT_EQ(KeepGoogleAnalyticsSingle::KeepGoogleAnalyticsSingleInstance, first);
    engine::Scenes::DontDestroyOnLoad(*firstObject);  // as a kept analytics object would be
    StepFrames(1);
    ASSERT_TRUE(LoadScene("Conver"));
    ASSERT_TRUE(firstRef);
    auto second = engine::SceneObject::Create("Analytics")->AddComponent<KeepGoogleAnalyticsSingle>();
    EXPECT_EQ(second->gameObject().name, "Analytics_2");
    // Destruction waits for the end of the frame, so the older object can still be read here,
    // already renamed, while the static instance points to the newer one.
    EXPECT_EQ(firstObject->name, "Analytics_1_Destroyed");
    EXPECT_EQ(KeepGoogleAnalyticsSingle::KeepGoogleAnalyticsSingleInstance, second);
    StepFrames(1);
    EXPECT_FALSE(firstRef) << "the older object is gone at the end of the frame";
    EXPECT_TRUE(second);
    // Counts copies made, not copies alive: destroying the first does not lower it.
    EXPECT_EQ(KeepGoogleAnalyticsSingle::count, 2);
    Restart();
    EXPECT_EQ(KeepGoogleAnalyticsSingle::count, 0) << "a new run counts from 0";
}

TEST_F(FirebaseSingtonTest, AConfiguredUserIdIsSetOnceAnEmptyOneNever) {
    for (std::string id : {"player-7", ""}) {
        SCOPED_TRACE(id);
        Restart();
        auto w = engine::SceneObject::Create("FirebaseSington")->AddComponent<FirebaseSington>();
        // Set after the component is added but before the first frame, when the check starts, so
        // the setup already sees the id.
        w->analyticsUserId = id;
        StepFrames(3);
        Analytics::WaitForDependencyChecks();
        // More frames after the first wait, so an answer that falls due later can still arrive and
        // be waited for; a second setup would show as a second user id call.
        StepFrames(3);
        Analytics::WaitForDependencyChecks();
        EXPECT_TRUE(Analytics::collectionEnabled());
        EXPECT_EQ(Analytics::userIdCalls(), id.empty() ? 0 : 1);
        EXPECT_EQ(Analytics::userId(), id);
        EXPECT_EQ(FirebaseSington::_sington, w) << "a placed wrapper registers itself";
    }
}

// The check completes on the SDK's worker while the main thread keeps logging events; the
// wrapper's fields follow on the main thread. Written to run clean under ThreadSanitizer.
TEST_F(FirebaseSingtonTest, CheckCompletesOnAWorkerWhileTheMainThreadLogs) {
    StepFrames(22, 0.5f);  // past the early hold, so events go out at once
    auto w = engine::SceneObject::Create("FirebaseSington")->AddComponent<FirebaseSington>();
    w->analyticsUserId = "player-7";
    int logged = 0;
    for (int frame = 0; frame < 6; ++frame) {
        StepFrames(1);
        // 6 frames with 50 events make 300 names, all different, logged while the check starts,
        // answers and sets up the SDK.
        for (int k = 0; k < 50; ++k, ++logged) AnalyticsEvent::LogEventName("tap " + std::to_string(logged));
    }
    Analytics::WaitForDependencyChecks();
    // The worker's result reaches the wrapper's fields on the main thread, so one more frame has
    // to follow the wait.
    StepFrames(1);
    // Equal counts show that no event was lost or doubled while the worker made its own calls.
    EXPECT_EQ(Analytics::Events().size(), static_cast<size_t>(logged));
    EXPECT_TRUE(w->firebaseInitialized);
    EXPECT_EQ(w->dependencyStatus, sdk::DependencyStatus::Available);
    EXPECT_EQ(Analytics::userId(), "player-7");
    EXPECT_TRUE(log.Contains("Set user properties."));
}

TEST_F(FirebaseSingtonTest, AWrapperDestroyedBeforeItsCheckAnswersIsNotWritten) {
    // Three frames of delay leave room to destroy the wrapper after its check has started and
    // before the answer.
    Analytics::ScriptDependencyCheck(sdk::DependencyStatus::Available, 3);
    auto w = FirebaseSington::Sington();
    StepFrames(1);  // the check starts
    engine::Destroy(&w->gameObject());
    // Outlasts the scripted delay, so the continuation does run after its wrapper is gone: it
    // still sets up the SDK but must not touch the destroyed object's fields.
    StepFrames(5);
    Analytics::WaitForDependencyChecks();
    StepFrames(1);
    EXPECT_FALSE(w);
    EXPECT_TRUE(Analytics::collectionEnabled()) << "the SDK is still set up";
}
