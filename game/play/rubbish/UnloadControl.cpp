/*
 * Drives the tipping body in two ways that meet in isUp. The open and close methods set the flag
 * and start timed tweens for the carriage and both supports, while Update reads the flag each
 * frame and steps the door by a fixed angle. The door therefore depends on frame rate and the
 * carriage does not. Opening also schedules its own closing, and the space key calls the same two
 * methods.
 */
#include "game/play/rubbish/UnloadControl.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/HashTween.h"
#include "game/flow/GameData.h"
#include "game/play/level/UI_Game.h"

using engine::HashTween;
using engine::Vector3;

engine::Ref<UnloadControl> UnloadControl::instance;

ENGINE_REGISTER(UnloadControl) {
    t.Field("carriage", &UnloadControl::carriage);
    t.Field("door", &UnloadControl::door);
    t.Field("isUp", &UnloadControl::isUp);
    t.Field("doorRotationLimit", &UnloadControl::doorRotationLimit);
    t.Field("rotationSpeed", &UnloadControl::rotationSpeed);
    t.Field("support1", &UnloadControl::support1);
    t.Field("support2", &UnloadControl::support2);
    t.Field("animationTime", &UnloadControl::animationTime);
    t.Method("OnOpenCarriage", &UnloadControl::OnOpenCarriage);
    t.Method("OnCloseCarriage", &UnloadControl::OnCloseCarriage);
}

namespace {
// The carriage's local angles down and tipped, and the supports' stretch (parts 1 and 2).
const Vector3 kCarriageDown(0, 270, 270);
// Differs from the down pose in z alone, by 45 degrees.
const Vector3 kCarriageUp(0, 270, 315);
const Vector3 kBaseDown(90, 0, 0);
const Vector3 kBaseUp(0, 0, 0);
const Vector3 kRamUp(0.12f, 0.12f, 0.2f), kRamDown(0.12f, 0.12f, 0.1f);
const Vector3 kRodUp(0.1032888f, 0.1032888f, 0.12f), kRodDown(0.1032888f, 0.1032888f, 0.05f);
}  // namespace

void UnloadControl::Start() { instance = engine::Ref<UnloadControl>(this); }

void UnloadControl::MoveSupports(const std::vector<engine::Ref<engine::SceneObject>>& support, bool open) {
    // The three parts are dereferenced below, so a short list or an empty slot stops here and that
    // support stays still. The other support and the carriage are still moved by the caller.
    if (support.size() < 3 || !support[0] || !support[1] || !support[2]) {
        engine::Log::Error("UnloadControl: a support needs three parts (base, ram, rod)", this);
        return;
    }
    // The base runs on a different time from the two stretching parts. With animationTime at 1.1 s
    // it takes 1.32 s to open and 0.77 s to close, while the ram and rod take 1.1 s both ways.
    HashTween::RotateTo(*support[0], {{"rotation", open ? kBaseUp : kBaseDown},
                                      {"time", (open ? 1.2f : 0.7f) * animationTime},
                                      {"easetype", open ? "easeOutSine" : "easeInSine"},
                                      {"islocal", true}});
    HashTween::ScaleTo(*support[1], {{"scale", open ? kRamUp : kRamDown}, {"time", animationTime}, {"easetype", "linear"}});
    HashTween::ScaleTo(*support[2], {{"scale", open ? kRodUp : kRodDown}, {"time", animationTime}, {"easetype", "linear"}});
}

void UnloadControl::OnOpenCarriage() {
    if (auto screen = UI_Game::instance; screen && screen->sf) screen->sf->ChangeCameraByName("Camera1");
    for (auto& piece : engine::SceneObject::FindGameObjectsWithTag("Rubbish"))
        for (auto& box : piece->GetComponents<engine::BoxCollider>()) {
            // Reaches the pieces that carry the tag at this moment; one tagged later keeps its
            // friction until the next opening. With no sliding friction the load can slip off the
            // tilted floor.
            box->material.dynamicFriction = kOpenFriction;
            engine::Log::Info(std::to_string(box->material.dynamicFriction), this);
        }
    // Set as the move starts, not when it ends, so the door begins to open along with the
    // carriage.
    isUp = true;
    MoveSupports(support1, true);
    MoveSupports(support2, true);
    if (carriage)
        HashTween::RotateTo(*carriage, {{"rotation", kCarriageUp}, {"time", animationTime}, {"easetype", "linear"},
                                        {"islocal", true}});
    // Counted from this call: with the default 1.1 s the closing starts after 2.1 s, which leaves
    // the carriage fully tipped for 1 s.
    Invoke("OnCloseCarriage", animationTime + kCloseAfter);
    StartCoroutine(ControlButtonEnebled());
}

void UnloadControl::OnCloseCarriage() {
    isUp = false;
    MoveSupports(support1, false);
    MoveSupports(support2, false);
    if (carriage)
        HashTween::RotateTo(*carriage, {{"rotation", kCarriageDown}, {"time", animationTime}, {"easetype", "linear"},
                                        {"islocal", true}});
    StartCoroutine(ControlButtonEnebled());
}

engine::Task UnloadControl::ControlButtonEnebled() { co_await engine::WaitForSeconds(animationTime); }

void UnloadControl::Update() {
    if (door && !(GameData::isWin || GameData::isGameOver || GameData::isStop)) {
        engine::Transform& d = door->transform();
        const float z = d.localEulerAngles().z;
        // At the default speed this is 1.5 degrees a frame, or 90 degrees a second at 60 frames a
        // second.
        const float step = kDoorStepsPerSpeed * rotationSpeed;
        if (isUp) {
            // Brings a reading of 0 to 360 into -180 to 180, so 350 counts as -10 and can be
            // compared with a limit near zero. The test comes before the step, so the door may end
            // up to one step past the limit: with a limit of 90, a door at 89 goes on to 90.5.
            const float signedZ = z > 180 ? z - 360 : z;
            if (signedZ < doorRotationLimit.y) d.Rotate(Vector3::forward(), step, engine::Space::Self);
        } else {
            const float next = z + step - (z > 180 ? 360 : 0);
            if (next > doorRotationLimit.x) d.Rotate(Vector3::forward(), -step, engine::Space::Self);
        }
    }
    // Outside the door's condition, so the key also works without a door or while the flags hold
    // the door still. As isUp changes at the start of a move, a press halfway through turns the
    // move round.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) isUp ? OnCloseCarriage() : OnOpenCarriage();
}
