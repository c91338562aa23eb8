// The start-up splash: the first and later starts of the shipped splash scene, a first-start
// scene, the logo's length with one and two pictures, and the held activation.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/screens/SplashScreen.h"
#include "tests/game/flow/screens/ScreenTestKit.h"

using namespace engine;

namespace {

// Plays a splash screen through first and later starts and checks when the next scene is entered,
// what is stored in the preferences and what is logged. The shipped Splash scene is loaded, or a
// splash is built with MakeSplash and its fields are changed before any frame runs. Watch collects
// log lines with their frame numbers and FrameOf looks them up, so two events can be shown to
// share one frame. Preferences outlive Restart, which is how a test turns its next splash into a
// later start.
class SplashScreenTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Watch();
    }
    // Log lines with the frame they were written in.
    void Watch() {
        // The callback captures this, so the sink has to be removed before the fixture goes. After
        // a Restart the first test watches again, and sink_ then holds the newer id, the one
        // TearDown removes.
        sink_ = Log::AddSink([this](const LogLine& l) { frames_.push_back({l.text, Time::frameCount()}); });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        ScreenTest::TearDown();
    }
    // Gives the frame of the first line containing the text. Lines from before a Restart stay in
    // frames_, so a lookup meant for the current run can find an older one.
    int FrameOf(const std::string& text) const {
        for (auto& [line, frame] : frames_)
            if (line.find(text) != std::string::npos) return frame;
        return -1;
    }
    // A splash built in code over the current scene, with `pictures` logo pictures of the
    // default durations on copies of a canvas image.
    Ref<SplashScreen> MakeSplash(int pictures) {
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto image = SceneObject::Create("Logo");
        image->transform().SetParent(&canvas->transform(), false);
        image->AddComponent<RectTransform>();
        auto img = image->AddComponent<Image>();
        image->SetActive(false);
        auto splash = SceneObject::Create("Splash")->AddComponent<SplashScreen>();
        splash->splashImage = img;
        // Each added entry keeps its default durations. Zero pictures leaves the list empty, and
        // the logo then ends at once.
        splash->splashAnims.resize(static_cast<size_t>(pictures));
        return splash;
    }
    static int Counter(const std::string& key) { return Prefs::GetInt(key, 0); }

    int sink_ = 0;
    std::vector<std::pair<std::string, int>> frames_;
};

TEST_F(SplashScreenTest, TheFirstStartEntersAtOnceAndALaterStartWaitsForTheMoreGamesList) {
    ASSERT_TRUE(LoadScene("Splash"));
    ASSERT_TRUE(WaitForScene("Conver", 3));
    EXPECT_GE(Time::unscaledTime(), 1.0f) << "the logo plays for 1 s first";
    EXPECT_EQ(Prefs::GetInt("hasStartUpBefore"), 1);
    EXPECT_EQ(Counter("splashscreen display times {0}"), 1);
    EXPECT_FALSE(log.Contains("ShowAndCheck,")) << "no list on the first start";
    // Entered and asked for the splash interstitial in the same step.
    const int entered = FrameOf("SplashScreen.CheckShowAd, showSplashLoadingAd:(True), ignoreMoreGameList:(False)");
    // Without this check two missing lines would both give -1 and the comparison below would pass.
    ASSERT_GE(entered, 0);
    EXPECT_EQ(FrameOf("ShowInterstitialAdByCheckAllAdTypes:"), entered);

    Restart();
    Watch();
    ASSERT_TRUE(LoadScene("Splash"));
    // Nine seconds is short of the ten the list is waited for. The next wait allows two more, and
    // the clock check then rules out an entry before 10 s.
    StepSeconds(9, kDt);
    EXPECT_EQ(Scene(), "Splash") << "the list's readiness wait is still running";
    EXPECT_TRUE(log.Contains("ShowAndCheck,"));
    ASSERT_TRUE(WaitForScene("Conver", 2));
    EXPECT_GE(Time::realtimeSinceStartup(), 10.0f);
    EXPECT_TRUE(log.Contains("SplashScreen.CheckShowAd, showSplashLoadingAd:(True), ignoreMoreGameList:(True)"))
        << "the list failed: it is not offered again as the interstitial";
    EXPECT_EQ(Counter("splashscreen display times {0}"), 2);
    EXPECT_EQ(Counter("splashscreen house-ad page popup times {0}"), 0);
}

TEST_F(SplashScreenTest, AFirstStartSceneIsEnteredOnceWithoutListOrInterstitial) {
    auto splash = MakeSplash(1);
    splash->firstStartUpScene = "Help";
    // Switched on so that the False logged later must come from the splash turning it off itself.
    splash->showSplashLoadingAd = true;
    ASSERT_TRUE(WaitForScene("Help", 3));
    EXPECT_TRUE(log.Contains("diable showSplashLoadingAd while directly enter Help"));
    EXPECT_TRUE(log.Contains("showSplashLoadingAd:(False), ignoreMoreGameList:(False)"));
    EXPECT_FALSE(log.Contains("ShowInterstitialAdByCheckAllAdTypes:"));
    EXPECT_FALSE(log.Contains("ShowAndCheck,"));
    EXPECT_EQ(Prefs::GetInt("hasStartUpBefore"), 1);

    Restart();
    auto again = MakeSplash(1);
    again->firstStartUpScene = "Help";
    // Without the list a later start enters soon after the logo, well inside the 3 s allowed
    // below; with it the wait would run to about 10 s.
    again->showQuelixMoreGameList = false;
    EXPECT_TRUE(again->hasStartUpBefore());
    ASSERT_TRUE(WaitForScene("Conver", 3)) << "build index 1 from the second start on";
}

