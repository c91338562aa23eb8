#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "engine/ui/ExecuteEvents.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/device/Device.h"
#include "services/FaceBookButton.h"
#include "services/MoreGameButton.h"
#include "services/PublisherInfos.h"
#include "services/SDKManager.h"
#include "services/TwitterButton.h"
#include "tests/support/EngineFixture.h"

class SocialButtonsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Conver"));
        // These are eleven seconds of engine time, stepped frame by frame, so the test does not
        // sleep for them.
        StepSeconds(11);
    }
};

TEST_F(SocialButtonsTest, EachOpensItsPageAfterAnUncountedEvent) {
    struct Case {
        // Plain function pointers are enough because both open functions are static and need no
        // button in the scene.
        void (*open)();
        const char* event;
        const char* url;
    };
    const Case cases[] = {
        {&TwitterButton::OpenTwitter, "OpenTwitterWebsite", "https://twitter.com/cityworks_studio"},
        {&FaceBookButton::OpenFacebook, "OpenFacebookWebsite", "https://www.facebook.com/cityworks.studio"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.event);
        c.open();
        EXPECT_EQ(sdk::Analytics::Events().back().name, c.event);
        EXPECT_EQ(sdk::Device::OpenedUrls().back(), c.url);
        // Uncounted means that the event's name never became a key in the preferences, though the
        // event itself was logged.
        EXPECT_FALSE(engine::Prefs::HasKey(c.event));
    }
}

TEST_F(SocialButtonsTest, ALinkWithAnotherSchemeIsRefused) {
    // The link is read at the time of the click, so a change made after start-up takes effect.
    SDKManager::Instance()->publisherInfos->facebookWebsiteLink = "http://facebook.example/page";
    FaceBookButton::OpenFacebook();
    EXPECT_TRUE(sdk::Device::OpenedUrls().empty());
    EXPECT_EQ(sdk::Device::RefusedUrls().back(), "http://facebook.example/page");
    EXPECT_EQ(sdk::Analytics::Events().back().name, "OpenFacebookWebsite") << "the event is logged first";
}

TEST_F(SocialButtonsTest, MoreGamesButtonPassesItsSettings) {
    auto button = engine::SceneObject::Create("MoreGames")->AddComponent<MoreGameButton>();
    button->analyticsKeyWord = "cover";
    button->OnPointerUp();
    // The key is the key word followed by " tap times {0}", with the braces stored as they stand.
    EXPECT_EQ(engine::Prefs::GetInt("cover tap times {0}"), 1);
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://search?q=pub:CityWorks Studio");
}

TEST_F(SocialButtonsTest, AReleasedPointerOnEachButtonOpensItsPage) {
    auto facebook = engine::SceneObject::Create("Facebook");
    facebook->AddComponent<FaceBookButton>();
    auto twitter = engine::SceneObject::Create("Twitter");
    twitter->AddComponent<TwitterButton>();
    struct Case {
        engine::SceneObject* button;
        const char* url;
    };
    // The two links differ, so the second case cannot pass on the entry the first one left at the
    // end of the list.
    for (auto c : {Case{facebook.get(), "https://www.facebook.com/cityworks.studio"},
                   Case{twitter.get(), "https://twitter.com/cityworks_studio"}}) {
        SCOPED_TRACE(c.url);
        engine::PointerEventData e;
        // The event system's own dispatch of a release.
        EXPECT_TRUE(engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(c.button, e,
                                                                               &engine::IPointerUpHandler::OnPointerUp));
        EXPECT_EQ(sdk::Device::OpenedUrls().back(), c.url);
    }
}
