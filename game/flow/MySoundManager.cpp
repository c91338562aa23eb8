#include "game/flow/MySoundManager.h"

#include "engine/audio/Audio.h"
#include "game/flow/MyGameManager.h"

std::unique_ptr<MySoundManager> MySoundManager::single;

namespace {
// The switches mute what they name at once: music and every other sound (cues played directly
// through the toolkit and the vehicle's engine included). Applied every frame just before the
// toolkit mixes, so a switch flipped during a frame is heard in that frame's mix.
class SoundSwitches : public engine::System {
public:
    void Render() override {
        const auto& gm = MyGameManager::single;
        engine::Audio::SetMuted(engine::AudioBus::Music, gm && !gm->IsBgmOn);
        engine::Audio::SetMuted(engine::AudioBus::Sounds, gm && !gm->IsSoundOn);
    }
};
}  // namespace

ENGINE_SYSTEM(SoundSwitches, 290);  // before the audio toolkit's system (300)

MySoundManager& MySoundManager::GetInstance() {
    if (!single) single = std::make_unique<MySoundManager>();
    return *single;
}

// Without a game state (the editor's edit mode) the switches count as off.
bool MySoundManager::BgmOn() {
    auto gm = MyGameManager::GetInstance();
    return gm && gm->IsBgmOn;
}
bool MySoundManager::SoundOn() {
    auto gm = MyGameManager::GetInstance();
    return gm && gm->IsSoundOn;
}

void MySoundManager::PlayBgm(BgmType type) {
    if (!BgmOn()) return;
    if (type == BgmType::GameBgm)
        engine::Audio::PlayMusic(gameBgmStr);
    else if (type == BgmType::MainmenuBgm)
        engine::Audio::PlayMusic(mainmenuBgmStr);
}

void MySoundManager::PlayBgm(BgmType type, float audioTime) {
    if (!BgmOn()) return;
    if (type == BgmType::GameBgm)
        engine::Audio::PlayMusic(gameBgmStr);
    else if (type == BgmType::MainmenuBgm)
        engine::Audio::PlayMusic(mainmenuBgmStr, 1, 0, audioTime);
}

void MySoundManager::StopBgm() { engine::Audio::StopMusic(); }

void MySoundManager::PlaySound(const std::string& soundId) {
    if (SoundOn()) engine::Audio::PlaySound(soundId);
}

void MySoundManager::PlaySound(const std::string& soundId, float dalayTime) {
    if (SoundOn()) engine::Audio::PlaySound(soundId, 1, dalayTime);
}
