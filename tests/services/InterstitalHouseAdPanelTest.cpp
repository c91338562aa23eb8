// The house-ad panel and its button against the facade: the not-ready paths, the new-game link
// through the URL gate, the close action, and a panel shown before its first frame.
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/device/Device.h"
#include "services/InterstitalHouseAdPanel.h"
#include "services/InterstitalHouseAdPanelButton.h"
#include "tests/services/FacadeFixture.h"

namespace {

// Compared with the opened URL as a whole, so the space in it has to arrive unescaped.
constexpr const char* kPublisherPage = "market://search?q=pub:CityWorks Studio";

// The scene loaded by the base fixture brings no panel, as the first test relies on; a test that
// needs one calls MakePanel() before Show().
class InterstitalHouseAdPanelTest : public facade_fixture::FacadeFixture {
protected:
    engine::Ref<InterstitalHouseAdPanel> MakePanel(const std::string& name = "HouseAdPanel") {
        auto root = engine::SceneObject::Create(name);
        auto p = root->AddComponent<InterstitalHouseAdPanel>();
        // The root is the panel's own object, so hiding the root is what the tests read through
        // p->gameObject().activeSelf().
        p->itemRoot = root;
        // One picture and one text stand for the two item groups, each an object of its own, so
        // that their active flags can be read apart from the panel's.
        p->newGameReadyItems = {engine::SceneObject::Create("ReadyPicture")};
        p->newGameNoReadyItems = {engine::SceneObject::Create("NoReadyText")};
        return p;
    }
    // Analytics events reach the SDK after the first ten seconds of real time.
    std::vector<std::string> Events() {
        StepSeconds(11);
        return sdk::Analytics::EventNames();
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(InterstitalHouseAdPanelTest, WithoutAPanelTheRequestIsDroppedWithAnErrorLine) {
    int closes = 0;
    // The dropped request must not run the close action either: a caller waiting for it hears
    // nothing, and closes stays 0.
    InterstitalHouseAdPanel::Show("menu", [&] { ++closes; }, false, false);
    EXPECT_TRUE(log.Contains("Null InterstitalHouseAdPanel"));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(sdk::Device::OpenedUrls().empty());
}

TEST_F(InterstitalHouseAdPanelTest, APanelShownInTheFrameItWasCreatedStaysVisible) {
    auto p = MakePanel();
    // No frame has run since MakePanel(), so the panel's first-frame hiding is still to come.
    // Show() has to clear initHide, or the panel would vanish one frame after it was asked for.
    InterstitalHouseAdPanel::Show("", {}, false, false);
    StepFrames(2);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_FALSE(p->initHide);

    // Not shown before its first frame: hidden then.
    auto later = MakePanel("LaterPanel");
    // Checked before any frame runs: a panel takes over the shared instance as it is created, not
    // on its first frame.
    EXPECT_EQ(InterstitalHouseAdPanel::instance.get(), later.get()) << "the panel created last";
    StepFrames(1);
    EXPECT_FALSE(later->gameObject().activeSelf());
}

TEST_F(InterstitalHouseAdPanelTest, TheNotReadyPanelShowsItsNoReadyItemsAndLogsItsEvent) {
    auto p = MakePanel();
    // Lets the first-frame hiding happen, so that the active panel below can only be the work of
    // Show().
    StepFrames(1);
    int closes = 0;
    InterstitalHouseAdPanel::Show("menu", [&] { ++closes; }, false, false);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_FALSE(p->newGameReadyItems[0]->activeSelf());
    EXPECT_TRUE(p->newGameNoReadyItems[0]->activeSelf());
    EXPECT_EQ(p->analyticsKeyWord, "menu");
    EXPECT_EQ(closes, 0);
    InterstitalHouseAdPanel::Show("", {}, false, false);
    EXPECT_EQ(p->analyticsKeyWord, "menu") << "an empty key word keeps the panel's";
    // The call above passed an empty action, so the counting one is given again; the close counts
    // below then do not depend on what that call did to the first one.
    InterstitalHouseAdPanel::Show("menu", [&] { ++closes; }, false, false);

    p->CloseNewGamesPanel();
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(closes, 1);
    p->CloseNewGamesPanel();
    EXPECT_EQ(closes, 2) << "the action stays set for a later close";
    // The name joins the key word "menu", "ready:False" and "GameLink:" with no separator between
    // the first two. Nothing follows "GameLink:" because this panel was given no link.
    EXPECT_TRUE(Has(Events(), "HouseAdNewsPanel_menuready:FalseGameLink:_Clicked"));
}

TEST_F(InterstitalHouseAdPanelTest, TheNewGameLinkOpensThroughTheUrlGateAndNamesItsEvent) {
    auto p = MakePanel();
    p->analyticsKeyWord = "menu";
    struct Case {
        const char* link;
        const char* opened;   // nullptr: nothing opens
        const char* refused;  // the gate's refusal
        const char* line;
    };
    // An empty link is neither opened nor refused, a market link is opened, and a file link
    // reaches the gate and is refused there. All three write a log line.
    const Case cases[] = {
        {"", nullptr, nullptr, "New Game Panel Game Link : is empty . Should not have this event --> Time "},
        {"market://details?id=com.g2", "market://details?id=com.g2", nullptr,
         "New Game Panel Game Link :(market://details?id=com.g2) --> Time "},
        {"file:///etc/passwd", nullptr, "file:///etc/passwd", "New Game Panel Game Link :(file:///etc/passwd)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        p->newGamePanelGameLink = c.link;
        // The SDK's lists keep growing from case to case, so each case compares with the sizes
        // read just before its click. For the file link, opened stays the same and refused grows
        // by 1.
        const size_t opened = sdk::Device::OpenedUrls().size(), refused = sdk::Device::RefusedUrls().size();
        log.Clear();
        p->OnClickNewGame();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(sdk::Device::OpenedUrls().back(), c.opened);
        }
        EXPECT_EQ(sdk::Device::RefusedUrls().size(), refused + (c.refused ? 1 : 0));
    }
    const auto names = Events();
    // The click on the empty link sends its event too; with no link to add, "_Clicked" follows the
    // colon directly.
    EXPECT_TRUE(Has(names, "HouseAdNewsPanel_menu_OnClickNewGame:_Clicked"));
    EXPECT_TRUE(Has(names, "HouseAdNewsPanel_menu_OnClickNewGame:market://details?id=com.g2_Clicked"))
        << "the link goes into the name unchanged";
}

TEST_F(InterstitalHouseAdPanelTest, NoEventsWhileSendingIsOff) {
    auto p = MakePanel();
    // Switched off before both Show() and the click, so the check covers the event of each.
    p->sendAnalyticsEvnet = false;
    p->newGamePanelGameLink = "market://details?id=com.g2";
    InterstitalHouseAdPanel::Show("menu", {}, false, false);
    p->OnClickNewGame();
    // Events() first waits out the time in which events are held back. Without that wait, the list
    // could lack the names simply because they had not been sent yet.
    for (const auto& n : Events()) EXPECT_EQ(n.find("HouseAdNewsPanel"), std::string::npos) << n;
}

TEST_F(InterstitalHouseAdPanelTest, TheButtonWithItsDefaultsGoesStraightToMoreGames) {
    auto p = MakePanel();
    // One frame hides the panel, the state in which it must still be after every button press
    // below.
    StepFrames(1);
    auto button = engine::SceneObject::Create("HouseAdButton")->AddComponent<InterstitalHouseAdPanelButton>();
    struct Case {
        const char* what;
        const char* keyWord;
        bool publisher;
        bool promoted;  // a promoted game list is loaded
        bool page;      // the publisher page opens (else the more-games list)
    };
    // The third case has a promoted list loaded just like the second, so only the button's
    // showPublisherPage can lead it to the publisher page.
    const Case cases[] = {
        {"no promoted list: the publisher page", "shop", false, false, true},
        {"promoted list: the more-games list", "list", false, true, false},
        {"asked for the publisher page", "page", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.promoted) {
            Promotion(true);
            m->quelixGames = {facade_fixture::Game("g1")};
            QuelixMoreGamesList::minWaitForInit = -1;  // past the list's start-up wait
            QuelixMoreGamesList::cachePreReadyToShow = true;
        } else {
            m->quelixGames.clear();
        }
        button->analyticsKeyWord = c.keyWord;
        button->showPublisherPage = c.publisher;
        const size_t opened = sdk::Device::OpenedUrls().size();
        const std::string counter = std::string(c.keyWord) + " tap times {0}";
        // Every case has its own key word and so its own counter; reading it first makes the check
        // a difference of one tap.
        const int taps = engine::Prefs::GetInt(counter);
        int closes = 0;
        // Set on the panel directly, so that a close of the panel during the press would be
        // noticed.
        p->onCloseCallback = [&] { ++closes; };
        button->OnPointerUp();
        StepFrames(1);  // a list that was waiting shows on its next frame
        EXPECT_FALSE(p->gameObject().activeSelf()) << "the panel stays hidden";
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened + (c.page ? 1 : 0));
        if (c.page) {
            EXPECT_EQ(sdk::Device::OpenedUrls().back(), kPublisherPage);
        }
        EXPECT_EQ(engine::Prefs::GetInt(counter), taps + 1) << "the button's key word is counted";
        // A missing list counts as not showing, so the page cases hold whether or not a list has
        // been made by then.
        auto list = QuelixMoreGamesList::instance;
        EXPECT_EQ(list && list->InShowingQuelixMoregameList(), !c.page);
        // An open list would carry over into the next case and spoil its check that no list is
        // showing.
        if (list && list->InShowingQuelixMoregameList()) list->CloseGameList();
        StepSeconds(1);  // past the closed list's hide delay
    }
    // The more-games path never runs the close action it was given.
    int closes = 0;
    InterstitalHouseAdPanel::Show("menu", [&] { ++closes; }, true, true);
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), kPublisherPage);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(p->gameObject().activeSelf());
}

}  // namespace
