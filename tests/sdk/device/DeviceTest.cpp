/*
 * Checks that the device layer filters links before opening them and answers package questions
 * from a list kept in memory. Opened and refused links land in separate lists, and a refusal also
 * writes a log line, so a test can follow both paths without leaving the process.
 */
#include <gtest/gtest.h>

#include "sdk/device/Device.h"
#include "tests/support/EngineFixture.h"

using sdk::Device;

class DeviceTest : public testing_support::EngineFixture {
protected:
    DeviceTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(DeviceTest, OpensOnlyStoreLinksAndHttpsPages) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"market://details?id=com.cityworks.game", true},
        {"market://search?q=pub:CityWorks Studio", true},
        {"https://twitter.com/cityworks_studio", true},
        {"http://twitter.com/cityworks_studio", false},
        {"HTTPS://example.com", false},
        {"https:///path", false},
        {"market://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"", false},
    };
    int opened = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Device::OpenURL(c.url), c.opened);
        if (c.opened) {
            ++opened;
            EXPECT_EQ(Device::OpenedUrls().back(), c.url);
        } else {
            EXPECT_EQ(Device::RefusedUrls().back(), c.url);
        }
    }
    EXPECT_EQ(static_cast<int>(Device::OpenedUrls().size()), opened);
    // Of the 11 links 3 open, so 8 refusals must be logged, one line for each.
    EXPECT_EQ(log.Count("OpenURL refused"), static_cast<int>(std::size(cases)) - opened);
}

TEST_F(DeviceTest, InstalledPackagesAreOnlyLookedUpInTheRegistryAndEveryQuestionCounts) {
    EXPECT_EQ(Device::PackageQueryCount(), 0);
    EXPECT_FALSE(Device::HasLaunchIntentForPackage("com.example.road"));
    Device::AddInstalledPackage("com.example.road");
    EXPECT_TRUE(Device::HasLaunchIntentForPackage("com.example.road"));
    // Exact ids only: no prefix, case or shell reading of the text.
    for (const char* other : {"com.example", "COM.EXAMPLE.ROAD", "com.example.road ", "com.example.road;true", ""})
        EXPECT_FALSE(Device::HasLaunchIntentForPackage(other)) << other;
    Device::RemoveInstalledPackage("com.example.road");
    EXPECT_FALSE(Device::HasLaunchIntentForPackage("com.example.road"));
    // Questions with a negative answer count too: one before the package is added, one after, five
    // near misses and one after removal make 8. Adding and removing are not questions.
    EXPECT_EQ(Device::PackageQueryCount(), 8);
    EXPECT_TRUE(Device::InstalledPackages().empty());
}
