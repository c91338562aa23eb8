#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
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
        StepSeconds(11);
    }
};

TEST_F(SocialButtonsTest, EachOpensItsPageAfterAnUncountedEvent) {
    struct Case {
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
        EXPECT_FALSE(engine::Prefs::HasKey(c.event));
    }
}

TEST_F(SocialButtonsTest, ALinkWithAnotherSchemeIsRefused) {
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
    EXPECT_EQ(engine::Prefs::GetInt("cover tap times {0}"), 1);
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://search?q=pub:CityWorks Studio");
}
