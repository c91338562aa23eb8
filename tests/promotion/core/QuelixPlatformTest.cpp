/*
 * Checks how store links are recognised, rewritten and opened, and how installed apps are looked
 * up. A platform's row of URL headers decides what kind of link it is and which id it carries; the
 * link is then rebuilt in store app or web form and handed to the device, which records what it
 * opened or refused. Install queries go to a cache per platform before the device's package
 * registry. One fixture runs as a device and the other as the editor, where links take the web
 * form and installs can be simulated. Hosts, cache and platform source are static, so a change
 * outlasts the call that made it.
 */
#include "promotion/core/QuelixPlatform.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "sdk/device/Device.h"
#include "tests/support/EngineFixture.h"

using sdk::Device;
using PlatformType = QuelixPlatformType;

namespace {

// Ends with a slash, so a header and an id can be appended directly, as in kWeb + "dev?id=5".
const std::string kWeb = "https://store.example.com/store/apps/";

class QuelixPlatformTest : public testing_support::EngineFixture {
protected:
    QuelixPlatformTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

// Differs from the fixture above in the editor flag alone.
class QuelixPlatformEditorTest : public testing_support::EngineFixture {
protected:
    QuelixPlatformEditorTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .editor = true}) {}
};

}  // namespace

TEST_F(QuelixPlatformTest, TheTableHoldsOneRowForAndroidAndOneForIos) {
    const auto& rows = QuelixPlatform::QuelixUrlKeys::urlKeys();
    ASSERT_EQ(rows.size(), 2u);
    const auto* android = QuelixPlatform::QuelixUrlKeys::GetQuelixUrlKeys(PlatformType::Android);
    ASSERT_TRUE(android);
    EXPECT_EQ(android->appUrlIdHeader, "details?id=");
    EXPECT_EQ(android->publisherUrlIdHeader, "dev?id=");
    EXPECT_EQ(android->publisherBrowerUrlNameHeader, "developer?id=");
    EXPECT_EQ(android->publisherAppStoreUrlNameHeader, "search?q=pub:");
    EXPECT_EQ(android->appStoreUrlStart, "market://");
    EXPECT_EQ(android->browerUrlStart, kWeb);
    // The text leaves out two fields of the row, the publisher name header for the browser and the
    // browser start.
    EXPECT_EQ(android->ToString(), "[Android, details?id=, dev?id=, search?q=pub:, market://]");
    const auto* ios = QuelixPlatform::QuelixUrlKeys::GetQuelixUrlKeys(PlatformType::IOS);
    ASSERT_TRUE(ios);
    EXPECT_EQ(ios->appUrlIdHeader, "app/id");
    EXPECT_EQ(ios->publisherUrlIdHeader, "developer/id");
    EXPECT_EQ(ios->publisherBrowerUrlNameHeader, "");
    EXPECT_EQ(ios->appStoreUrlStart, "itms://apps.example.com/");
    EXPECT_EQ(ios->browerUrlStart, "https://apps.example.com/");
    // A platform without a row gives null and a log line, so callers have to check the pointer
    // before using it.
    for (PlatformType none : {PlatformType::Unknown, PlatformType::Android_TapTap}) {
        EXPECT_EQ(QuelixPlatform::QuelixUrlKeys::GetQuelixUrlKeys(none), nullptr);
        EXPECT_TRUE(log.Contains("Didn't find " + engine::EnumName(none) + " url keys configure"));
    }
}

