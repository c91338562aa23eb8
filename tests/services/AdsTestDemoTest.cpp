/*
 * Checks a debug console for ads: it prints numbered lines, mirrors the ad wrapper's log, shows
 * flags as toggles and turns button presses into ad SDK calls. MakeDemo builds the demo with its
 * text area and toggles on a test canvas and steps two frames, so flags a test wants reflected
 * must be set before it. Tests then call the demo's methods directly and read the result from the
 * console lines, the flags or the SDK's call counts.
 */
#include "services/AdsTestDemo.h"

#include "sdk/ads/Ads.h"
#include "tests/promotion/ui/DemoControls.h"
#include "tests/services/FacadeFixture.h"

namespace {

class AdsTestDemoTest : public facade_fixture::FacadeFixture {
protected:
    // The console: the demo and its log on the test canvas, started.
    engine::Ref<AdsTestDemo> MakeDemo() {
        controls = std::make_unique<demo_controls::Controls>();
        auto demo = controls->canvasObject->AddComponent<AdsTestDemo>();
        // The controls are assigned before the first frame, because the demo uses them once it has
        // started. The toggles are made off, so one found on later was switched by the demo.
        demo->console = controls->Rect("Console", controls->Root(), {600, 400})
                            ->gameObject()
                            .AddComponent<ScrollableText>();
        demo->ironsourceDebugLog = controls->Toggle("Debug", false);
        demo->autoRefetch = controls->Toggle("Refetch", false);
        demo->showHouseadWhileNoAds = controls->Toggle("HouseAd", false);
        StepFrames(2);
        return demo;
    }
    // The lines shown, without their colour tags.
    static std::vector<std::string> Shown(const AdsTestDemo& demo) {
        std::vector<std::string> out;
        for (const std::string& m : demo.console->messages) {
            // The first '>' closes the opening colour tag, so the arrow in "0--> one" is kept.
            // Searching for the closing tag from the end leaves the whole text in between.
            const size_t open = m.find('>'), close = m.rfind("</color>");
            out.push_back(m.substr(open + 1, close - open - 1));
        }
        return out;
    }
    std::unique_ptr<demo_controls::Controls> controls;
};

TEST_F(AdsTestDemoTest, ConsoleNumbersEachMessageByTheLinesShownBeforeIt) {
    auto demo = MakeDemo();
    demo->Append("one");
    demo->Append("two\nthree");
    demo->Append("four");
    // "two\nthree" takes up two lines, and the second carries no number. Three lines are therefore
    // shown before "four", which gets 3 although it is the third message.
    EXPECT_EQ(Shown(*demo), (std::vector<std::string>{"0--> one", "1--> two", "three", "3--> four"}));
}

TEST_F(AdsTestDemoTest, TheWrappersDebugLinesReachTheConsoleUntilItIsDisabled) {
    std::vector<std::string> earlier;
    // Set before the demo exists, so the demo finds a receiver in place and has to pass lines on
    // to it as well as to its own console.
    ads->additionLogInfo = [&](const std::string& line) { earlier.push_back(line); };
    auto demo = MakeDemo();
    EXPECT_EQ(demo->manager, ads);
    ads->Append("first line");
    ASSERT_EQ(demo->console->messages.size(), 1u);
    // A time follows the text and varies, so the fixed front part is searched for instead of
    // comparing the whole line.
    EXPECT_NE(Shown(*demo)[0].find("0--> IronSourceAdsManagers.first line --> Time:"), std::string::npos)
        << Shown(*demo)[0];
    EXPECT_EQ(earlier.size(), 1u) << "the receiver set before the console still gets the line";

    // Disabling takes the console off the wrapper's log but leaves the earlier receiver attached:
    // the console stays at 1 line while the other list grows to 2.
    demo->SetEnabled(false);
    ads->Append("second line");
    EXPECT_EQ(demo->console->messages.size(), 1u);
    EXPECT_EQ(earlier.size(), 2u);
}

TEST_F(AdsTestDemoTest, TogglesShowTheFlagsAndSetThem) {
    // Set before MakeDemo, since the toggles take over the flags while the demo starts. The mixed
    // values show that each toggle follows its own flag.
    ads->showDebugLog = true;
    ads->autoRefetchWhileFetchFail = false;
    facade->showHouseAdWhileNoInterstitialAds = true;
    auto demo = MakeDemo();
    EXPECT_TRUE(demo->ironsourceDebugLog->isOn());
    EXPECT_FALSE(demo->autoRefetch->isOn());
    EXPECT_TRUE(demo->showHouseadWhileNoAds->isOn());

    demo->ToggleAutoFetch(true);
    demo->ToggleShowHouseAdsWhileNoInterstitialAd(false);
    EXPECT_TRUE(ads->autoRefetchWhileFetchFail);
    EXPECT_FALSE(facade->showHouseAdWhileNoInterstitialAds);

    // Start-up may already have made such calls, so the checks compare with counts taken here and
    // not with zero.
    const int offBefore = sdk::Ads::CallCount("SetAdaptersDebug:False");
    const int onBefore = sdk::Ads::CallCount("SetAdaptersDebug:True");
    demo->ToggleIronSourceDebug(true);  // already on: the SDK is not asked
    EXPECT_EQ(sdk::Ads::CallCount("SetAdaptersDebug:True"), onBefore);
    demo->ToggleIronSourceDebug(false);
    EXPECT_FALSE(ads->showDebugLog);
    EXPECT_EQ(sdk::Ads::CallCount("SetAdaptersDebug:False"), offBefore + 1);
}

TEST_F(AdsTestDemoTest, LoadBannerAdLoadsShownWhateverItsArgument) {
    auto demo = MakeDemo();
    // Hidden first, and asserted to be so, because a banner that was already visible would make
    // the last check pass without the load doing anything.
    demo->HideBannerAd();
    StepFrames(2);
    ASSERT_FALSE(sdk::Ads::bannerVisible());
    demo->LoadBannerAd(true);
    StepFrames(3);
    EXPECT_TRUE(sdk::Ads::bannerVisible());
}

TEST_F(AdsTestDemoTest, ButtonsReachTheAdSdk) {
    auto demo = MakeDemo();
    struct Case {
        const char* button;
        std::function<void()> press;
        const char* call;
    };
    // Order matters for the reader of a failure: the cases share one demo, and FetchAds comes
    // before ShowInterstitialAd with two frames in between for its load to answer.
    const std::vector<Case> cases{
        {"ValidateIntegration", [&] { demo->ValidateIntegration(); }, "ValidateIntegration"},
        {"FetchAds", [&] { demo->FetchAds(); }, "LoadInterstitial"},
        {"ShowInterstitialAd", [&] { demo->ShowInterstitialAd(); }, "ShowInterstitial"},
        {"HideBannerAd", [&] { demo->HideBannerAd(); }, "HideBanner"},
        {"DisplayBanenrWithoutLoad", [&] { demo->DisplayBanenrWithoutLoad(); }, "DisplayBanner"},
        {"DestoryBanner", [&] { demo->DestoryBanner(); }, "DestroyBanner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // With no scripted outcomes left, loads made during this case get the default answer.
        sdk::Ads::ScriptInterstitialLoads({});
        const int before = sdk::Ads::CallCount(c.call);
        c.press();
        StepFrames(2);
        // Asks for more than before, not exactly one more, which leaves room for calls the wrapper
        // makes by itself in these frames.
        EXPECT_GT(sdk::Ads::CallCount(c.call), before);
    }
}

TEST_F(AdsTestDemoTest, ARewardedVideoItStartedPaysIntoTheConsole) {
    auto demo = MakeDemo();
    sdk::Ads::SetRewardedVideoAvailable(true);
    StepFrames(2);
    demo->ShowRewardVideo();
    // Steps frames until the line turns up or the limit of 3 is reached. The text is matched in
    // part because the number in front depends on how many lines the console already shows.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& line : Shown(*demo))
                if (line.find("--> OnRewardAdCompleted") != std::string::npos) return true;
            return false;
        },
        3));
}

}  // namespace
