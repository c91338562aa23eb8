// House banner display control: options, loading, locks; the widget side is a recording stand-in
// installed through the manager's widget hooks.
#include <gtest/gtest.h>

#include "tests/promotion/core/ManagerServerFixture.h"

namespace {

class FakeBanner : public engine::Component {
    ENGINE_COMPONENT(FakeBanner, engine::Component)
};

}  // namespace

ENGINE_REGISTER(FakeBanner) {}

namespace {

using namespace manager_server;
using Options = QuelixBannerShowOptions;
using BannerPos = QuelixBannerPosition;
using S = QuelixBannerType;

class QuelixBannerControlTest : public ManagerServerFixture {
protected:
    void SetUp() override {
        ManagerServerFixture::SetUp();
        // The hide at the end of the first test depends on this flag, so each test starts with
        // promotion on and turns it off itself if it needs to.
        m->quelixFlag->enable_promote_other = true;
        // One promoted game whose icon is downloaded: the banner counts as loaded.
        auto game = ParseGame(GameJson("b1"));
        m->quelixGames = {game};
        auto loader = std::make_shared<QuelixResourceInfoLoader>(game->resources[0]);
        loader->state = QuelixResourceInfoLoaderState::Success;
        // The finished loader is put straight into the manager's icon loaders, so no download has
        // to run before a show can reach the widget hooks.
        QuelixResourceInfoLoaderArray::GetLoaders(m->items, QuelixResourceType::Icon).push_back(loader);

        // Fills the manager's own reference, and only when it is empty, so a second load or
        // display keeps the same widget. Without a widget in that reference, a later show would be
        // treated as the first one again.
        auto make = [this](engine::Ref<engine::Component>& w) {
            if (!w) w = engine::SceneObject::Create("QuelixBanner")->AddComponent<FakeBanner>();
        };
        auto& h = QuelixSystemManagers::widgetHooks;
        h.display = [this, make](engine::Ref<engine::Component>& w, const char* name) {
            make(w);
            calls.push_back(std::string("display ") + name);
        };
        h.hide = [this](const engine::Ref<engine::Component>&) { calls.push_back("hide"); };
        // The hook receives size before position while Options takes position first. The text
        // recorded is therefore in the order "Top,Banner".
        h.loadBanner = [this, make](engine::Ref<engine::Component>& w, S size, BannerPos position) {
            make(w);
            calls.push_back("load " + QuelixSystemManagers::GetOptionsInfo(Options(position, size)));
        };
        h.layoutBanner = [this](const engine::Ref<engine::Component>&, S size, BannerPos position) {
            calls.push_back("layout " + QuelixSystemManagers::GetOptionsInfo(Options(position, size)));
        };
    }
    void TearDown() override {
        // The hooks are static and capture this fixture, so they are cleared before it goes away;
        // otherwise a later call would run on a dead object.
        QuelixSystemManagers::widgetHooks = {};
        ManagerServerFixture::TearDown();
    }
    // Hands over the recorded calls and leaves the list empty, so each expectation sees only what
    // happened since the previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

TEST_F(QuelixBannerControlTest, ChangedOptionsLoadTheBannerAnewAndEqualOnesOnlyShowAndLayItOut) {
    const Options topBanner(BannerPos::Top, S::Banner), bottomSmart(BannerPos::Botton, S::SmartBanner);
    m->ShowBannerAd(&topBanner);
    EXPECT_EQ(Take(), std::vector<std::string>{"load Top,Banner"}) << "no widget yet";
    m->ShowBannerAd(&topBanner);
    EXPECT_EQ(Take(), (std::vector<std::string>{"display QuelixBanner", "layout Top,Banner"}));
    // Both position and size differ from the last show, so the banner is only loaded; no separate
    // display or layout call follows.
    m->ShowBannerAd(&bottomSmart);
    EXPECT_EQ(Take(), std::vector<std::string>{"load Botton,SmartBanner"});
    EXPECT_TRUE(QuelixSystemManagers::CompareShowOptions(QuelixSystemManagers::preBannerShowOptions, bottomSmart));
    EXPECT_TRUE(QuelixSystemManagers::IsInShowingBanner());

    m->HideBannerAd();
    EXPECT_EQ(Take(), std::vector<std::string>{"hide"});
    EXPECT_FALSE(QuelixSystemManagers::IsInShowingBanner());

    // Promotion off: loaded, then hidden at once.
    m->quelixFlag->enable_promote_other = false;
    // The last options were Botton,SmartBanner, so Top,Banner counts as a change and gives a load
    // before the hide.
    m->ShowBannerAd(&topBanner);
    EXPECT_EQ(Take(), (std::vector<std::string>{"load Top,Banner", "hide"}));
}

TEST_F(QuelixBannerControlTest, UnlockingOneOfTwoLocksKeepsTheBannerHiddenAndUnlockingTheLastShowsIt) {
    m->ShowBannerAd();
    Take();
    auto a = engine::SceneObject::Create("LockA"), b = engine::SceneObject::Create("LockB");
    QuelixSystemManagers::LockBanner(a.get());
    QuelixSystemManagers::LockBanner(b.get());
    QuelixSystemManagers::LockBanner(b.get());  // once only
    // Three lock calls give two hides: the second lock by b is not recorded again, which is why a
    // single unlock by b is enough below.
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide", "hide"}));
    QuelixSystemManagers::UnLockBanner(a.get());
    EXPECT_TRUE(Take().empty()) << "b still holds it";
    EXPECT_FALSE(QuelixSystemManagers::IsInShowingBanner());
    // With the last holder gone the unlock itself brings the banner back, through display and
    // layout and without a new load.
    QuelixSystemManagers::UnLockBanner(b.get());
    EXPECT_EQ(Take(), (std::vector<std::string>{"display QuelixBanner", "layout Top,Banner"}));
    EXPECT_TRUE(QuelixSystemManagers::IsInShowingBanner());

    // A lock destroyed without an unlock stops locking at the next show.
    auto c = engine::SceneObject::Create("LockC");
    QuelixSystemManagers::LockBanner(c.get());
    engine::Destroy(c.get());
    // The destroyed object needs a frame to go; the Take after it drops the hide that locking with
    // c recorded.
    StepFrames(1);
    Take();
    m->ShowBannerAd();
    EXPECT_EQ(Take(), (std::vector<std::string>{"display QuelixBanner", "layout Top,Banner"}));
    // The show also removed the dead entry from the list, so it cannot block later shows.
    EXPECT_TRUE(m->lockBannerItems.empty());
}

}  // namespace
