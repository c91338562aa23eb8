#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "services/RatemeLevelHandler.h"
#include "tests/support/EngineFixture.h"

using engine::Prefs;

class RatemeLevelHandlerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Conver"));
    }
    // Wins a level; returns how often its callback ran during the call.
    int Win(const std::string& id) {
        int runs = 0;
        RatemeLevelHandler::GetInstance()->CompleteLevel(id, [&runs] { ++runs; });
        return runs;
    }
    int Prompts() { return Prefs::GetInt("Rateme_nowShowRateme"); }
};

TEST_F(RatemeLevelHandlerTest, MadeFromItsTemplateAndKept) {
    auto h = RatemeLevelHandler::GetInstance();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->gameObject().name, "RatemeLevelHandler");
    EXPECT_EQ(RatemeLevelHandler::Instance(), h);
    ASSERT_TRUE(LoadScene("Help"));
    EXPECT_EQ(RatemeLevelHandler::UnSafeInstance(), h);

    auto copy = engine::Instantiate(engine::Templates::Load("RatemeLevelHandler"));
    StepFrames(1);
    EXPECT_FALSE(copy) << "a later copy destroys itself";
    EXPECT_EQ(RatemeLevelHandler::UnSafeInstance(), h);
}

TEST_F(RatemeLevelHandlerTest, ThirdDistinctLevelPromptsAndEveryCallbackRunsOnce) {
    EXPECT_EQ(Win("1"), 1);
    EXPECT_EQ(Win("2"), 1);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(Win("3"), 1);
    EXPECT_EQ(Prompts(), 1);
    EXPECT_EQ(Prefs::GetString("Rateme_nowLevel"), "1,2,3");
    EXPECT_EQ(Prefs::GetString("Rateme_preLevel"), "1,2,3");
    EXPECT_FALSE(RatemeLevelHandler::UnSafeInstance()->canShowDialgoNow);
    EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 3);

    EXPECT_EQ(Win("3"), 1);
    EXPECT_TRUE(log.Contains(" Already have target ID : 3"));
    EXPECT_EQ(Prefs::GetString("Rateme_nowLevel"), "1,2,3");
    EXPECT_EQ(Prompts(), 1);

    RatemeLevelHandler::GetInstance()->OnRatemeDialogClose();  // a second close runs nothing
}

TEST_F(RatemeLevelHandlerTest, TwoPromptsPerRunThenTheNextRunPromptsAtOnce) {
    for (int level = 1; level <= 9; ++level) Win(std::to_string(level));
    EXPECT_EQ(Prompts(), 2) << "prompted at levels 3 and 6; level 9 is over the limit";
    EXPECT_EQ(Prefs::GetString("Rateme_preLevel"), "1,2,3,4,5,6");

    Restart();
    ASSERT_TRUE(LoadScene("Conver"));
    auto h = RatemeLevelHandler::GetInstance();
    EXPECT_EQ(Prompts(), 0) << "the count restarts in every run";
    EXPECT_TRUE(h->canShowDialgoNow);
    EXPECT_TRUE(log.Contains("Rest Reteme Count Limit : 0"));
    Win("1");  // a replayed level
    EXPECT_EQ(Prompts(), 1);
}

TEST_F(RatemeLevelHandlerTest, NoPromptOnceDisabled) {
    Prefs::SetInt("ratemeDisabled", 1);
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(Win(std::to_string(level)), 1);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_TRUE(log.Contains("Is Diable : True"));
}

TEST_F(RatemeLevelHandlerTest, WithoutTheCompletionMenuRuleThePromptWaitsForASceneLoad) {
    auto h = RatemeLevelHandler::GetInstance();
    h->onlyShowDiaglogAfterGameCompleteMenu = false;
    for (const char* id : {"1", "2", "3"}) EXPECT_EQ(Win(id), 1);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_TRUE(h->canShowDialgoNow);
    ASSERT_TRUE(LoadScene("LevelSelect"));
    EXPECT_EQ(Prompts(), 1);
    EXPECT_TRUE(h->sceneChangeFlagWhileDelay);
}

TEST_F(RatemeLevelHandlerTest, CountingOnlyThisRunsLevels) {
    Prefs::SetString("Rateme_nowLevel", "1,2,3,4");
    auto original = engine::Templates::Load("RatemeLevelHandler");
    original->GetComponent<RatemeLevelHandler>()->countLevelOnlyCurrentPlay = true;
    auto h = RatemeLevelHandler::GetInstance();
    EXPECT_EQ(Prefs::GetString("Rateme_preLevel"), "1,2,3,4");
    EXPECT_FALSE(h->canShowDialgoNow);
    Win("5");
    Win("6");
    EXPECT_EQ(Prompts(), 0);
    Win("7");
    EXPECT_EQ(Prompts(), 1);
}

TEST(RatemeListText, SplitAndJoin) {
    struct Case {
        const char* text;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {"1,2,3", {"1", "2", "3"}}, {"", {}}, {",a", {"a"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got{"stale"};
        RatemeLevelHandler::String2List(c.text, got);
        EXPECT_EQ(got, c.list);
    }
    EXPECT_EQ(RatemeLevelHandler::String2Array(""), std::vector<std::string>{""});
    EXPECT_EQ(RatemeLevelHandler::List2String({}), "");
    EXPECT_EQ(RatemeLevelHandler::List2String({"1", "2"}), "1,2");
}
