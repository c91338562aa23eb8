/*
 * Runs the help screen: the back button and the back key both load the start surface, and the
 * pager handles the drag.
 */
#include "game/older/HelpControl.h"

#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(HelpControl) {
    t.Field("helpPages", &HelpControl::helpPages);
    t.Field("b_Goback", &HelpControl::b_Goback);
}

void HelpControl::OnEnable() {
    backListener_ = older::Bind(b_Goback, [] { GameData::LoadStartSurface(); });
}
void HelpControl::OnDisable() { older::Unbind(b_Goback, backListener_); }
void HelpControl::Start() { older::ApplyMusicSwitch(); }

void HelpControl::Update() {
    if (older::BackReleased()) GameData::LoadStartSurface();
    // The drag is driven from here, so this override has to keep the call.
    UpdatePointer();
}
