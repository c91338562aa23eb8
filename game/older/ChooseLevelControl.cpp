/*
 * Adds buttons, music and the back key to the swipe pager, which handles dragging and page
 * snapping. Button listeners live only while the component is enabled.
 */
#include "game/older/ChooseLevelControl.h"

#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(ChooseLevelControl) {
    t.Field("pages", &ChooseLevelControl::pages);
    t.Field("b_Goback", &ChooseLevelControl::b_Goback);
    t.Field("b_MoreGame", &ChooseLevelControl::b_MoreGame);
    t.Field("loadingPlayerPrefs", &ChooseLevelControl::loadingPlayerPrefs);
}

void ChooseLevelControl::OnEnable() {
    // The returned ids are kept because OnDisable needs them to remove exactly these listeners.
    backListener_ = older::Bind(b_Goback, [] { GameData::LoadStartSurface(); });
    moreListener_ = older::Bind(b_MoreGame, [] { GameData::MoreGames(); });
}

void ChooseLevelControl::OnDisable() {
    older::Unbind(b_Goback, backListener_);
    older::Unbind(b_MoreGame, moreListener_);
}

void ChooseLevelControl::Start() {
    GameData::loadingPlayerPrefs = loadingPlayerPrefs;
    older::ApplyMusicSwitch();
    SnapParent();
}

void ChooseLevelControl::Update() {
    if (older::BackReleased()) engine::Scenes::LoadScene("StartSurface");
    // Runs every frame, since an overridden Update must drive the pager itself.
    UpdatePointer();
}
