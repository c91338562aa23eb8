/*
 * Keeps the sound and music switches and their volumes in step across GameData, the buttons on
 * screen, the playing music and the store. A click changes GameData first; the Show and Save
 * methods then read it, so that order has to stay. Turning a switch off leaves its volume value in
 * place for the music, which is muted rather than set to 0. OnEnable and OnDisable pair each
 * binding with one slot of listeners_.
 */
#include "game/older/SettingControl.h"

#include "engine/store/Prefs.h"
#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(SettingControl) {
    t.Field("soundOn", &SettingControl::soundOn);
    t.Field("soundOff", &SettingControl::soundOff);
    t.Field("BgmOn", &SettingControl::BgmOn);
    t.Field("BgmOff", &SettingControl::BgmOff);
    t.Field("b_Goback", &SettingControl::b_Goback);
    t.Method("SetSoundState", &SettingControl::SetSoundState);
    t.Method("SetSoundStateOn", &SettingControl::SetSoundStateOn);
    t.Method("SetSoundStateOff", &SettingControl::SetSoundStateOff);
    t.Method("IncreaseSound", &SettingControl::IncreaseSound);
    t.Method("DecreaseSound", &SettingControl::DecreaseSound);
    t.Method("SetBGMState", &SettingControl::SetBGMState);
    t.Method("SetBGMStateOn", &SettingControl::SetBGMStateOn);
    t.Method("SetBGMStateOff", &SettingControl::SetBGMStateOff);
    t.Method("IncreaseBGM", &SettingControl::IncreaseBGM);
    t.Method("DecreaseBGM", &SettingControl::DecreaseBGM);
}

namespace {

// Hides by scale and leaves both objects active. A missing button of the pair is skipped and the
// other is still set.
void ShowPair(const engine::Ref<engine::UIItem>& on, const engine::Ref<engine::UIItem>& off, bool isOn) {
    if (on) on->transform().SetLocalScale(isOn ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0));
    if (off) off->transform().SetLocalScale(isOn ? engine::Vector3(0, 0, 0) : engine::Vector3(1, 1, 1));
}

void SetMusicVolume() {
    if (auto music = older::MenuMusic()) music->SetVolume(GameData::bgmValue);
}

void MuteMusic() {
    if (auto music = older::MenuMusic()) music->SetMute(!GameData::isOnBgm);
}

}  // namespace

void SettingControl::OnEnable() {
    engine::Ref<SettingControl> self(this);
    // Wraps a member function as a click handler that tests the reference at click time and calls
    // nothing once it is empty.
    auto call = [self](void (SettingControl::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    // Both buttons of a pair get the same toggling handler: only the one showing the present state
    // is visible, so a click on it means the opposite state. Each slot index must match the button
    // unbound from it in OnDisable.
    listeners_[0] = older::Bind(soundOn, call(&SettingControl::SetSoundState));
    listeners_[1] = older::Bind(soundOff, call(&SettingControl::SetSoundState));
    listeners_[2] = older::Bind(BgmOn, call(&SettingControl::SetBGMState));
    listeners_[3] = older::Bind(BgmOff, call(&SettingControl::SetBGMState));
    listeners_[4] = older::Bind(b_Goback, [] { GameData::LoadStartSurface(); });
}

void SettingControl::OnDisable() {
    older::Unbind(soundOn, listeners_[0]);
    older::Unbind(soundOff, listeners_[1]);
    older::Unbind(BgmOn, listeners_[2]);
    older::Unbind(BgmOff, listeners_[3]);
    older::Unbind(b_Goback, listeners_[4]);
}

void SettingControl::Start() {
    ShowSound();
    ShowBgm();
    // ShowBgm has already applied the music with the volume left from before, so it is applied
    // again after the reset to 1. Nothing is stored here; "BgmValue" changes only with the next
    // save.
    GameData::bgmValue = 1;
    older::ApplyMusicSwitch();
}

void SettingControl::Update() {
    if (older::BackReleased()) engine::Scenes::LoadScene("StartSurface");
}

void SettingControl::ShowSound() { ShowPair(soundOn, soundOff, GameData::isOnSound); }

void SettingControl::ShowBgm() {
    ShowPair(BgmOn, BgmOff, GameData::isOnBgm);
    older::ApplyMusicSwitch();
}

// The added 1 packs the switch into the same number: volume 0.6 is stored as 1.6 while on and as
// 0.6 while off. Volumes stay within 0.2 to 1, so the two ranges do not overlap.
void SettingControl::SaveSound() {
    engine::Prefs::SetFloat("SoundValue", GameData::isOnSound ? GameData::soundValue + 1 : GameData::soundValue);
}

void SettingControl::SaveBgm() {
    engine::Prefs::SetFloat("BgmValue", GameData::isOnBgm ? GameData::bgmValue + 1 : GameData::bgmValue);
}

void SettingControl::SetSoundState() {
    GameData::SetSound(!GameData::isOnSound);
    ShowSound();
    SaveSound();
}

void SettingControl::SetSoundStateOn() {
    GameData::SetSound(true);
    ShowSound();
    SaveSound();
}

void SettingControl::SetSoundStateOff() {
    GameData::SetSound(false);
    ShowSound();
    SaveSound();
}

// A press while the switch is off turns it on and goes on to step the volume in the same press.
void SettingControl::IncreaseSound() {
    if (!GameData::isOnSound) SetSoundState();
    // The float nearest 0.8 lies slightly above 0.8, so the bound of 0.801 still lets it step to
    // 1; at 1 the test fails and nothing is changed or saved.
    if (static_cast<double>(GameData::soundValue) < kStepUpBelow) {
        GameData::soundValue += kStep;
        ShowSound();
        SaveSound();
    }
}

void SettingControl::DecreaseSound() {
    if (!GameData::isOnSound) SetSoundState();
    // The float nearest 0.4 is slightly above the double 0.4, so the step down to 0.2 passes. From
    // 1 the volume goes 0.8, 0.6, 0.4, 0.2 and stops there.
    if (static_cast<double>(GameData::soundValue) > kStepDownAbove) {
        GameData::soundValue -= kStep;
        ShowSound();
        SaveSound();
    }
}

// isOnBgm has to flip before the calls below, since mute, button pair and stored value are all
// derived from it.
void SettingControl::SetBGMState() {
    GameData::isOnBgm = !GameData::isOnBgm;
    MuteMusic();
    ShowBgm();
    SaveBgm();
}

void SettingControl::SetBGMStateOn() {
    GameData::isOnBgm = true;
    MuteMusic();
    ShowBgm();
    SaveBgm();
}

void SettingControl::SetBGMStateOff() {
    GameData::isOnBgm = false;
    MuteMusic();
    ShowBgm();
    SaveBgm();
}

void SettingControl::IncreaseBGM() {
    if (!GameData::isOnBgm) SetBGMState();
    if (static_cast<double>(GameData::bgmValue) < kStepUpBelow) {
        GameData::bgmValue += kStep;
        ShowBgm();
        SetMusicVolume();
        SaveBgm();
    }
}

// Follows the sound steps, bounds included, but also passes the new volume to the music that is
// playing.
void SettingControl::DecreaseBGM() {
    if (!GameData::isOnBgm) SetBGMState();
    if (static_cast<double>(GameData::bgmValue) > kStepDownAbove) {
        GameData::bgmValue -= kStep;
        ShowBgm();
        SetMusicVolume();
        SaveBgm();
    }
}
