// The developer consoles of the promotion library and the services layer, each opened as the run
// option opens it, against the local HTTPS promotion server and the SDK stand-ins, and played
// through their own buttons, lists and fields.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/TestScenes.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UITestInput.h"
#include "promotion/core/QuelixCache.h"
#include "promotion/ui/LogApplicationPath.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "promotion/ui/QuelixSystemDemo.h"
#include "sdk/ads/Ads.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/device/Device.h"
#include "services/AdsTestDemo.h"
#include "services/MessageBox.h"
#include "services/SDKBannarTest.h"
#include "services/SDKDemoScene.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/promotion/ui/DemoControls.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::json;

namespace {

// Scene names as the test scene list spells them.
const std::vector<std::string> kConsoles{"QuelixSystemDemo", "QuelixCacheTest", "AdsTestDemo", "SDKDemoScene",
                                         "SDKBannarTest"};

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened reads as an
// empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an engine with a fixed screen size and a connected promotion server. The
// constructor takes options so that a derived fixture can run on other assets.
class DemoScenesSmokeTest : public testing_support::EngineFixture {
protected:
    explicit DemoScenesSmokeTest(testing_support::FixtureOptions options = {}) : EngineFixture(std::move(options)) {}
    void SetUp() override {
        EngineFixture::SetUp();
        engine::App::SetScreenSize(1280, 720);
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server) << "the local promotion server did not start";
    }
    // The server goes first, while the engine it was started with still exists.
    void TearDown() override {
        server->Stop();
        EngineFixture::TearDown();
    }
    // Opened by name as --test-scene opens it.
    void Open(const std::string& name) {
        std::vector<app::TestScene> scenes;
        std::string error;
        ASSERT_TRUE(app::ReadTestScenes(engine::App::assetsRoot(), scenes, error)) << error;
        ASSERT_TRUE(app::OpenTestScene(scenes, name, error)) << error;
        // The scene gets two frames to open before its name is checked, so a scene that failed to
        // open ends the helper here.
        StepFrames(2);
        ASSERT_EQ(engine::Scenes::ActiveSceneName(), name);
    }
    // Bodies of the flag requests in the order they arrived. Tests use the size to tell that
    // another initialisation reached the server, and the index to read what it sent.
    std::vector<Json> FlagBodies() const {
        std::vector<Json> out;
        for (auto& r : server->Requests())
            if (r.path == "/game/promote/enable") out.push_back(Json::parse(r.body));
        return out;
    }
    // A frame passes whether or not the control was found; the result tells the caller which it
    // was.
    bool Tap(const std::string& name) {
        const bool found = engine::uitest::Tap(name);
        StepFrames(1);
        return found;
    }
    // Chooses an item of a drop-down by clicking: unfolds it, waits for the tween, taps the item.
    void Choose(const std::string& list, const std::string& item) {
        // The path starts with the active scene's name, so a list is looked up in the console that
        // is open now.
        auto holder = engine::SceneObject::Find(engine::Scenes::ActiveSceneName() + "/" + list);
        ASSERT_TRUE(holder) << list;
        auto dd = holder->GetComponent<DropDownItem>();
        ASSERT_TRUE(dd && dd->selectValue);
        ASSERT_TRUE(engine::uitest::Tap(dd->selectValue->gameObject()));  // the box is named after its value
        StepFrames(1);
        StepSeconds(0.7f);
        ASSERT_TRUE(Tap(item)) << item;
        // Waits again after the tap, so the next action does not meet the list in the middle of
        // its tween.
        StepSeconds(0.7f);
    }
    // Typing adds to what the field already holds; it does not clear it first. Return is pressed
    // and released in separate frames, so the input system sees both changes and the field can end
    // its edit.
    void Type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(Tap(field));
        auto& in = engine::InputSystem::Get();
        in.TypeText(text);
        StepFrames(1);
        in.PressKey(engine::KeyCode::Return);
        StepFrames(1);
        in.ReleaseKey(engine::KeyCode::Return);
        StepFrames(1);
    }
    template <class T>
    engine::Ref<T> Find() {
        // Gives the first match, or an empty reference when there is none, which callers test
        // before use.
        auto all = engine::FindObjectsOfType<T>();
        return all.empty() ? engine::Ref<T>() : all.front();
    }

    std::unique_ptr<promo::PromoServer> server;
};

