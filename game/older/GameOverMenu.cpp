/*
 * Watches GameData for a lost level and pops the menu up. Update calls Open on either sign of a
 * loss, and isOn, set there, keeps later frames from opening it again. Show and Hide also set
 * GameData::isStop, which halts and resumes the countdown in GameMain.
 */
#include "game/older/GameOverMenu.h"

#include "engine/tween/HashTween.h"
#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(GameOverMenu) {
    t.Field("chooseButton", &GameOverMenu::chooseButton);
    t.Field("retryButton", &GameOverMenu::retryButton);
    t.Field("backButton", &GameOverMenu::backButton);
    t.Field("gameOverSound", &GameOverMenu::gameOverSound);
    t.Field("isOn", &GameOverMenu::isOn);
    t.Method("Show", &GameOverMenu::Show);
    t.Method("Hide", &GameOverMenu::Hide);
    t.Method("PlayGameOverSound", &GameOverMenu::PlayGameOverSound);
}

using namespace engine;

void GameOverMenu::Start() {
    transform().SetLocalScale({0, 0, 1});
    older::Bind(retryButton, [] { older::Retry(); });
}

void GameOverMenu::OnEnable() {
    // A non-zero id means a listener is already held, so the button is not bound a second time.
    if (choose_ == 0) choose_ = older::Bind(chooseButton, [] { GameData::LoadChooseLevel(); });
    if (back_ == 0) back_ = older::Bind(backButton, [] { GameData::LoadStartSurface(); });
}

void GameOverMenu::OnDisable() {
    older::Unbind(chooseButton, choose_);
    older::Unbind(backButton, back_);
}

void GameOverMenu::Open() {
    Show();
    isOn = true;
    if (GameData::isOnBgm) Invoke("PlayGameOverSound", kSoundDelay);
}

void GameOverMenu::Update() {
    // Handles a loss flagged elsewhere. Open sets isOn, so the countdown test below cannot open
    // the menu again in the same frame.
    if (GameData::isGameOver && !isOn) Open();
    // A level won in the frame its countdown ran out stays won.
    if (GameData::gameTime <= 0 && !isOn && !GameData::isWin) {
        Open();
        // Tells the rest of the level about the loss; GameMain::Update stops the music on this
        // flag.
        GameData::isGameOver = true;
    }
}

void GameOverMenu::Show() {
    // Puts the scale back to zero so that the pop starts from nothing.
    transform().SetLocalScale({0, 0, 1});
    GameData::isStop = true;
    HashTween::ScaleTo(gameObject(), HashTween::Hash{{"scale", Vector3(1, 1, 1)},
                                                     {"time", kPopSeconds},
                                                     {"easetype", "easeOutBack"},
                                                     {"name", popName}});
}

void GameOverMenu::Hide() {
    // The tween has to stop first, or one still running would go on scaling the menu up after it
    // is hidden. isOn stays true, so Update does not reopen the menu.
    HashTween::StopByName(popName);
    transform().SetLocalScale({0, 0, 1});
    GameData::isStop = false;
}

void GameOverMenu::PlayGameOverSound() {
    if (!gameOverSound) return;
    gameOverSound->volume = GameData::bgmValue;
    gameOverSound->loop = false;
    gameOverSound->Play();
}
