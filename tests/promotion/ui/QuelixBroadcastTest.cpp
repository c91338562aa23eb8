// Broadcast panels on the virtual clock: the close button's delay and countdown, the clock shared
// by panels of the same kinds, the refresh and its impressions (counted where they arrive, at the
// local promotion server), and the link through the device's gate.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/ui/Canvas.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixBroadcast.h"
#include "sdk/device/Device.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/promotion/ui/CardFixture.h"

namespace {

using namespace std::chrono_literals;
using Info = QuelixBroadcast::Info;
using T = QuelixBroadcastType;

const std::string kShow = "/statistic/game/broadcast/show";

// Two kinds of time run here. StepFrames, StepSeconds and StepUntil move the game clock that
// delays, countdowns and refreshes follow, while PumpUntil with a step of 0 lets real time pass
// for the network and leaves the game clock alone. Tests hand broadcasts to the manager with
// Offer, build panels with NewPanel and read what they show.
class QuelixBroadcastTest : public testing_support::EngineFixture {
protected:
    QuelixBroadcastTest() : EngineFixture({.assetsRoot = card_fixture::DataRoot()}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        // A real local server takes the impressions, so they are counted where they arrive and not
        // where they are sent.
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        ASSERT_TRUE(LoadScene("Start"));
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        if (server) server->Stop();
        EngineFixture::TearDown();
    }

    // Image and video stay empty, which makes this a text-only broadcast. The id is what repeated
    // impressions are judged by, so tests choose it with care.
    static Info Text(const std::string& id, const std::string& content, const std::string& link = "") {
        auto b = std::make_shared<QuelixResponseBroadcastInfo>();
        b->id = id;
        b->content = content;
        b->link = link;
        return b;
    }
    // What the manager holds, as after the server's answer.
    void Offer(const QuelixResponseBroadcastInfo::List& list) {
        auto body = std::make_shared<QuelixResponseBodyGameBroadcasts>();
        body->code = "0000";
        body->result = list;
        // Runs last, when both the code and the list are in place for it to work on.
        body->ExplainValues();
        // Replaces the whole answer at once. A panel that already shows a broadcast keeps it until
        // its next refresh, so a new offer is not visible at once.
        m->_quelixBroadcasts = body;
    }

    // A panel as the scene holds one: the visible root with the text, the countdown and the close
    // button inside it.
    QuelixBroadcast& NewPanel(const std::vector<T>& kinds = {}, const std::string& name = "Broadcast") {
        auto o = engine::SceneObject::Create(name);
        // The panel component sits on the outer object and hides only the Item inside it. Its own
        // object stays active, so it goes on running and can show itself again later.
        o->transform().SetParent(&canvas->transform(), false);
        auto child = [&](engine::SceneObject& parent, const std::string& n) {
            auto c = engine::SceneObject::Create(n);
            c->transform().SetParent(&parent.transform(), false);
            return c;
        };
        auto p = o->AddComponent<QuelixBroadcast>();
        // An empty list is a valid choice: such a panel shows text broadcasts, and panels with
        // equal lists share one clock.
        p->requireTypes = kinds;
        p->itemRoot = child(*o, "Item");
        p->textInfoRoot = child(*p->itemRoot, "TextRoot");
        p->m_textInfo = child(*p->textInfoRoot, "Text")->AddComponent<engine::Text>();
        p->closeDelayRoot = child(*p->itemRoot, "Countdown");
        p->m_txtCloseDelayLeft = child(*p->closeDelayRoot, "Seconds")->AddComponent<engine::Text>();
        p->closeButton = child(*p->itemRoot, "Close")->AddComponent<engine::Button>();
        // The placeholder is a sibling of Item, not a child, because it has to be visible just
        // when Item is hidden.
        p->hideStateItems = {child(*o, "Placeholder")};
        return *p;
    }
    // A panel's root is active until its first frame hides it: conditions are read from the frame
    // after the next one on.
    bool Later(const std::function<bool()>& condition, float maxSeconds) {
        StepFrames(1);
        return StepUntil(condition, maxSeconds);
    }
    static bool Shown(const QuelixBroadcast& p) { return p.itemRoot->activeSelf(); }
    static bool CloseShown(const QuelixBroadcast& p) { return p.closeButton->gameObject().activeSelf(); }
    static std::string Countdown(const QuelixBroadcast& p) { return p.m_txtCloseDelayLeft->text; }

