/*
 * Checks how OpenApp turns a store link into the address it opens, and that a click goes through
 * the device's check of addresses. The first test calls the conversion directly; the others put
 * the component on an object, step a frame for its start-up, and look at the opened and refused
 * lists or the log.
 */
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "promotion/core/QuelixPlatform.h"
#include "sdk/device/Device.h"
#include "services/OpenApp.h"
#include "tests/support/EngineFixture.h"

namespace {

class OpenAppTest : public testing_support::EngineFixture {};

TEST_F(OpenAppTest, StoreWebPagesOfAppsOpenInTheStoreApp) {
    const std::string web = "https://" + QuelixPlatform::storeHosts.androidWebHost + "/store/apps/";
    struct Case {
        std::string url, opened;
    };
    const Case cases[] = {
        {"market://details?id=com.example.road", "market://details?id=com.example.road"},
        {web + "details?id=com.example.road", "market://details?id=com.example.road"},
        {web + "dev?id=8123", "market://dev?id=8123"},
        {"marketplace-is-no-scheme", "marketplace-is-no-scheme"},  // begins with "market": as given
        {"https://other.example.com/store/apps/details?id=x", "https://other.example.com/store/apps/details?id=x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(OpenApp::StoreAppUrl(c.url), c.opened);
    }
}

TEST_F(OpenAppTest, TheButtonOnItsObjectOpensTheLinkThroughTheUrlGate) {
    auto object = engine::SceneObject::Create("StoreButton");
    auto button = object->AddComponent<engine::Button>();
    auto app = object->AddComponent<OpenApp>();
    app->url = "https://" + QuelixPlatform::storeHosts.androidWebHost + "/store/apps/details?id=com.example.road";
    StepFrames(1);
    button->onClick.Invoke();
    ASSERT_EQ(sdk::Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://details?id=com.example.road");

    // The link changes after start-up and the second click uses the new one, so url is read at the
    // click.
    app->url = "javascript:alert(1)";
    button->onClick.Invoke();
    EXPECT_EQ(sdk::Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(sdk::Device::RefusedUrls().back(), "javascript:alert(1)");
}

TEST_F(OpenAppTest, WithoutAButtonItSaysSo) {
    engine::SceneObject::Create("Bare")->AddComponent<OpenApp>();
    StepFrames(1);
    EXPECT_TRUE(log.Contains("OpenApp: no button on Bare"));
}

}  // namespace
