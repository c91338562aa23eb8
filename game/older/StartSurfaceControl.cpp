/*
 * Runs the start screen: restores the switches into GameData, flies three buttons in and leads
 * each button to its scene or action. Start restores before any animation, so the music already
 * follows the stored switch. StartGame leaves through a coroutine to give the start sound time to
 * play, whereas settings and help load their scenes at once.
 */
#include "game/older/StartSurfaceControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TypedTween.h"
#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(StartSurfaceControl) {
    t.Field("b_StartGame", &StartSurfaceControl::b_StartGame);
    t.Field("b_MoreGame", &StartSurfaceControl::b_MoreGame);
    t.Field("b_Setting", &StartSurfaceControl::b_Setting);
    t.Field("b_Help", &StartSurfaceControl::b_Help);
    t.Field("b_Quit", &StartSurfaceControl::b_Quit);
    t.Field("loadingPlayerPrefs", &StartSurfaceControl::loadingPlayerPrefs);
    t.Method("StartGame", &StartSurfaceControl::StartGame);
    t.Method("Setting", &StartSurfaceControl::Setting);
    t.Method("OnHelp", &StartSurfaceControl::OnHelp);
    t.Method("Quit", &StartSurfaceControl::Quit);
}

void StartSurfaceControl::OnEnable() {
    engine::Ref<StartSurfaceControl> self(this);
    auto call = [self](void (StartSurfaceControl::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    older::Bind(b_StartGame, call(&StartSurfaceControl::StartGame));
    older::Bind(b_Setting, call(&StartSurfaceControl::Setting));
    older::Bind(b_Help, call(&StartSurfaceControl::OnHelp));
    older::Bind(b_Quit, call(&StartSurfaceControl::Quit));
    older::Bind(b_MoreGame, [] { GameData::MoreGames(); });
}

// Reads what the settings screen stores: 1.6 means on, 0.6 means off. The limit sits just above 1
// because a switch turned off at full volume is stored as exactly 1. Only the switch is taken from
// the number, and the volume part is dropped. Both music values must be set before
// ApplyMusicSwitch reads them.
void StartSurfaceControl::RestorePrefs() {
    if (engine::App::platform() == engine::RuntimePlatform::Android) GameData::isPC = false;
    GameData::isEnglisgVersion = true;
    GameData::isOnSound = engine::Prefs::GetFloat("SoundValue", 2) > kSwitchOnAbove;
    GameData::soundValue = 1;
    GameData::isOnBgm = engine::Prefs::GetFloat("BgmValue", 2) > kSwitchOnAbove;
    GameData::bgmValue = 1;
    older::ApplyMusicSwitch();
}

// from is an offset, not a position: a button placed at (3, 1, 0) with offset (-5, 2, 0) starts at
// (-2, 3, 0) and moves back to (3, 1, 0). The place is read before the shift, since it is the
// target.
void StartSurfaceControl::FlyIn(const engine::Ref<engine::UIItem>& button, engine::Vector3 from) {
    if (!button) return;
    engine::Transform& t = button->transform();
    const engine::Vector3 place = t.position();
    t.SetPosition(place + from);
    engine::tw::Move(t, place, kFlyInSeconds).SetEase(engine::Ease::OutExpo);
}

void StartSurfaceControl::Start() {
    GameData::loadingPlayerPrefs = loadingPlayerPrefs;
    RestorePrefs();
    FlyIn(b_MoreGame, {-5, 2, 0});
    FlyIn(b_Help, {-4, 3, 0});
    FlyIn(b_Setting, {-3, 2, 0});
}

void StartSurfaceControl::Update() {
    if (older::BackReleased()) engine::App::Quit();
}

void StartSurfaceControl::StartGame() {
    // With sound off the music is left playing until the scene changes.
    if (GameData::isOnSound) {
        if (auto music = older::MenuMusic()) music->Stop();
        auto sound =
            b_StartGame ? b_StartGame->GetComponent<engine::AudioSource>() : engine::Ref<engine::AudioSource>();
        if (sound) {
            sound->SetVolume(GameData::soundValue);
            sound->Play();
        }
    }
    // The wait depends on the switch alone, so with sound on it lasts 1.5 s even if the button has
    // no sound source.
    StartCoroutine(WaitAndLoadChooseLevel(GameData::isOnSound));
}

engine::Task StartSurfaceControl::WaitAndLoadChooseLevel(bool afterSound) {
    if (afterSound)
        co_await engine::WaitForSeconds(kStartSoundWait);
    else
        co_await engine::NextFrame();
    engine::Scenes::LoadScene("ChooseLevel");
}

void StartSurfaceControl::Setting() {
    engine::Scenes::LoadScene("Setting");
    engine::Log::Info("Setting", this);
}

void StartSurfaceControl::OnHelp() {
    engine::Log::Info("Help", this);
    engine::Scenes::LoadScene("Help");
}

void StartSurfaceControl::Quit() { engine::App::Quit(); }
