/*
 * Checks how device facts are obtained: the location zone through the operating system bridge on
 * Android, an empty zone with a log line elsewhere, and the identifier and language from the
 * engine. The bridge's call counter and the captured log show which path was taken.
 */
#include <gtest/gtest.h>

#include "sdk/device/OsBridge.h"
#include "services/DeviceInfo.h"
#include "tests/support/EngineFixture.h"

class DeviceInfoTest : public testing_support::EngineFixture {
protected:
    // These tests open no scenes, so the build list is not loaded.
    DeviceInfoTest() : EngineFixture({.loadBuildList = false}) {}
};

TEST_F(DeviceInfoTest, LocationZoneOnEachPlatform) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* zone;
        engine::LogLevel level;  // of the unsupported-platform line, when there is one
        const char* line;
    };
    // The value 9 has no name, so the line prints it as Platform9 and logs an error, while the
    // known Editor only gets an info line.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, "Europe/London", engine::LogLevel::Info, nullptr},
        {engine::RuntimePlatform::Editor, "", engine::LogLevel::Info,
         "GetCountryZone. UnSupport platform:(Editor), return empty"},
        {static_cast<engine::RuntimePlatform>(9), "", engine::LogLevel::Error,
         "GetCountryZone. UnSupport platform:(Platform9), return empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DeviceInfo::PlatformName(c.platform));
        log.Clear();
        // The counter runs on across cases, so the difference is what is compared.
        const int calls = sdk::OsBridge::StaticCalls();
        EXPECT_EQ(DeviceInfo::GetLocationZoneName(c.platform), c.zone);
        EXPECT_EQ(sdk::OsBridge::StaticCalls() - calls, c.line ? 0 : 1) << "only Android asks the bridge";
        if (c.line) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].text, c.line);
            EXPECT_EQ(log.lines()[0].level, c.level);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
    EXPECT_EQ(DeviceInfo::GetLocationZoneName(), "Europe/London") << "the run stands in for an Android phone";
}

TEST_F(DeviceInfoTest, AFailingBridgeGivesAnEmptyZoneAndAnErrorLine) {
    // The failure is caught and becomes an empty zone; the bridge's message ends up in the log
    // line.
    sdk::OsBridge::FailStaticCall(sdk::OsBridge::kDeviceInfoClass, sdk::OsBridge::kGetLocationZoneName, "no class");
    EXPECT_EQ(DeviceInfo::GetLocationZoneName(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "GetLocal Exption: no class");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
}

TEST_F(DeviceInfoTest, TheUniqueIdentifierIsTheEnginesInstallationId) {
    EXPECT_FALSE(DeviceInfo::GetUniqueIdentifier().empty());
    EXPECT_EQ(DeviceInfo::GetUniqueIdentifier(), engine::App::deviceUniqueIdentifier());
    EXPECT_EQ(DeviceInfo::GetLanguage(), engine::App::systemLanguage());
}
