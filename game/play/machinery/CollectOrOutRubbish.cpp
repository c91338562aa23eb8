/*
 * Turns two button callbacks into direction commands for the jib and the shovel, then asks the
 * in-level screen for a camera change. The callbacks only write dir and isActive; the parts turn
 * in their own Update and clamp there. Reaching a limit doesn't clear a command: it stands until
 * something writes those fields again.
 */
#include "game/play/machinery/CollectOrOutRubbish.h"

#include "game/play/level/UI_Game.h"

ENGINE_REGISTER(CollectOrOutRubbish) {
    t.Field("craneJib", &CollectOrOutRubbish::craneJib);
    t.Field("shovels", &CollectOrOutRubbish::shovels);
    t.Field("isCollectRubish", &CollectOrOutRubbish::isCollectRubish);
    t.Field("isOutRubish", &CollectOrOutRubbish::isOutRubish);
    t.Method("CollectRubish", &CollectOrOutRubbish::CollectRubish);
    t.Method("OutRubish", &CollectOrOutRubbish::OutRubish);
}

namespace {
void ChaseCameraToCamera1(const CollectOrOutRubbish& self) {
    // Without the screen or its sf only the camera change is dropped; the machinery keeps its
    // command.
    if (UI_Game::instance && UI_Game::instance->sf)
        UI_Game::instance->sf->ChangeCameraByName(CollectOrOutRubbish::kCamera);
    else
        engine::Log::Warning("CollectOrOutRubbish: no chase camera of the in-level screen to switch to \"Camera1\"",
                             &self);
}
}  // namespace

void CollectOrOutRubbish::Start() {
    isCollectRubish = false;
    isOutRubish = false;
}

void CollectOrOutRubbish::CollectRubish() {
    if (craneJib) {
        craneJib->dir = -1;
        craneJib->isActive = true;
    }
    if (shovels) {
        shovels->dir = -1;
        shovels->isActive = true;
    }
    if (!craneJib || !shovels) engine::Log::Error("CollectOrOutRubbish: craneJib or shovels is not set", this);
    ChaseCameraToCamera1(*this);
}

void CollectOrOutRubbish::OutRubish() {
    isOutRubish = true;
    if (craneJib) {
        craneJib->dir = -1;
        craneJib->isActive = true;
    }
    // dir is a factor and not just a sign: at the default speed of 2, a dir of 2 tilts at 4
    // degrees per second towards maxRotation_z.
    if (shovels) shovels->dir = 2;
    if (!craneJib || !shovels) engine::Log::Error("CollectOrOutRubbish: craneJib or shovels is not set", this);
    ChaseCameraToCamera1(*this);
}