TEST_F(DemoScenesSmokeTest, ConsolesAreListedOutsideTheBuildList) {
    std::vector<app::TestScene> scenes;
    std::string error;
    ASSERT_TRUE(app::ReadTestScenes(engine::App::assetsRoot(), scenes, error)) << error;
    for (const std::string& name : kConsoles) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::any_of(scenes.begin(), scenes.end(), [&](const app::TestScene& s) { return s.name == name; }));
        // An index of -1 means the scene is not in the build list, so it can be reached only
        // through the test scene list.
        EXPECT_EQ(engine::Scenes::BuildIndexOf(name), -1);
    }
}

// Every accepted change has to cause exactly one more flag request carrying the new values, while
// refused input causes none.
TEST_F(DemoScenesSmokeTest, PromotionConsoleReinitialisesUnderANewPlatformOrIdAndKeepsItsListsSound) {
    Open("QuelixSystemDemo");
    ASSERT_TRUE(PumpUntil([&] { return FlagBodies().size() == 1; })) << "the facade starts the manager";
    StepSeconds(1.2f);  // the lists are wired a second after the first frame
    auto demo = Find<QuelixSystemDemo>();
    ASSERT_TRUE(demo);
    ASSERT_EQ(demo->platform->Value(), "Android");

    // A request still under way makes the next one report a wait: each change on a quiet line.
    ASSERT_TRUE(PumpUntil([] { return !QuelixSystemManagers::inActioning(); }));
    Choose("Platform", "IOS");
    ASSERT_TRUE(PumpUntil([&] { return FlagBodies().size() == 2; }));
    // The drop-down's "IOS" travels as "1". The later bundle change must send it again, which
    // shows that a new id does not reset the platform.
    EXPECT_EQ(FlagBodies()[1]["platform"], "1");
    ASSERT_TRUE(PumpUntil([] { return !QuelixSystemManagers::inActioning(); }));
    Choose("Bundles", "com.cityworks.other");
    ASSERT_TRUE(PumpUntil([&] { return FlagBodies().size() == 3; }));
    EXPECT_EQ(FlagBodies()[2]["bundle"], "com.cityworks.other");
    EXPECT_EQ(FlagBodies()[2]["platform"], "1");

    // A copy, not a reference, so the list can be compared with itself after the button is tapped.
    const auto ids = demo->bundleDrowDown->itemList;
    Type("BundleInput", "com.cityworks.game");
    ASSERT_TRUE(Tap("AddBundleButton"));
    EXPECT_EQ(demo->bundleDrowDown->itemList, ids) << "an id already listed";
    EXPECT_EQ(FlagBodies().size(), 3u);

    auto banner = engine::FindObjectsOfType<SDKBannerAdComponent>();
    ASSERT_EQ(banner.size(), 1u);
    const BannerShowOptions before = banner[0]->ShowOption;
    // Set directly instead of tapped, to bring in values that do not parse. The component's
    // options must then stay as they were.
    demo->bannerType->SetValue("Huge");
    demo->bannerPosition->SetValue("MIDDLE");
    StepFrames(2);
    EXPECT_EQ(banner[0]->ShowOption, before) << "a value that does not parse";
    // A valid choice does reach the component, which shows that the unchanged options above were
    // not due to an unwired list.
    Choose("BannerPosition", "TOP");
    EXPECT_EQ(banner[0]->ShowOption.Position, sdk::AdBannerPosition::TOP);

    ASSERT_TRUE(Tap("SendEmailButton"));
    const auto& refused = sdk::Device::RefusedUrls();
    EXPECT_NE(std::find(refused.begin(), refused.end(), "mailto:support@example.org"), refused.end());
}

// A run whose assets have no more-games list.
class DemoScenesWithoutMoreGamesListTest : public DemoScenesSmokeTest {
protected:
    DemoScenesWithoutMoreGamesListTest()
        : DemoScenesSmokeTest({.assetsRoot = demo_controls::AssetsWithoutTemplate("QuelixMoreGamesList")}) {}
};

