/*
 * Holds static game state and the scene changes that go with it. Static fields outlive an engine,
 * so a system constructed with each engine puts them back to their starting values. Those values
 * appear twice, in the definitions and in RestoreInitialValues, and the two lists have to agree.
 */
#include "game/flow/GameData.h"

#include "engine/sprite2d/UIItem.h"

// The methods are static, so the lambdas take an instance only to fit the registration and ignore
// it.
ENGINE_REGISTER(GameData) {
    t.Method("MoreGames", [](GameData&) { GameData::MoreGames(); });
    t.Method("LoadChooseLevel", [](GameData&) { GameData::LoadChooseLevel(); });
    t.Method("LoadStartSurface", [](GameData&) { GameData::LoadStartSurface(); });
}

bool GameData::isOnSound = true;
bool GameData::isOnBgm = true;
float GameData::soundValue = 1;
float GameData::bgmValue = 1;
bool GameData::isPC = true;
bool GameData::isStop = false;
float GameData::gameTime = 30;
bool GameData::isGameOver = false;
bool GameData::isWin = false;
int GameData::winGold = 20;
int GameData::winGilver = 10;
int GameData::winCopper = 5;
int GameData::currentLevel = 1;
int GameData::totalLevel = 20;
bool GameData::isDebugVersioin = false;
bool GameData::isEnglisgVersion = false;
engine::Ref<engine::SceneObject> GameData::loadingPlayerPrefs;

namespace {
// Each engine is one run of the game, so it starts from the initial values.
class GameDataRunState : public engine::System {
public:
    // Without this, a second engine in the same process would begin with the level and flags left
    // by the first.
    GameDataRunState() { GameData::RestoreInitialValues(); }
};
}  // namespace

ENGINE_SYSTEM(GameDataRunState, 100);

// A new static field needs a line here too, or its value carries over into the next run.
void GameData::RestoreInitialValues() {
    isOnSound = true;
    isOnBgm = true;
    soundValue = 1;
    bgmValue = 1;
    isPC = true;
    isStop = false;
    gameTime = 30;
    isGameOver = false;
    isWin = false;
    winGold = 20;
    winGilver = 10;
    winCopper = 5;
    currentLevel = 1;
    totalLevel = 20;
    isDebugVersioin = false;
    isEnglisgVersion = false;
    // This empties the reference; it is not GameData::Reset.
    loadingPlayerPrefs.Reset();
}

// Leaves gameTime, currentLevel and the sound settings alone, so a restarted level needs its time
// set separately.
void GameData::Reset() {
    isGameOver = false;
    isStop = false;
    isWin = false;
}

// soundValue is neither read nor changed: with it at 0.4, switching on still gives a click volume
// of 1.
void GameData::SetSound(bool isOn) {
    isOnSound = isOn;
    engine::UIItem::SetClickSoundVolume(isOn ? 1.0f : 0.0f);
}

// waitTime is taken by value, so it stays valid while the coroutine is suspended.
engine::Task GameData::WaitAndLoadLevel(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    engine::Scenes::LoadScene("LoadLevelScene");
}

// The template is empty after RestoreInitialValues, so it has to be assigned before this call.
engine::Ref<engine::SceneObject> GameData::InstantiateLoading() { return engine::Instantiate(loadingPlayerPrefs); }

void GameData::MoreGames() { engine::Log::Info("MoreGame"); }
void GameData::LoadChooseLevel() { engine::Scenes::LoadScene("ChooseLevel"); }
void GameData::LoadStartSurface() { engine::Scenes::LoadScene("StartSurface"); }