    int Count(const std::string& path) const {
        int n = 0;
        for (auto& r : server->Requests()) n += r.path == path;
        return n;
    }
    // Impressions that reached the server once every request under way has arrived: frames of no
    // game time, with real time between them.
    int Impressions(int atLeast = 0) {
        // Waits until the expected number has arrived, or gives up after 3 seconds.
        PumpUntil([&] { return Count(kShow) >= atLeast; }, 3s, 0);
        // The condition is never true, so this waits the full 150 ms. That gives a surplus
        // impression time to arrive, and the exact comparisons in the tests can then catch too
        // many as well as too few.
        PumpUntil([] { return false; }, 150ms, 0);
        return Count(kShow);
    }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
    engine::Ref<engine::SceneObject> canvas;
};

TEST_F(QuelixBroadcastTest, TheFirstCloseButtonComesAfterAHundredSecondsOfGameTimeWithItsCountdown) {
    Offer({Text("b1", "Road works on Main Street")});
    QuelixBroadcast& p = NewPanel();
    ASSERT_TRUE(Later([&] { return Shown(p); }, 1));
    EXPECT_EQ(p.m_textInfo->text, "Road works on Main Street");
    EXPECT_TRUE(p.textInfoRoot->activeSelf());
    EXPECT_FALSE(p.hideStateItems[0]->activeSelf());
    const float shownAt = engine::Time::time();
    std::vector<std::string> read;
    while (!CloseShown(p)) {
        // Notes a reading only when it differs from the last one, which reduces thousands of
        // frames to the sequence of seconds a player would see.
        if (read.empty() || read.back() != Countdown(p)) read.push_back(Countdown(p));
        EXPECT_TRUE(p.closeDelayRoot->activeSelf());
        StepFrames(1);
        ASSERT_LT(engine::Time::time() - shownAt, 102) << "the close button never came";
    }
    // The time of showing is read after the frame that showed the panel, so a frame and a half of
    // slack covers the difference.
    EXPECT_GE(engine::Time::time() - shownAt, 100.0f - 1.5f * kFrame);
    EXPECT_FALSE(p.closeDelayRoot->activeSelf());
    // From 100 down to 0 with both ends included makes 101 readings; a second skipped, repeated or
    // out of order fails here or in the loop below.
    ASSERT_EQ(read.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(read[i], std::to_string(100 - i));
}

TEST_F(QuelixBroadcastTest, APanelHoldingNothingHoldsTheFirstCountdownOfItsWholeClock) {
    Offer({Text("b1", "Festival tonight")});
    QuelixBroadcast& a = NewPanel({}, "A");
    ASSERT_TRUE(Later([&] { return Shown(a); }, 1));
    // Panel A already holds its broadcast, so emptying the manager affects only B, which finds
    // nothing to show.
    Offer({});  // gone before the second panel asks
    QuelixBroadcast& b = NewPanel({}, "B");
    StepSeconds(50);
    EXPECT_EQ(a.config, b.config);
    EXPECT_TRUE(Shown(a)) << "the first panel keeps what it shows until its refresh";
    EXPECT_FALSE(Shown(b));
    // While B is empty it keeps moving the start of the shared countdown up to the present, so
    // after 50 seconds A has still not used up any of its delay.
    EXPECT_NEAR(a.config->lastShowTime, engine::Time::time(), 1.5f * kFrame) << "held at the full delay";
    // Two readings are allowed because a frame's worth of time may already be gone from the 100.
    EXPECT_TRUE(Countdown(a) == "100" || Countdown(a) == "99") << Countdown(a);
    EXPECT_FALSE(CloseShown(a));
    Offer({Text("b1", "Festival tonight")});
    ASSERT_TRUE(Later([&] { return Shown(b); }, 1));
    // Once B has something to show, the countdown runs for both: 100 - 10.5 leaves 89.5, shown as
    // 89. The half second keeps the reading away from the moment the number changes.
    StepSeconds(10.5f);
    EXPECT_EQ(Countdown(a), "89");
    EXPECT_EQ(Countdown(b), "89");
}

TEST_F(QuelixBroadcastTest, AClosedClockHidesItsPanelsForAHundredSecondsOfGameTime) {
    Offer({Text("b1", "Bridge closed")});
    QuelixBroadcast& a = NewPanel({}, "A");
    QuelixBroadcast& b = NewPanel({}, "B");
    // A short first delay saves time, and the different normal delay makes it plain afterwards
    // which of the two was used.
    a.firstCloseButtonDelay = 5;
    a.normalCloseButtonDelay = 30;
    ASSERT_TRUE(Later([&] { return CloseShown(a); }, 10));
    // One impression from each panel, although both show the same broadcast.
    ASSERT_EQ(Impressions(2), 2);
    a.closeButton->onClick.Invoke();
    StepFrames(1);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b)) << "one close closes every panel on the clock";
    EXPECT_TRUE(b.hideStateItems[0]->activeSelf());
    const float closedAt = a.config->lastCloseTime;
    StepSeconds(60);
    engine::Time::SetTimeScale(0);  // paused: the clock stands still
    // If paused time counted, 120 seconds would have gone by and the panels would be back.
    StepSeconds(60);
    EXPECT_FALSE(Shown(a));
    engine::Time::SetTimeScale(1);
    // 60 and 39 seconds of running time make 99, just short of the hundred.
    StepSeconds(39);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    ASSERT_TRUE(Later([&] { return Shown(a) && Shown(b); }, 2)) << "every panel the close hid comes back";
    EXPECT_GT(engine::Time::time() - closedAt, 100);
    StepFrames(1);
    // With a delay of 30, one frame is enough to drop the whole seconds left to 29; a repeat of
    // the first delay would show 4.
    EXPECT_EQ(Countdown(a), "29") << "later shows wait the normal delay";
    EXPECT_FALSE(CloseShown(a));
    // The first two plus one more for each panel: closing makes the panels forget what they
    // already reported.
    EXPECT_EQ(Impressions(4), 4) << "the same broadcast counts again on both panels after a close";
}