TEST_F(QuelixPlatformTest, OnTheDeviceStoreUrlsOpenInTheStoreAppAndEverythingPassesTheGate) {
    // An empty opened together with refused tells a link the gate turned down from one that did
    // not get as far as the gate.
    struct Case {
        const char* url;
        std::string opened;  // "" when nothing is opened
        bool refused;        // the gate refused it
    };
    const Case cases[] = {
        {"market://details?id=com.example.road", "market://details?id=com.example.road", false},
        {"https://store.example.com/store/apps/details?id=com.example.road", "market://details?id=com.example.road",
         false},
        {"https://store.example.com/store/apps/developer?id=Road Works", "market://search?q=pub:Road Works", false},
        {"market://search?q=pub:Road Works", "market://search?q=pub:Road Works", false},
        {"https://store.example.com/store/apps/dev?id=8123", kWeb + "dev?id=8123", false},
        // Case-insensitive, last occurrence, the rest of the URL kept.
        {"HTTPS://STORE.EXAMPLE.COM/STORE/APPS/DETAILS?ID=com.Example.Road", "market://details?id=com.Example.Road",
         false},
        {"https://x.test/details?id=com.a&ref=details?id=com.b", "market://details?id=com.b", false},
        {"market://details?id=com.example.road&hl=en", "market://details?id=com.example.road&hl=en", false},
        // No header: opened as given, so the gate decides.
        {"https://example.com/news", "https://example.com/news", false},
        {"com.example.road", "", true},
        {"javascript:alert(1)", "", true},
        {"file:///etc/passwd", "", true},
        {"", "", false},
    };
    int refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The device's record grows over all cases, so each case compares with the size it started
        // from.
        size_t before = Device::OpenedUrls().size();
        EXPECT_EQ(QuelixPlatform::OpenMarketPage(c.url, PlatformType::Android), c.opened);
        // This form takes the platform from the manager and returns whether something was opened.
        // It opens the same link a second time, which is why the record must grow by two.
        EXPECT_EQ(QuelixPlatform::OpenMarketPage(c.url), !c.opened.empty());  // the manager's platform: Android
        if (!c.opened.empty()) {
            ASSERT_EQ(Device::OpenedUrls().size(), before + 2);
            EXPECT_EQ(Device::OpenedUrls().back(), c.opened);
        } else {
            EXPECT_EQ(Device::OpenedUrls().size(), before);
        }
        // The empty URL is neither opened nor refused. It stops earlier with a log line, so it
        // must not add to the count.
        if (c.refused) {
            refused += 2;
            EXPECT_EQ(Device::RefusedUrls().back(), c.url);
        }
    }
    // Comparing the exact total also catches a refusal in a case that did not expect one.
    EXPECT_EQ(static_cast<int>(Device::RefusedUrls().size()), refused);
    EXPECT_EQ(log.Count("OpenURL refused"), refused);
    EXPECT_TRUE(log.Contains("Empty appOrPublisherUrl"));
    EXPECT_TRUE(log.Contains("Unknown Type Url:  com.example.road --> with : [Android,"));

    // iOS links convert to the iOS store's forms, which this device's gate does not open.
    EXPECT_EQ(QuelixPlatform::OpenMarketPage("https://apps.example.com/app/id42", PlatformType::IOS), "");
    // The refused URL is the converted one, so the gate sees a link after the rewriting and not
    // before it.
    EXPECT_EQ(Device::RefusedUrls().back(), "itms://apps.example.com/app/id42");
    // A platform without a row opens the URL as given.
    EXPECT_EQ(QuelixPlatform::OpenMarketPage("market://details?id=a", PlatformType::Unknown), "market://details?id=a");
}