TEST_F(DemoScenesWithoutMoreGamesListTest, PromotionConsoleOnlyLogsIt) {
    Open("QuelixSystemDemo");
    StepSeconds(1.2f);
    ASSERT_FALSE(QuelixMoreGamesList::Instance());
    // Drops the lines from opening the scene, so the counts below come from the buttons.
    log.Clear();
    for (const char* b : {"WaitButton", "ShowWithDelayButton", "ShowForcedButton", "ShowButton"}) ASSERT_TRUE(Tap(b));
    StepFrames(2);
    // Four taps give five lines, so this is not one line per button. The next two checks make sure
    // that no timeout check was started for a list that does not exist.
    EXPECT_EQ(log.Count("Null Quelix MoreGames List"), 5);
    EXPECT_FALSE(log.Contains("MoreGameList_ShowAndCheck,  forceTimeOut"));
    EXPECT_FALSE(log.Contains("MoreGamesList_InitWithCheckTimeout"));
}

TEST_F(DemoScenesSmokeTest, CacheToolCopiesStreamingAssetsLogsAMissingOneAndKeepsAnExistingOne) {
    const std::string streaming = engine::App::streamingAssetsPath();
    Open("QuelixCacheTest");
    const std::string cache = QuelixCache::CachesDir();
    ASSERT_FALSE(cache.empty());
    fs::create_directories(cache);
    // Put in place before the tool runs, with text of its own, so an overwrite would show. The
    // temporary stream closes at the end of the statement, so the file is complete before the tap.
    std::ofstream(cache + "Level2.txt") << "cached before";
    auto tool = Find<LogApplicationPath>();
    ASSERT_TRUE(tool && tool->infoText);
    ASSERT_TRUE(Tap("CacheButton"));
    // The count covers all three items: the copied one, the one already cached and the missing
    // one.
    ASSERT_TRUE(StepUntil([&] { return tool->infoText->text().find("End ToCache Item Count:3") != std::string::npos; }, 5));
    EXPECT_EQ(ReadAll(cache + "Level1.txt"), ReadAll(streaming + "/Level1.txt"));
    EXPECT_EQ(ReadAll(cache + "Level2.txt"), "cached before");
    EXPECT_FALSE(fs::exists(cache + "Missing.png"));
    const std::string& shown = tool->infoText->text();
    EXPECT_NE(shown.find("www.error:     cannot open " + streaming + "/Missing.png"), std::string::npos) << shown;
    // The line appears for Level2 although its earlier content was kept, so the log alone does not
    // prove a copy.
    EXPECT_NE(shown.find("Write ToCache File :" + cache + "Level2.txt"), std::string::npos) << shown;
    EXPECT_NE(tool->timeText->text.find("Running "), std::string::npos);
}

TEST_F(DemoScenesSmokeTest, AdsConsoleNumbersItsLinesByTheLinesShown) {
    Open("AdsTestDemo");
    StepFrames(2);
    // Each button should leave at least one numbered line, which gives the minimum of four used
    // below.
    for (const char* b : {"FetchButton", "LoadBannerButton", "HideBannerButton", "InterstitialButton"}) {
        ASSERT_TRUE(Tap(b));
        StepFrames(3);
    }
    auto demo = Find<AdsTestDemo>();
    ASSERT_TRUE(demo && demo->console);
    const auto& lines = demo->console->messages;
    ASSERT_GE(lines.size(), 4u);
    int numbered = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Picks the number between the leading tag and the arrow. In "<b>2--> x" the tag ends at
        // 2, so start is 3, the arrow is found at 4 and the number is "2", which must be the
        // line's index. Without a '>' npos + 1 wraps to 0, and the '<' test rejects the line.
        const size_t start = lines[i].find('>') + 1;
        const size_t arrow = lines[i].find("--> ", start);
        if (arrow == std::string::npos || lines[i].compare(0, 1, "<") != 0) continue;
        const std::string number = lines[i].substr(start, arrow - start);
        // Lines with anything but digits there are not numbered ones; skipping them keeps stoul
        // from being given text it cannot parse.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        EXPECT_EQ(std::stoul(number), i) << lines[i];
        ++numbered;
    }
    // Without this minimum the test would pass even if the loop had skipped every line.
    EXPECT_GE(numbered, 4);
}

