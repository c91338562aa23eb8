/*
 * Drives the demo panel against a real manager that talks to a local promotion server. SetUp
 * starts the server, initialises the manager and waits for its first flag request, so tests count
 * requests from one. MakeDemo then builds the panel and steps past its wiring delay, after which a
 * test works the controls and looks at the recorded requests, the manager's values, the log or the
 * captured tips. The tip service is shared state, replaced in SetUp and put back in TearDown.
 */
#include "promotion/ui/QuelixSystemDemo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "promotion/ui/QuelixMoreGamesList.h"
#include "sdk/device/Device.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/promotion/ui/DemoControls.h"
#include "tests/support/EngineFixture.h"

using namespace std::chrono_literals;

namespace {

class QuelixSystemDemoTest : public testing_support::EngineFixture {
protected:
    // Takes the options as a parameter so that a derived fixture can run the same setup on
    // different assets.
    explicit QuelixSystemDemoTest(testing_support::FixtureOptions options = {}) : EngineFixture(std::move(options)) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // The server has to be up before the manager's Init, because Init sends the flag request
        // that the wait below expects.
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server) << "the local promotion server did not start";
        manager = QuelixSystemManagers::Instance();
        ASSERT_TRUE(manager);
        manager->Init("Europe/Berlin", "German");
        ASSERT_TRUE(PumpUntil([&] { return FlagBodies().size() == 1; }));
        controls = std::make_unique<demo_controls::Controls>();
        // The copy is taken before the replacement. The new function captures this fixture, so it
        // must not stay installed after the test, and TearDown restores the copy.
        saved = QuelixSystemDemo::services();
        // Keeps the text and button as one line, and stores the action without running it, so a
        // test can press the button when it chooses.
        QuelixSystemDemo::services().showTip = [this](const std::string& text, const std::string& button,
                                                      std::function<void()> action) {
            tips.push_back(text + " [" + button + "]");
            tipActions.push_back(std::move(action));
        };
    }
    void TearDown() override {
        QuelixSystemDemo::services() = saved;
        server->Stop();
        EngineFixture::TearDown();
    }

    // The demo on the canvas with its lists and toggle, wired (one real second after its first frame).
    engine::Ref<QuelixSystemDemo> MakeDemo() {
        // The controls are assigned before any time passes, since the demo reads them when it
        // wires itself. The bundle list includes the running application's id, so the manager's
        // current value can be selected at the start. The 1.1 s step goes just beyond the
        // one-second delay.
        auto demo = controls->canvasObject->AddComponent<QuelixSystemDemo>();
        demo->platform = controls->DropDown("Platform");
        demo->bundleDrowDown = controls->DropDown("Bundles", {"com.first.game", engine::App::identifier()});
        demo->bundleInput = controls->Field("BundleInput");
        demo->CullInstallFlagToggle = controls->Toggle("Cull", false);
        demo->startHead = controls->Field("Head");
        demo->targetEmail = controls->Field("Mail");
        StepSeconds(1.1f);
        return demo;
    }
    // Picks the flag requests out of everything the server recorded and parses them anew on each
    // call, so the size can serve as a condition while pumping. A body that is not valid JSON
    // makes parse throw and fails the test.
    std::vector<nlohmann::json> FlagBodies() const {
        std::vector<nlohmann::json> out;
        for (auto& r : server->Requests())
            if (r.path == "/game/promote/enable") out.push_back(nlohmann::json::parse(r.body));
        return out;
    }
    // Long enough for a request that was wrongly sent to arrive.
    void Settle() {
        // Measured on the real clock, because the server answers in real time and not in engine
        // time. The short sleep gives other threads a chance to run between frames.
        auto end = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < end) {
            StepFrames(1);
            std::this_thread::sleep_for(2ms);
        }
    }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> manager;
    std::unique_ptr<demo_controls::Controls> controls;
    QuelixSystemDemo::Services saved;
    std::vector<std::string> tips;
    std::vector<std::function<void()>> tipActions;
};

TEST_F(QuelixSystemDemoTest, TheListsAreWiredWithTheManagersValuesWithoutAskingAgain) {
    auto demo = MakeDemo();
    EXPECT_EQ(demo->manager, manager);
    EXPECT_EQ(demo->platform->itemList, (std::vector<std::string>{"Unknown", "Android", "IOS", "Android_TapTap"}));
    EXPECT_EQ(demo->platform->Value(), "Android");
    EXPECT_EQ(demo->bundleDrowDown->Value(), engine::App::identifier());
    EXPECT_EQ(demo->CullInstallFlagToggle->isOn(), manager->cullInstalledGames());
    // Choosing the first values could look like a change made by the user. The count must stay at
    // the one request from SetUp.
    Settle();
    EXPECT_EQ(FlagBodies().size(), 1u) << "the initial selections raise no call";
}