TEST_F(SplashScreenTest, TheSceneWaitsForTheLogoAndTheLastPictureStays) {
    struct Case {
        int pictures;
        float logoSeconds;
    };
    for (const Case c : {Case{1, 1.0f}, Case{2, 2.5f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.pictures);
        Restart();
        auto splash = MakeSplash(c.pictures);
        splash->showQuelixMoreGameList = false;  // every case after the first is a later start
        if (c.pictures > 0) {
            StepSeconds(c.logoSeconds - 0.05f, kDt);
            EXPECT_FALSE(splash->hasFinishLogo);
            EXPECT_EQ(Scene(), "") << "not entered before the logo ends";
            std::vector<Ref<Image>> copies;
            // The copies are told apart by visiting order alone: front() is taken as the earlier
            // picture and back() as the last one.
            Engine::Get().ForEachObject([&](SceneObject& o) {
                if (o.name == "Logo(Clone)") copies.push_back(o.GetComponent<Image>());
            });
            ASSERT_EQ(copies.size(), static_cast<size_t>(c.pictures));
            EXPECT_NEAR(copies.back()->color.a, 1, 1e-3) << "the last picture is shown and never faded out";
            if (c.pictures == 2) {
                EXPECT_NEAR(copies.front()->color.a, 0, 1e-3) << "earlier pictures fade out";
            }
        }
        // Entering the scene can destroy the splash, so an emptied reference also ends the wait
        // instead of being dereferenced.
        StepUntil([&] { return !splash || splash->hasFinishLogo; }, 4, kDt);
        EXPECT_NEAR(Time::unscaledTime(), c.logoSeconds, 0.05f);
        ASSERT_TRUE(WaitForScene("Conver", 2));
        // One picture gives max(1.0, 1.0) = 1 s, two give max(2.5, 0.1) = 2.5 s and none gives
        // max(0, 1.0) = 1 s: without a logo the entry is still held for a second.
        EXPECT_GE(Time::unscaledTime(), std::max(c.logoSeconds, c.pictures >= 2 ? 0.1f : 1.0f));
    }
}

TEST_F(SplashScreenTest, APreloadSceneIsLoadedAlongsideFirstAndDelaysTheEntry) {
    auto splash = MakeSplash(1);
    splash->preloadScene = "Help";
    splash->additionPreloadSceneDelay = 0.5f;
    bool preloaded = false;
    // The loaded scenes are searched at every step and one sighting is remembered, because the
    // preloaded scene may be gone once Conver is active.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto* scene : Scenes::LoadedScenes()) preloaded |= scene->name == "Help";
            return Scene() == "Conver";
        },
        4, kDt));
    EXPECT_TRUE(preloaded) << "loaded additively before the first scene";
    EXPECT_GE(Time::unscaledTime(), 1.5f) << "1 s to the load task, then the extra delay";
}

TEST_F(SplashScreenTest, TheSplashInterstitialCarriesWhetherTheListWasOffered) {
    struct Case {
        bool showSplashLoadingAd, ignoreMoreGameList;
        const char* request;  // nullptr: no request
    };
    // The leading line break and indent match the request's own field line. The CheckShowAd line
    // also contains ignoreMoreGameList, but after a comma on the same line, and would otherwise
    // satisfy the search.
    for (auto c : {Case{true, false, "\n    ignoreMoreGameList:(False), "},
                   Case{true, true, "\n    ignoreMoreGameList:(True), "},  // after the list failed
                   Case{false, true, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.showSplashLoadingAd << " " << c.ignoreMoreGameList);
        auto splash = MakeSplash(0);
        splash->showSplashLoadingAd = c.showSplashLoadingAd;
        log.Clear();
        splash->CheckShowAd(c.ignoreMoreGameList);
        EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), c.request ? 1 : 0);
        if (c.request) {
            EXPECT_TRUE(log.Contains(c.request));
        }
        Destroy(&splash->gameObject());
        StepFrames(1, kDt);
    }
}

TEST_F(SplashScreenTest, TheStartUpMarkerReadsOnlyOneAsTrue) {
    auto splash = MakeSplash(0);
    // Both 2 and -1 would pass a plain non-zero test, so they show that the stored value is
    // compared with 1.
    for (int stored : {0, 2, -1}) {
        Prefs::SetInt("hasStartUpBefore", stored);
        EXPECT_FALSE(splash->hasStartUpBefore()) << stored;
    }
    splash->SetHasStartUpBefore(true);
    EXPECT_EQ(Prefs::GetInt("hasStartUpBefore"), 1);
    splash->SetHasStartUpBefore(false);
    EXPECT_EQ(Prefs::GetInt("hasStartUpBefore"), 0);
}

}  // namespace