TEST_F(DemoScenesSmokeTest, ServicesConsoleAsksAtEveryCreationCountsNothingAndReadsABadCountAsZero) {
    Open("SDKDemoScene");
    EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), 1);
    // Reloading makes a new console, so a second request in the log shows that asking is tied to
    // creation and not to the first run.
    ASSERT_TRUE(Tap("ReloadButton"));
    StepFrames(3);
    EXPECT_EQ(log.Count("ShowInterstitialAdByCheckAllAdTypes:"), 2) << "the reloaded scene's console asks again";

    Type("CountInput", "5");
    EXPECT_EQ(SDKDemoScene::count, 5);
    // Looked up after the reload, so the field belongs to the new console.
    auto field = Find<SDKDemoScene>()->levelIndexInputField;
    EXPECT_EQ(field->text(), "05") << "typed after the count its first frame showed";
    ASSERT_TRUE(Tap("CountInput"));
    auto& in = engine::InputSystem::Get();
    // Two backspaces remove the two characters of "05". Each press is released in its own frame so
    // that the second counts as a new press.
    for (int k = 0; k < 2; ++k) {
        in.PressKey(engine::KeyCode::Backspace);
        StepFrames(1);
        in.ReleaseKey(engine::KeyCode::Backspace);
        StepFrames(1);
    }
    Type("CountInput", "x7");
    // The field keeps the raw text while the count falls back to 0, instead of staying at the
    // earlier 5.
    EXPECT_EQ(field->text(), "x7");
    EXPECT_EQ(SDKDemoScene::count, 0);

    StepSeconds(11);  // analytics of the first ten seconds are held until then
    // Checked only after the held events have had time to go out; earlier, an empty list would
    // prove nothing.
    for (const auto& name : sdk::Analytics::EventNames()) EXPECT_EQ(name.find("popup"), std::string::npos) << name;
}

TEST_F(DemoScenesSmokeTest, BannerConsolePutsForceBackWhileTheServerForbidsNetworkBanners) {
    std::string flag = promo::PromoServer::DefaultBody("/game/promote/enable");
    const std::string on = "\"enable_cash_ad_banner\":\"1\"";
    // Has to hold before the replacement, because replace throws when given npos as a position.
    ASSERT_NE(flag.find(on), std::string::npos);
    flag.replace(flag.find(on), on.size(), "\"enable_cash_ad_banner\":\"0\"");
    // Set before the scene opens, so the first flag request already gets this answer.
    server->SetDefault("/game/promote/enable", {200, flag});
    Open("SDKBannarTest");
    auto console = Find<SDKBannarTest>();
    ASSERT_TRUE(console && console->admobBannerLoader);
    auto m = QuelixSystemManagers::_instance;
    ASSERT_TRUE(m);
    // Waits for both values, so the server's answer has arrived and house promotion is on before
    // the component is judged.
    ASSERT_TRUE(PumpUntil([&] { return !m->enableCashAd_Banner() && m->quelixFlag->enable_promote_other; }));
    StepFrames(2);
    EXPECT_EQ(console->admobBannerLoader->quelixBannerOption, SDKBannerAdComponent::QuelixBannerOption::ForceQuelixBanner);

    // The list still reads None: the component forced itself. Choosing Force, then None.
    EXPECT_EQ(console->bannerQuelixOptionTypeItemList[0]->Value(), "None");
    // Since the list already reads None, Force is chosen first to make the return to None a real
    // change.
    Choose("OptionList", "ForceQuelixBanner");
    log.Clear();
    Choose("OptionList", "None");
    // The refused choice is undone in the list as well as in the component, and the message box
    // tells the user why.
    EXPECT_EQ(console->bannerQuelixOptionTypeItemList[0]->Value(), "ForceQuelixBanner");
    EXPECT_EQ(console->admobBannerLoader->quelixBannerOption, SDKBannerAdComponent::QuelixBannerOption::ForceQuelixBanner);
    auto box = MessageBox::_instance;
    ASSERT_TRUE(box) << "the message box";
    EXPECT_EQ(box->messageText->text, SDKBannarTest::kForcedOnlyMessage);
}

}  // namespace