TEST_F(QuelixPlatformTest, IdsComeFromTheFirstMatchingHeaderInTheirOrder) {
    const auto* row = QuelixPlatform::QuelixUrlKeys::GetQuelixUrlKeys(PlatformType::Android);
    struct Case {
        const char* url;
        bool ok, app, name, id;
        const char* result;
    };
    // The three flags tell an app link, a publisher name and a publisher id apart, and at most one
    // is set. Without a match all are false and the result is the whole input, so "com.bare" comes
    // back as its own id.
    for (const auto& c : {
             Case{"market://details?id=com.a", true, true, false, false, "com.a"},
             Case{"https://h/store/apps/developer?id=Pub", true, false, true, false, "Pub"},
             Case{"market://search?q=pub:Pub", true, false, true, false, "Pub"},
             Case{"https://h/store/apps/dev?id=77", true, false, false, true, "77"},
             // The app header wins over a publisher header anywhere in the URL.
             Case{"https://h/dev?id=77&x=details?id=com.a", true, true, false, false, "com.a"},
             Case{"com.bare", false, false, false, false, "com.bare"},
             Case{"", false, false, false, false, ""},
         }) {
        SCOPED_TRACE(c.url);
        // The outputs start with wrong values, so a path that forgets to set one of them, even
        // when nothing matches, fails the checks below.
        bool app = true, name = true, id = true;
        std::string result = "stale";
        EXPECT_EQ(row->GetTargetId(c.url, app, name, id, result), c.ok);
        EXPECT_EQ(app, c.app);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(row->GetTargetId(c.url), c.result);
    }
    // Without a row the result is empty, unlike a URL that the row does not recognise, which comes
    // back as it was.
    EXPECT_EQ(QuelixPlatform::GetTargetId("market://details?id=com.a", PlatformType::Unknown), "");
    // The browser form on request, on a device too.
    EXPECT_EQ(row->CheckTargetUrl("market://details?id=com.a", true), kWeb + "details?id=com.a");
    // The header changes along with the start: the store app's "search?q=pub:" becomes the web's
    // "developer?id=".
    EXPECT_EQ(row->CheckTargetUrl("market://search?q=pub:Pub", true), kWeb + "developer?id=Pub");
    EXPECT_EQ(row->CheckTargetUrl("market://search?q=pub:Pub"), "market://search?q=pub:Pub");
}

TEST_F(QuelixPlatformTest, TheStoresWebHostIsASetting) {
    // The host is changed after the fixture has started and already counts for the next call. A
    // publisher id link is used because it goes to the web on a device too, where the host shows.
    QuelixPlatform::storeHosts.androidWebHost = "shop.test";
    EXPECT_EQ(QuelixPlatform::OpenMarketPage("market://dev?id=5", PlatformType::Android), "https://shop.test/store/apps/dev?id=5");
    // The hosts are static and must be put back, or later tests that compare with kWeb would get
    // shop.test.
    QuelixPlatform::storeHosts = {};
}

TEST_F(QuelixPlatformEditorTest, InTheEditorEveryRecognisedUrlOpensInTheBrowser) {
    for (const auto& [url, opened] : {
             std::pair{"market://details?id=com.a", kWeb + "details?id=com.a"},
             std::pair{"market://search?q=pub:Pub", kWeb + "developer?id=Pub"},
             std::pair{"https://h/developer?id=Pub", kWeb + "developer?id=Pub"},
             std::pair{"market://dev?id=9", kWeb + "dev?id=9"},
         }) {
        SCOPED_TRACE(url);
        EXPECT_EQ(QuelixPlatform::OpenMarketPage(url, PlatformType::Android), opened);
    }
}

