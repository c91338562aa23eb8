#pragma once
// Music and sound cues of the game over the audio toolkit, gated by the switches of
// MyGameManager (each gated call obtains MyGameManager, creating it when needed). A plain object,
// one per process, created on first use. A switch that is off also mutes its bus of the mix from
// the frame it changes: music for IsBgmOn, every other sound for IsSoundOn.
#include <memory>
#include <string>

#include "engine/core/Core.h"

class MySoundManager {
public:
    enum class BgmType { MainmenuBgm = 0, GameBgm = 1 };

    std::string mainmenuBgmStr = "mainmenuBgm";       // cue of the menu music
    std::string gameBgmStr = "gameBgm";               // cue of the level music
    static inline const std::string fanYe = "fanYe";  // page turn of the level select

    static MySoundManager& GetInstance();

    // On the music channel, replacing what plays; nothing (not even a stop) while music is off.
    void PlayBgm(BgmType type);
    // MainmenuBgm at volume 1, no delay, audioTime seconds into the track; GameBgm from its start.
    void PlayBgm(BgmType type, float audioTime);
    void StopBgm();  // whatever the switches
    void PlaySound(const std::string& soundId);
    void PlaySound(const std::string& soundId, float dalayTime);  // volume 1, from its beginning

private:
    static std::unique_ptr<MySoundManager> single;
    static bool BgmOn();
    static bool SoundOn();
};

ENGINE_ENUM(MySoundManager::BgmType, {"MainmenuBgm", MySoundManager::BgmType::MainmenuBgm},
            {"GameBgm", MySoundManager::BgmType::GameBgm})