TEST_F(QuelixBroadcastTest, TheSameKindsInAnotherOrderKeepTheirOwnClock) {
    Offer({Text("b1", "Parade at noon")});
    QuelixBroadcast& a = NewPanel({T::TextOnly, T::TextAndMedia}, "A");
    QuelixBroadcast& b = NewPanel({T::TextAndMedia, T::TextOnly}, "B");
    QuelixBroadcast& c = NewPanel({T::TextOnly, T::TextAndMedia}, "C");
    ASSERT_TRUE(Later([&] { return Shown(a) && Shown(b) && Shown(c); }, 1));
    // The clock is looked up by the list of kinds as written, so order matters: A and C have equal
    // lists and share one, while B gets its own.
    EXPECT_EQ(a.config, c.config);
    EXPECT_NE(a.config, b.config);
    // The table belongs to the class, not to a panel, so a clock kept from an earlier test with
    // other kinds would be counted here too.
    EXPECT_EQ(BroadcastControlConfig::configs().size(), 2u);
    a.OnCloseClick();
    StepFrames(1);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(c));
    EXPECT_TRUE(Shown(b));
}

TEST_F(QuelixBroadcastTest, ARefreshOfOneBroadcastSendsNothingNewAndThreeRotateWithAnImpressionEach) {
    Offer({Text("b1", "One")});
    QuelixBroadcast& p = NewPanel();
    ASSERT_TRUE(Later([&] { return Shown(p); }, 1));
    ASSERT_EQ(Impressions(1), 1);
    // A refresh comes after about 60 seconds, so 61 takes the panel past one.
    StepSeconds(61);
    EXPECT_EQ(Impressions(), 1) << "the refresh found the broadcast already shown";

    Offer({Text("c1", "First"), Text("c2", "Second"), Text("c3", "Third")});
    // The new list is offered but not yet shown, so the first entry is still "One".
    std::vector<std::string> seen{p.m_textInfo->text};
    for (int i = 0; i < 4; ++i) {
        // Each step passes one refresh and not two; the spare half seconds add up to just 2 over
        // the four rounds.
        StepSeconds(60.5f);
        seen.push_back(p.m_textInfo->text);
    }
    // The old broadcast is not in the new list, so rotation starts at its first entry and wraps
    // round after the third.
    EXPECT_EQ(seen, (std::vector<std::string>{"One", "First", "Second", "Third", "First"}));
    // One for "One" and four for the refreshes: "First" counts twice, since another broadcast was
    // shown in between.
    EXPECT_EQ(Impressions(5), 5);
}

