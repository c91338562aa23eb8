#include <gtest/gtest.h>

#include "sdk/analytics/Analytics.h"
#include "tests/support/EngineFixture.h"

using sdk::Analytics;
using sdk::DependencyStatus;

class AnalyticsSdkTest : public testing_support::EngineFixture {
protected:
    AnalyticsSdkTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

TEST_F(AnalyticsSdkTest, DependencyCheckAnswersOnALaterFrameNeverInsideTheRequest) {
    struct Case {
        DependencyStatus status;
        int frames;
    };
    for (auto c : {Case{DependencyStatus::Available, 1}, Case{DependencyStatus::UnavailableMissing, 3}}) {
        SCOPED_TRACE(sdk::DependencyStatusName(c.status));
        Analytics::ScriptDependencyCheck(c.status, c.frames);
        int calls = 0;
        DependencyStatus got = DependencyStatus::UnavailableOther;
        int askedAt = engine::Time::frameCount();
        Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            ++calls;
            got = s;
            EXPECT_EQ(engine::Time::frameCount(), askedAt + c.frames);
        });
        EXPECT_EQ(calls, 0);
        StepFrames(c.frames - 1);
        EXPECT_EQ(calls, 0);
        StepFrames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.status);
        StepFrames(3);
        EXPECT_EQ(calls, 1) << "a continuation runs once";
    }
    EXPECT_EQ(Analytics::DependencyChecks(), 2);
}

TEST_F(AnalyticsSdkTest, RecordsEventsAndSettings) {
    StepFrames(2);
    Analytics::LogEvent("Level3_1");
    Analytics::LogEvent("reward", "coins", 9000000000LL);
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::SetUserProperty(Analytics::kUserPropertySignUpMethod, "Google");
    Analytics::SetUserId("user");
    Analytics::SetSessionTimeoutDuration(1800000);

    const auto& e = Analytics::Events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "Level3_1");
    EXPECT_EQ(e[0].parameterName, "");
    EXPECT_EQ(e[0].frame, 2);
    EXPECT_EQ(e[1].parameterName, "coins");
    EXPECT_EQ(e[1].parameterValue, 9000000000LL);
    EXPECT_TRUE(Analytics::collectionEnabled());
    EXPECT_EQ(Analytics::userProperties().at("sign_up_method"), "Google");
    EXPECT_EQ(Analytics::userId(), "user");
    EXPECT_EQ(Analytics::sessionTimeoutMilliseconds(), 1800000);
}

TEST_F(AnalyticsSdkTest, EachRunStartsClean) {
    Analytics::LogEvent("before");
    Restart();
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_FALSE(Analytics::collectionEnabled());
}
