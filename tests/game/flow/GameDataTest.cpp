/*
 * Checks the game's shared state and its scene changes: what a reset clears, what a new run
 * restores, and how a delayed level load behaves. The values are static and outlive the objects in
 * a scene, so the tests write them directly and compare them after Reset or Restart. The delayed
 * load runs as a coroutine on a small component, which ties it to game time and to that
 * component's life.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "game/flow/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {
// Gives the coroutine an owner: StartCoroutine belongs to a component, and the wait ends when that
// component is destroyed.
class LevelButton : public engine::Component {
    ENGINE_COMPONENT(LevelButton, engine::Component)
public:
    void Press(float wait) { StartCoroutine(GameData::WaitAndLoadLevel(wait)); }
};
ENGINE_REGISTER(LevelButton) {}
}  // namespace

class GameDataTest : public testing_support::EngineFixture {
protected:
    // The scenes come from the data folder beside this source file, found through __FILE__.
    GameDataTest() : EngineFixture({.assetsRoot = (std::filesystem::path(__FILE__).parent_path() / "data").string()}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // The delayed loads are judged by the active scene's name, so each test starts from a
        // known one.
        ASSERT_TRUE(LoadScene("Plain"));
    }
};

TEST_F(GameDataTest, ResetClearsOnlyTheRunFlags) {
    GameData::isStop = GameData::isWin = GameData::isGameOver = true;
    // The level and sound settings get marked values, so that a reset reaching too far would show.
    GameData::currentLevel = 7;
    GameData::isOnSound = GameData::isOnBgm = false;
    GameData::soundValue = 0.4f;
    GameData::bgmValue = 0.6f;
    GameData::Reset();
    EXPECT_FALSE(GameData::isStop || GameData::isWin || GameData::isGameOver);
    EXPECT_EQ(GameData::currentLevel, 7);
    EXPECT_FALSE(GameData::isOnSound || GameData::isOnBgm);
    EXPECT_FLOAT_EQ(GameData::soundValue, 0.4f);
    EXPECT_FLOAT_EQ(GameData::bgmValue, 0.6f);
}

TEST_F(GameDataTest, ANewRunStartsFromTheInitialValues) {
    // Copies the values into a tuple, so the later writes do not alter the snapshot. A new field
    // has to be added here and to the writes below to be covered.
    auto values = [] {
        return std::make_tuple(GameData::isOnSound, GameData::isOnBgm, GameData::soundValue, GameData::bgmValue,
                               GameData::isPC, GameData::isStop, GameData::gameTime, GameData::isGameOver,
                               GameData::isWin, GameData::winGold, GameData::winGilver, GameData::winCopper,
                               GameData::currentLevel, GameData::totalLevel, GameData::isDebugVersioin,
                               GameData::isEnglisgVersion);
    };
    const auto atStart = values();
    // Everything a run may write, written.
    GameData::isOnSound = !GameData::isOnSound;
    GameData::isOnBgm = !GameData::isOnBgm;
    GameData::soundValue = 0.2f;
    GameData::bgmValue = 0.4f;
    // Flags whose starting value may be either are negated, so they differ from the snapshot in
    // any case.
    GameData::isPC = !GameData::isPC;
    GameData::isStop = true;
    GameData::gameTime = 3;
    GameData::isGameOver = true;
    GameData::isWin = true;
    GameData::winGold = 1;
    GameData::winGilver = 2;
    GameData::winCopper = 3;
    GameData::currentLevel = 9;
    GameData::totalLevel = 4;
    GameData::isDebugVersioin = !GameData::isDebugVersioin;
    GameData::isEnglisgVersion = !GameData::isEnglisgVersion;
    Restart();
    EXPECT_EQ(values(), atStart) << "the next run starts where this one started";
    // The comparison above shows only that the two runs agree; these lines pin some of the actual
    // values.
    EXPECT_FALSE(GameData::isStop);
    EXPECT_FLOAT_EQ(GameData::soundValue, 1);
    EXPECT_EQ(GameData::currentLevel, 1);
    EXPECT_FLOAT_EQ(GameData::gameTime, 30);
}

TEST_F(GameDataTest, WaitAndLoadLevelWaitsOnScaledTime) {
    auto button = engine::SceneObject::Create("Level03")->AddComponent<LevelButton>();
    button->Press(2);
    StepSeconds(1);
    // One of the two seconds has passed. The five seconds stepped at scale 0 must not count
    // towards the wait.
    engine::Time::SetTimeScale(0);
    StepSeconds(5);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Plain") << "the wait stands still at time scale 0";
    engine::Time::SetTimeScale(1);
    // This makes 1.9 seconds of scaled time, just short of 2. The next step brings it to 2.1 and
    // the level loads.
    StepSeconds(0.9f);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Plain");
    StepSeconds(0.2f);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "LoadLevelScene");
}

TEST_F(GameDataTest, WaitAndLoadLevelEndsWithItsObject) {
    auto button = engine::SceneObject::Create("Level03")->AddComponent<LevelButton>();
    button->Press(2);
    StepSeconds(1);
    GameData::LoadChooseLevel();  // the scene change destroys the button
    // Longer than the one second the wait had left, so a coroutine that survived would have
    // replaced ChooseLevel by now.
    StepSeconds(3);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "ChooseLevel");
}

TEST_F(GameDataTest, SceneShortcutsAndMoreGames) {
    GameData::LoadStartSurface();
    // The active scene's name is read after a frame, which gives the requested load time to take
    // effect.
    StepFrames(1);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "StartSurface");
    GameData::MoreGames();
    EXPECT_EQ(log.Count("MoreGame"), 1);
}