TEST_F(QuelixBroadcastTest, AReEnabledPanelSendsTheSameBroadcastAgain) {
    Offer({Text("b1", "Marathon on Sunday")});
    QuelixBroadcast& p = NewPanel();
    ASSERT_TRUE(Later([&] { return Shown(p); }, 1));
    ASSERT_EQ(Impressions(1), 1);
    // Switching the panel off and on makes it forget what it reported. The same id is then sent a
    // second time, unlike in the plain refresh of a single broadcast above.
    p.gameObject().SetActive(false);
    p.gameObject().SetActive(true);
    StepSeconds(61);
    EXPECT_EQ(p.m_textInfo->text, "Marathon on Sunday");
    EXPECT_EQ(Impressions(2), 2);
}

TEST_F(QuelixBroadcastTest, AnIntervalOfZeroOrLessNeverReplacesTheBroadcast) {
    for (float interval : {0.0f, -5.0f}) {
        SCOPED_TRACE(interval);
        Offer({Text("c1", "First"), Text("c2", "Second")});
        QuelixBroadcast& p = NewPanel({}, "Panel" + std::to_string(interval));
        p.updateTimeInterval = interval;
        ASSERT_TRUE(Later([&] { return Shown(p); }, 2)) << "polls every 30th frame";
        const std::string first = p.m_textInfo->text;
        // At the usual interval this would cover three refreshes, enough to bring up the second
        // broadcast.
        StepSeconds(200);
        EXPECT_EQ(p.m_textInfo->text, first);
        p.gameObject().SetActive(false);
    }
    // One for each of the two panels, and none added during the 200 seconds.
    EXPECT_EQ(Impressions(2), 2);
}

TEST_F(QuelixBroadcastTest, AClickOpensAnHttpsLinkThroughTheGateAndReportsIt) {
    struct Case {
        const char* link;
        bool opened;
    };
    for (auto c : {Case{"https://example.com/events", true}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"", false}}) {
        SCOPED_TRACE(c.link);
        // A fresh id for each case keeps the broadcasts apart.
        Offer({Text("b-" + std::string(c.link), "Tap me", c.link)});
        QuelixBroadcast& p = NewPanel({}, std::string("Panel") + c.link);
        ASSERT_TRUE(Later([&] { return Shown(p); }, 1));
        const size_t opened = sdk::Device::OpenedUrls().size();
        // A click is either waiting in the queue or being sent, so the sum of both places counts
        // it wherever it is. No frame runs between the two counts, so nothing can finish in the
        // meantime.
        const size_t clicks = m->waitForSendEachClickDatas.size() + (m->nowSendEachClickData ? 1 : 0);
        p.OnClickBroadcast();
        EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(sdk::Device::OpenedUrls().back(), c.link);
        }
        const size_t after = m->waitForSendEachClickDatas.size() + (m->nowSendEachClickData ? 1 : 0);
        // The report depends on the link having been opened: a refused or empty link adds nothing.
        EXPECT_EQ(after, clicks + (c.opened ? 1 : 0)) << "a click is reported only for a link followed";
        // Retires this panel before the next case adds its own.
        p.gameObject().SetActive(false);
    }
    ExpectLogLine("OpenURL refused");
}

}  // namespace