TEST_F(QuelixPlatformTest, InstalledAppsAreCachedPerPlatformAndMissingOnesAskedEachTime) {
    const std::string url = "https://store.example.com/store/apps/details?id=com.example.road";
    EXPECT_FALSE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));
    EXPECT_FALSE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));
    EXPECT_EQ(Device::PackageQueryCount(), 2);  // no cache of negative answers

    Device::AddInstalledPackage("com.example.road");
    // This is the third query and the first to succeed, so its answer is kept. The removal below
    // goes unnoticed for that reason and the count stays at 3.
    EXPECT_TRUE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));
    EXPECT_EQ(log.Count("com.example.road has Installed"), 1);
    Device::RemoveInstalledPackage("com.example.road");
    EXPECT_TRUE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));  // from the cache
    EXPECT_EQ(Device::PackageQueryCount(), 3);
    // The cache stores the URL as it was passed, not the package id taken from it.
    EXPECT_EQ(QuelixPlatform::cacheInstalledInfos[PlatformType::Android], std::vector<std::string>{url});
    // On a device the cache outlives the manager's re-initialisation.
    QuelixPlatform::ClearCacheInstalledInfos();
    EXPECT_TRUE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));
    EXPECT_EQ(Device::PackageQueryCount(), 3);

    // A bare package id is its own id.
    Device::AddInstalledPackage("com.example.bare");
    EXPECT_TRUE(QuelixPlatform::IsInstalled(PlatformType::Android, "com.example.bare", 0));
    // A simulation probability does nothing outside the editor.
    EXPECT_FALSE(QuelixPlatform::IsInstalled(PlatformType::Android, "market://details?id=com.example.none", 5));

    // The URL is cached for Android at this point, yet the other platforms answer false. The cache
    // is kept apart by platform, and the unchanged count shows that the registry is not asked for
    // them.
    for (PlatformType other : {PlatformType::IOS, PlatformType::Unknown, PlatformType::Android_TapTap}) {
        SCOPED_TRACE(engine::EnumName(other));
        int queries = Device::PackageQueryCount();
        EXPECT_FALSE(QuelixPlatform::IsInstalled(other, url, 0));
        EXPECT_TRUE(log.Contains("didn't integrate IsInstalled method of Platform:(" + engine::EnumName(other) + ")"));
        EXPECT_EQ(Device::PackageQueryCount(), queries);
    }
    EXPECT_FALSE(QuelixPlatform::IsInstalled(PlatformType::Android, "", 0));
    EXPECT_TRUE(log.Contains("Empty Bundle"));

    // The record form asks for the manager's platform.
    QuelixResponseGameInfo game;
    game.url = url;
    EXPECT_TRUE(QuelixPlatform::IsInstalled(game));
    // The same record now gives false, because the platform is read from this source at each call
    // and not stored with the game.
    QuelixPlatform::platformSource = [] { return PlatformType::IOS; };
    EXPECT_EQ(QuelixPlatform::GetTargetQuelixPlatform(), PlatformType::IOS);
    EXPECT_FALSE(QuelixPlatform::IsInstalled(game));
}

TEST_F(QuelixPlatformEditorTest, TheEditorSimulatesInstallsAndForgetsThemOnClear) {
    const std::string url = "market://details?id=com.example.road";
    EXPECT_FALSE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));  // no simulation: the registry
    EXPECT_EQ(Device::PackageQueryCount(), 1);
    // A probability of 2 makes the simulation succeed whatever is drawn. The package is not in the
    // registry, so the true answer can come from nowhere else.
    EXPECT_TRUE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 2.0f));  // above any draw
    EXPECT_TRUE(log.Contains("Simulate (" + url + ") is Installed"));
    EXPECT_TRUE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));  // cached
    // Still the one query from the first call: neither a simulated install nor a cached one asks
    // the registry.
    EXPECT_EQ(Device::PackageQueryCount(), 1);
    QuelixPlatform::ClearCacheInstalledInfos();
    EXPECT_FALSE(QuelixPlatform::IsInstalled(PlatformType::Android, url, 0));
    // About a quarter install at 0.25, on any platform in the editor; misses are not cached.
    int installs = 0;
    // The fixed seed makes the draws repeatable. 400 draws at 0.25 give about 100 installs with a
    // standard deviation near 9, so the limits of 60 and 140 leave ample room. Each name is used
    // once, so no answer comes from the cache.
    engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) installs += QuelixPlatform::IsInstalled(PlatformType::IOS, "u" + std::to_string(i), 0.25f);
    EXPECT_GT(installs, 60);
    EXPECT_LT(installs, 140);
    EXPECT_EQ(QuelixPlatform::cacheInstalledInfos[PlatformType::IOS].size(), static_cast<size_t>(installs));
}
