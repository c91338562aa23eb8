/*
 * Polls two trigger boxes and ends the stage once both have been occupied long enough and the
 * heading fits. It shares the heading score with the other slots but records the result in
 * GameData's static flags.
 */
#include "game/play/parking/StopStage.h"

#include "engine/render/MeshRenderer.h"
#include "game/flow/GameData.h"
#include "game/play/parking/ParkingScore.h"

ENGINE_REGISTER(StopStage) {
    t.Field("cube1", &StopStage::cube1);
    t.Field("cube2", &StopStage::cube2);
    t.Field("isShowCube", &StopStage::isShowCube);
    t.Field("winOver", &StopStage::winOver);
}

void StopStage::Start() {
    if (isShowCube) return;
    for (auto* cube : {&cube2, &cube1})
        if (*cube)
            for (auto& r : (*cube)->GetComponents<engine::MeshRenderer>())
                if (r) r->SetEnabled(false);
}

void StopStage::Update() {
    if (winOver || GameData::isGameOver) return;
    // Both times must exceed the limit, and this comes before scoring because cube2 still
    // remembers a body that has left.
    if (!cube1 || !cube2 || cube1->time <= kHoldSeconds || cube2->time <= kHoldSeconds) return;
    parking::HeadingScore score;
    if (!parking::ScoreSlot(cube2, transform(), score) || !score.headingWins) return;

    // Set before the menu is loaded, so a missing template is logged once and not on every later
    // frame.
    winOver = true;
    GameData::isStop = true;
    GameData::isWin = true;
    auto uiManager = engine::SceneObject::FindWithTag(uiManagerTag);
    auto menu = engine::Templates::Load(winMenuTemplate);
    if (!menu) {
        engine::Log::Error("StopStage: no template \"" + winMenuTemplate + "\"; the stage is won without a menu", this);
        return;
    }
    // The copy is made even without a UI manager; it then stays without that parent.
    auto copy = engine::Instantiate(menu);
    if (copy && uiManager)
        copy->transform().SetParent(&uiManager->transform());
    else if (!uiManager)
        engine::Log::Warning("StopStage: no object tagged \"" + uiManagerTag + "\" to hold the win menu", this);
}
