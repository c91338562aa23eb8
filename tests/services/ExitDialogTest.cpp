/*
 * Drives the exit dialog from start to finish with simulated back presses and button taps, on a
 * facade that the base fixture has already started. Back() feeds the key to the watcher in the
 * loaded scene, and the checks then read what came of it: ExitGame objects in the scene, stored
 * counters, log lines, SDK calls and the quit flag. Counters and log lines add up over a test, so
 * a test clears the log before it counts lines for a single press. A dialog left open blocks the
 * next press, which is why cases end by tapping No.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UITestInput.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/device/Device.h"
#include "services/CheckExitGame.h"
#include "services/ExitGame.h"
#include "tests/services/FacadeFixture.h"

using engine::Prefs;
using facade_fixture::FacadeFixture;

// The base SetUp loads the "Help" scene, which has a watcher of its own, so a test can press Back
// at once without loading a scene.
class ExitDialogTest : public FacadeFixture {
protected:
    // A back press: Escape down for one frame, then up.
    void Back() {
        auto& input = engine::InputSystem::Get();
        input.PressKey(engine::KeyCode::Escape);
        // The key has to stay down for a whole frame; released at once, it would never be seen as
        // pressed by code that looks at input once per frame.
        StepFrames(1);
        input.ReleaseKey(engine::KeyCode::Escape);
        StepFrames(1);
    }
    static int Dialogs() {
        int n = 0;
        // Only objects named exactly "ExitGame" count, so a dialog created under another name
        // would show up here as 0.
        for (auto& d : engine::FindObjectsOfType<ExitGame>()) n += d->gameObject().name == "ExitGame";
        return n;
    }
    // The "{0}" is part of the stored key and is passed as it stands, not filled in.
    static int Displays() { return Prefs::GetInt("exit page display times {0}"); }
    engine::Ref<CheckExitGame> Watch() { return engine::FindObjectOfType<CheckExitGame>(); }
};

TEST_F(ExitDialogTest, TheMainScreensWatchTheBackKey) {
    for (const char* scene : {"Help", "Conver", "LevelSelect"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(LoadScene(scene));
        auto watches = engine::FindObjectsOfType<CheckExitGame>();
        ASSERT_EQ(watches.size(), 1u);
        EXPECT_TRUE(watches[0]->exitGamePrefab);
        EXPECT_TRUE(watches[0]->showAdaBeforeDialog);
        Back();
        EXPECT_EQ(Dialogs(), 1);
        ASSERT_TRUE(engine::uitest::Tap("ExitNoButton"));
    }
}

TEST_F(ExitDialogTest, OneDialogAtATimeAndNoFreesTheSlot) {
    Back();
    ASSERT_EQ(Dialogs(), 1);
    // Held across the later steps: comparing with it shows that a second press made no
    // replacement, and it tests false once the dialog's object is destroyed.
    auto first = Watch()->exitGameInstance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "ExitGame");
    EXPECT_EQ(Displays(), 1);

    Back();
    EXPECT_EQ(Dialogs(), 1) << "ignored while the dialog is open";
    EXPECT_EQ(Watch()->exitGameInstance, first);
    EXPECT_EQ(Displays(), 1);

    ASSERT_TRUE(engine::uitest::Tap("ExitNoButton"));
    EXPECT_EQ(Prefs::GetInt("exit page close tap times {0}"), 1);
    EXPECT_FALSE(first) << "No destroys the dialog";
    EXPECT_FALSE(Watch()->exitGameInstance);
    EXPECT_FALSE(engine::App::quitRequested());

    Back();
    EXPECT_EQ(Dialogs(), 1) << "a new dialog after No";
    EXPECT_EQ(Displays(), 2) << "and its display is counted again";
    StepSeconds(11);  // the analytics wrapper holds the first seconds' events
    ASSERT_TRUE(engine::uitest::Tap("ExitNoButton"));
    StepFrames(2);
    bool sent = false;
    // The event name is the counter's key with underscores for spaces and the new count in place
    // of "{0}". The first No stored 1, this one makes it 2, hence the ending "_2".
    for (const auto& e : sdk::Analytics::Events()) sent |= e.name == "exit_page_close_tap_times_2";
    EXPECT_TRUE(sent) << "the counter reaches the analytics under its event name";
}

TEST_F(ExitDialogTest, IgnoredInALoadingSceneAndOverThePromotionOverlays) {
    struct Case {
        const char* what;
        std::function<void()> before;  // puts the obstacle up
        std::function<void()> after;   // takes it down again
    };
    // Shared by the lambdas below: before() fills it and after() switches the same object off, so
    // each case must run the two in that order.
    engine::Ref<engine::SceneObject> overlay;
    // An overlay the manager counts as displayed while its object is active.
    auto stand_in = [&](engine::Ref<engine::Component>& slot) {
        overlay = engine::SceneObject::Create("Overlay");
        slot = engine::Ref<engine::Component>(&overlay->transform());
    };
    const Case cases[] = {
        {"a house interstitial", [&] { stand_in(m->currentQuelixInterstital); },
         [&] { overlay->SetActive(false); }},
        {"a full-screen house interstitial", [&] { stand_in(m->currentQuelixFullScreenInterstital); },
         [&] { overlay->SetActive(false); }},
        {"the more-games window", [&] { stand_in(m->currentQuelixMoregames); }, [&] { overlay->SetActive(false); }},
        {"the more-games list",
         [&] {
             auto list = QuelixMoreGamesList::Instance();
             ASSERT_TRUE(list && list->rootItem);
             list->rootItem->SetActive(true);
         },
         [&] { QuelixMoreGamesList::Instance()->rootItem->SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        StepFrames(1);
        // Cleared after the obstacle is up, so that the count of ad requests covers this one
        // press.
        log.Clear();
        Back();
        EXPECT_EQ(Dialogs(), 0);
        EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), 0) << "not even the interstitial is asked for";
        c.after();
        Back();
        EXPECT_EQ(Dialogs(), 1) << "once it is gone the back key opens the dialog";
        ASSERT_TRUE(engine::uitest::Tap("ExitNoButton"));
    }

    // A scene whose name holds "Loading": nothing; the next scene opens the dialog.
    ASSERT_TRUE(LoadScene("Loading"));
    // The watcher gets its template here, so a missing template cannot be the reason that no
    // dialog opens; the scene's name is what is left.
    engine::SceneObject::Create("Watch")->AddComponent<CheckExitGame>()->exitGamePrefab =
        engine::Templates::Load("ExitGame");
    Back();
    EXPECT_EQ(Dialogs(), 0);
    ASSERT_TRUE(LoadScene("Conver"));
    Back();
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(ExitDialogTest, TheExitDialogInterstitialIsAskedForBeforeTheDialogOpens) {
    // Allowed position, switch and a loaded ad are all put in place, so the press ends in a real
    // SDK show and not just in a request line.
    AllowPositions("6");
    Switch(&QuelixResponseBodyQuelixFlag::enable_cash_ad_interstitial, true);
    ASSERT_TRUE(StepUntil([] { return sdk::Ads::IsInterstitialReady(); }, 1));
    // Stays at -1 if the request line is never written, which fails the check for 0 below.
    int dialogsAtTheRequest = -1;
    // The sink runs while the line is being logged, so Dialogs() is sampled at the moment of the
    // request and not after the press is over.
    const int sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.text.find("ShowInterstitialAdByCheckAllAdTypes:") != std::string::npos) dialogsAtTheRequest = Dialogs();
    });
    const int shown = sdk::Ads::CallCount("ShowInterstitial");
    Back();
    // The sink writes to a local variable through a reference, so it must be gone before the test
    // returns.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(sdk::Ads::CallCount("ShowInterstitial"), shown + 1);
    EXPECT_EQ(dialogsAtTheRequest, 0) << "the request comes first";
    EXPECT_EQ(Dialogs(), 1);
    ASSERT_TRUE(engine::uitest::Tap("ExitNoButton"));

    // Without showAdaBeforeDialog no interstitial is asked for.
    Watch()->showAdaBeforeDialog = false;
    // The first press used up the loaded ad. Waiting for the next one means that the missing
    // request below comes from the flag, not from having nothing to show.
    ASSERT_TRUE(StepUntil([] { return sdk::Ads::IsInterstitialReady(); }, 1));
    log.Clear();
    Back();
    EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), 0);
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(ExitDialogTest, AMissingTemplateLogsEveryFrameAndABackPressStillAsksForTheAd) {
    auto watch = Watch();
    watch->exitGamePrefab.Reset();
    log.Clear();
    StepFrames(3);
    // Three frames give three lines: the error is repeated in each frame, not reported once.
    EXPECT_EQ(log.Count(watch->gameObject().name + " --> Null ExitGame Prefab"), 3);
    for (const auto& line : log.lines())
        if (line.text.find("Null ExitGame Prefab") != std::string::npos) {
            EXPECT_EQ(line.level, engine::LogLevel::Error);
            EXPECT_EQ(line.context, watch->gameObject().name);
        }
    // Back() steps two more frames, and the error goes on during them, so the check below counts
    // the request line by its own text.
    log.Clear();
    Back();
    EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), 1);
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(ExitDialogTest, YesQuitsAfterItsLineAndMoreGamesClosesTheDialog) {
    Back();
    ASSERT_TRUE(engine::uitest::Tap("ExitMoreGamesButton"));
    EXPECT_EQ(Prefs::GetInt("exit page moregames tap times {0}"), 1);
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_FALSE(Watch()->exitGameInstance);
    EXPECT_FALSE(engine::App::quitRequested());
    EXPECT_FALSE(sdk::Device::OpenedUrls().empty()) << "no games list loaded: the publisher page";

    // The more-games tap closed the first dialog, so a second press is needed to get one with a
    // Yes button.
    Back();
    // Starts as true so that the test fails if the line never appears; only a sink call made
    // before the quit can turn it to false.
    bool quitAtTheLine = true;
    const int sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.text == "Application.Quit ();") quitAtTheLine = engine::App::quitRequested();
    });
    ASSERT_TRUE(engine::uitest::Tap("ExitYesButton"));
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(Prefs::GetInt("exit page exit tap times {0}"), 1);
    EXPECT_TRUE(log.Contains("Application.Quit ();"));
    EXPECT_FALSE(quitAtTheLine) << "the line is written before the quit";
    EXPECT_TRUE(engine::App::quitRequested());
}
