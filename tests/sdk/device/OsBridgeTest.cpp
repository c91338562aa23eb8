/*
 * Checks static calls made by class and method name: the one known pair answers a time zone, other
 * names throw, and a failure can be scripted for a pair.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/device/OsBridge.h"
#include "tests/support/EngineFixture.h"

using sdk::OsBridge;

class OsBridgeTest : public testing_support::EngineFixture {
protected:
    OsBridgeTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(OsBridgeTest, TheDeviceInfoClassAnswersTheRunsZoneAndOtherNamesThrow) {
    EXPECT_EQ(OsBridge::CallStatic("com.system.deviceinfo.DeviceInfo", "getLocationZoneName"), "Europe/London");
    EXPECT_THROW(OsBridge::CallStatic("com.system.deviceinfo.DeviceInfo", "getCountry"), std::runtime_error);
    EXPECT_THROW(OsBridge::CallStatic("com.other.DeviceInfo", "getLocationZoneName"), std::runtime_error);
    // Calls that throw are counted as well: one answer and two exceptions make 3.
    EXPECT_EQ(OsBridge::StaticCalls(), 3);
}

TEST_F(OsBridgeTest, AScriptedFailureThrowsUntilCleared) {
    OsBridge::FailStaticCall(OsBridge::kDeviceInfoClass, OsBridge::kGetLocationZoneName, "bridge detached");
    try {
        OsBridge::CallStatic(OsBridge::kDeviceInfoClass, OsBridge::kGetLocationZoneName);
        // Without this line a call that returns normally would skip the catch block and the test
        // would pass.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bridge detached");
    }
    // Replaces the scripted failure for the same pair, after which the lookup answers again.
    OsBridge::FailStaticCall(OsBridge::kDeviceInfoClass, OsBridge::kGetLocationZoneName, "");
    EXPECT_EQ(OsBridge::CallStatic(OsBridge::kDeviceInfoClass, OsBridge::kGetLocationZoneName), "Europe/London");
}