TEST_F(QuelixSystemDemoTest, AChangedPlatformOrApplicationIdRequestsTheFlagAgainUnderTheNewValues) {
    auto demo = MakeDemo();
    ASSERT_TRUE(PumpUntil([] { return !QuelixSystemManagers::inActioning(); }));
    demo->platform->SetValue("IOS");
    ASSERT_TRUE(PumpUntil([&] { return FlagBodies().size() == 2; }));
    // The platform is sent as text, and "1" stands for IOS although IOS is the third entry of the
    // drop-down, so the position in the list is not what is sent.
    EXPECT_EQ(FlagBodies()[1]["platform"], "1");
    EXPECT_EQ(FlagBodies()[1]["bundle"], engine::App::identifier());

    // A request still under way makes the next one report a wait: the test changes on a quiet line.
    ASSERT_TRUE(PumpUntil([] { return !QuelixSystemManagers::inActioning(); }));
    demo->bundleDrowDown->SetValue("com.first.game");
    ASSERT_TRUE(PumpUntil([&] { return FlagBodies().size() == 3; }));
    EXPECT_EQ(FlagBodies()[2]["bundle"], "com.first.game");
    // A new application id keeps the platform chosen before it, so the two settings do not reset
    // each other.
    EXPECT_EQ(FlagBodies()[2]["platform"], "1");
    EXPECT_EQ(manager->country(), "Europe/Berlin") << "the stored zone and language stay";
    EXPECT_EQ(manager->lang(), "German");

    demo->platform->SetValue("Windows");  // no such platform: logged, nothing asked
    Settle();
    EXPECT_EQ(FlagBodies().size(), 3u);
    EXPECT_EQ(manager->platform(), QuelixPlatformType::IOS);
    EXPECT_TRUE(log.Contains("Parse Value() to  EnumType(QuelixPlatformType) Exception :"));
}

TEST_F(QuelixSystemDemoTest, AddingAnIdAlreadyListedLeavesTheListUnchanged) {
    auto demo = MakeDemo();
    // A copy and not a reference, since AddBundle changes the list it is compared with.
    const auto before = demo->bundleDrowDown->itemList;
    demo->bundleInput->SetText("com.first.game");
    demo->AddBundle();
    EXPECT_EQ(demo->bundleDrowDown->itemList, before);
    demo->bundleInput->SetText("com.new.game");
    demo->AddBundle();
    auto grown = before;
    grown.push_back("com.new.game");
    EXPECT_EQ(demo->bundleDrowDown->itemList, grown);
    EXPECT_EQ(demo->bundleDrowDown->Value(), engine::App::identifier()) << "the choice stays";
    // The visible buttons have to grow along with the stored names.
    EXPECT_EQ(demo->bundleDrowDown->itemButtons.size(), grown.size());
    Settle();
    EXPECT_EQ(FlagBodies().size(), 1u) << "adding is no change of id";
}

// The manager's flag is set to true while MakeDemo creates the toggle as off. Finding it on
// afterwards shows that wiring copies the manager's value to the toggle and not the other way
// round. From then on the toggle drives the manager in both directions.
TEST_F(QuelixSystemDemoTest, TheCullToggleSetsTheManagersFlagOnceWired) {
    manager->SetCullInstallFlag(true);
    auto demo = MakeDemo();
    EXPECT_TRUE(demo->CullInstallFlagToggle->isOn());
    demo->CullInstallFlagToggle->SetIsOn(false);
    EXPECT_FALSE(manager->cullInstalledGames());
    demo->CullInstallFlagToggle->SetIsOn(true);
    EXPECT_TRUE(manager->cullInstalledGames());
}

TEST_F(QuelixSystemDemoTest, ControlsAreWiredOnlyAfterARealSecond) {
    // Does not use MakeDemo, which would already step past the delay. After 0.9 s the list is
    // still empty, and another 0.2 s brings the total to 1.1 s. Only the platform control is
    // assigned, so the wiring also has to cope with the others being absent.
    auto demo = controls->canvasObject->AddComponent<QuelixSystemDemo>();
    demo->platform = controls->DropDown("Platform");
    StepSeconds(0.9f);
    EXPECT_TRUE(demo->platform->itemList.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(demo->platform->Value(), "Android");
}

// A run whose assets have no more-games list.
class QuelixSystemDemoWithoutListTest : public QuelixSystemDemoTest {
protected:
    QuelixSystemDemoWithoutListTest()
        : QuelixSystemDemoTest({.assetsRoot = demo_controls::AssetsWithoutTemplate("QuelixMoreGamesList")}) {}
};

TEST_F(QuelixSystemDemoWithoutListTest, TheMoreGamesButtonsOnlyLogIt) {
    ASSERT_FALSE(QuelixMoreGamesList::Instance());
    auto demo = MakeDemo();
    // Drops what setup and wiring logged, so the count below covers the three button calls alone.
    log.Clear();
    // Counted before the calls and compared at the end, to show that a missing list leaves no new
    // objects in the scene.
    const size_t objects = engine::FindObjectsOfType<engine::Transform>().size();
    demo->MoreGamesList_InitWithCheckTimeout();
    demo->MoreGameList_ShowWithDelay();
    demo->MoreGameList_ShowAndCheck(true);
    StepFrames(2);
    EXPECT_EQ(log.Count("Null Quelix MoreGames List"), 4) << "one for the first, two for the second, one more";
    for (const auto& line : log.lines()) {
        // The message about the missing template comes from the lookup of the list and may appear
        // any number of times. Every other line must be the demo's own message, carrying the
        // demo's name as its context.
        if (line.text.find("the template \"QuelixMoreGamesList\" is missing") != std::string::npos) continue;
        EXPECT_EQ(line.text, "Null Quelix MoreGames List");
        EXPECT_EQ(line.context, demo->name);
    }
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>().size(), objects);
}

TEST_F(QuelixSystemDemoTest, ShowAndCheckTellsItsOutcomeInATipThatItsButtonCloses) {
    auto demo = MakeDemo();
    bool closed = false;
    // Stands in for closing the tip and notes the call. The action recorded with the tip is
    // expected to end up here.
    QuelixSystemDemo::services().closeTip = [&] { closed = true; };
    log.Clear();
    demo->MoreGameList_ShowAndCheck(true);  // no games: the list cannot show
    ASSERT_TRUE(StepUntil([&] { return !tips.empty(); }, 15));
    EXPECT_EQ(tips, (std::vector<std::string>{"Show MoreGameList With forceTimeOut:True Fail [OK]"}));
    EXPECT_TRUE(log.Contains("MoreGameList_ShowAndCheck,  forceTimeOutTrue"));
    // The text alone is not enough: exactly one line must have both this text and the error level.
    int errors = 0;
    for (const auto& line : log.lines())
        if (line.text == "MoreGameList_ShowAndCheck,  forceTimeOutTrue" && line.level == engine::LogLevel::Error)
            ++errors;
    EXPECT_EQ(errors, 1) << "a normal step written as an error line";
    ASSERT_EQ(tipActions.size(), 1u);
    // Running the stored action plays the part of pressing OK.
    tipActions[0]();
    EXPECT_TRUE(closed);
}

// The link is the head and the address joined as they are, and the scheme decides: https is
// opened, while mailto and file are refused. The SendEmail line is expected in the log for refused
// links too.
TEST_F(QuelixSystemDemoTest, TheMailLinkGoesThroughTheUrlGate) {
    auto demo = MakeDemo();
    struct Case {
        const char* head;
        const char* address;
        bool opened;
    };
    for (const Case& c : {Case{"mailto:", "team@example.org", false}, Case{"https://", "example.org/contact", true},
                          Case{"file://", "/etc/passwd", false}}) {
        const std::string link = std::string(c.head) + c.address;
        SCOPED_TRACE(link);
        demo->startHead->SetText(c.head);
        demo->targetEmail->SetText(c.address);
        // Cleared for each case, otherwise the refusal of the mailto link would still be found
        // when the https link is checked.
        log.Clear();
        demo->SendEmail();
        EXPECT_TRUE(log.Contains("SendEmail:" + link + " --> Time "));
        const auto& opened = sdk::Device::OpenedUrls();
        // Searches for this exact link, so entries from other cases do not matter. The refusal
        // line must appear exactly when the link was not opened.
        EXPECT_EQ(std::find(opened.begin(), opened.end(), link) != opened.end(), c.opened);
        EXPECT_EQ(log.Contains("OpenURL refused"), !c.opened);
    }
}

}  // namespace
