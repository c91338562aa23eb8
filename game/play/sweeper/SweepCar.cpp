/*
 * Plays the sweeper's run as tweens whose completions start the next stage. Test01 queues the
 * drive, the turn and the wheel spin behind a delay and calls Work, which leads on to ArmsDown and
 * StartSweeping; the end of the drive calls NotWork, which leads on to ArmsIn and EndOfRun. The
 * unfolding and the drive are tied together only by that delay. Where both sides move, only the
 * right side's tween carries the callback, so the right-hand shafts must be assigned for the chain
 * to go on.
 */
#include "game/play/sweeper/SweepCar.h"

#include "engine/tween/PropTween.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/level/UI_Game.h"
#include "game/play/parking/ParkingScore.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/sweeper/OpenAndClose.h"

ENGINE_REGISTER(SweepCar) {
    t.Field("shaft_R", &SweepCar::shaft_R);
    t.Field("telescopicShaft_R", &SweepCar::telescopicShaft_R);
    t.Field("sweepPlate_1R", &SweepCar::sweepPlate_1R);
    t.Field("sweepPlate_2R", &SweepCar::sweepPlate_2R);
    t.Field("shaft_L", &SweepCar::shaft_L);
    t.Field("telescopicShaft_L", &SweepCar::telescopicShaft_L);
    t.Field("sweepPlate_1L", &SweepCar::sweepPlate_1L);
    t.Field("sweepPlate_2L", &SweepCar::sweepPlate_2L);
    t.Field("winObj", &SweepCar::winObj);
    t.Field("wheels", &SweepCar::wheels);
    t.Field("plate_l_003", &SweepCar::plate_l_003);
    t.Field("plate_r_003", &SweepCar::plate_r_003);
    t.Field("lights", &SweepCar::lights);
    t.Field("water", &SweepCar::water);
    t.Field("outSpeed", &SweepCar::outSpeed);
    t.Field("downSpeed", &SweepCar::downSpeed);
    t.Field("rotateSpeed", &SweepCar::rotateSpeed);
    t.Method("Work", &SweepCar::Work);
    t.Method("NotWork", &SweepCar::NotWork);
    // EndOfRun reaches this method by its name through Invoke, so the two strings must stay the
    // same.
    t.Method("ShowWinPanel", &SweepCar::ShowWinPanel);
}

using engine::PropParams;
using engine::PropTween;
using engine::Vector3;

namespace {
// A relative move of a local position; `then` runs at its end.
void Nudge(const engine::Ref<engine::Transform>& t, Vector3 by, float seconds, std::function<void()> then = {}) {
    // A missing part is skipped together with its `then`, so nothing that was to follow it runs.
    if (!t) return;
    PropParams p;
    p.Prop("localPosition", by, true);
    if (then) p.OnComplete(std::move(then));
    PropTween::To(*t, seconds, p);
}
}  // namespace

void SweepCar::Start() {
    // Work tweens the colour relative to what it finds, so this grey is where the first flash
    // starts.
    for (auto& light : lights)
        if (light) light->material.color = engine::Color(0.5f, 0.5f, 0.5f, 1);
    SetWaterShown(false);
}

void SweepCar::SetWaterShown(bool shown) {
    if (water) water->transform().SetLocalScale(shown ? Vector3::one() : Vector3::zero());
}

// The drive is one offset in world axes: with a forward of (0, 0, 1), num 30 and aa 0.5 the car
// moves by (0.5, 0, 30) in 15 seconds.
void SweepCar::Test01(engine::Ref<engine::Transform> bb, float num, float aa) {
    auto screen = UI_Game::instance;
    if (screen && screen->sf) screen->sf->ChangeCameraByName("Camera2");
    // The run ends the level; the countdown must not lose it meanwhile.
    MyGameManager::GetInstance()->IsComputeTime = false;
    // Without a work position there is no direction to drive in, so only the unfolding is started.
    if (!bb) {
        engine::Log::Error("SweepCar: Test01 without a work position", this);
        Work();
        return;
    }
    const Vector3 f = bb->forward().normalized();
    // Work takes outSpeed to extend the arms and downSpeed to lower the brushes; with the defaults
    // the car sets off after 1 + 1 = 2 seconds, just as sweeping starts.
    const float delay = outSpeed + downSpeed;
    engine::Ref<SweepCar> self(this);
    PropTween::To(transform(), kDriveSeconds,
                  PropParams()
                      .Prop("position", Vector3(aa + f.x * num, f.y * num, f.z * num), true)
                      .SetDelay(delay)
                      .SetUpdate(engine::PropUpdate::FixedUpdate)
                      .OnComplete([self] {
                          if (self) self->NotWork();
                      }));
    // Only the heading is taken from the work position; the tilt stays as it is at the call. The
    // turn is over after 3 of the 15 seconds of driving.
    const Vector3 own = transform().eulerAngles();
    PropTween::To(transform(), kTurnSeconds,
                  PropParams()
                      .Prop("eulerAngles", Vector3(own.x, bb->eulerAngles().y, own.z))
                      .SetDelay(delay)
                      .SetUpdate(engine::PropUpdate::FixedUpdate));
    // These loops have no end of their own; NotWork kills them. Each loop adds another -180
    // degrees, so a wheel turns evenly at half a turn per second.
    for (auto& wheel : wheels)
        if (wheel)
            PropTween::To(*wheel, 1,
                          PropParams()
                              .Prop("localEulerAngles", Vector3(0, -180, 0), true)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::PropLoopType::Incremental)
                              .SetDelay(delay)
                              .SetUpdate(engine::PropUpdate::FixedUpdate));
    // Called last, yet its tweens have no delay, so the arms move while the drive is still
    // waiting.
    Work();
}

void SweepCar::Work() {
    engine::Ref<SweepCar> self(this);
    Nudge(telescopicShaft_L, {-kArmReach, 0, 0}, outSpeed);
    Nudge(telescopicShaft_R, {kArmReach, 0, 0}, outSpeed, [self] {
        if (self) self->ArmsDown();
    });
    for (auto& light : lights)
        if (light)
            PropTween::To(*light, kFlashSeconds,
                          PropParams()
                              .Prop("color", engine::Color::white(), true)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::PropLoopType::Yoyo));
}

// The brushes drop only once the arms are fully out. NotWork and ArmsIn apply the same distances
// with the opposite sign, so a complete run leaves the parts where it found them; change a
// distance in both directions.
void SweepCar::ArmsDown() {
    engine::Ref<SweepCar> self(this);
    Nudge(shaft_L, {0, -kArmDrop, 0}, downSpeed);
    Nudge(shaft_R, {0, -kArmDrop, 0}, downSpeed, [self] {
        if (self) self->StartSweeping();
    });
}

// StartSweeping and NotWork both use this list, so each plate set spinning is also stopped. A
// plate added to the car belongs here, and unassigned ones are left out.
std::vector<engine::Transform*> SweepCar::Plates() const {
    std::vector<engine::Transform*> out;
    for (auto* p : {&sweepPlate_1R, &sweepPlate_2R, &sweepPlate_1L, &sweepPlate_2L, &plate_l_003, &plate_r_003})
        if (*p) out.push_back(p->get());
    return out;
}

void SweepCar::StartSweeping() {
    MyGameManager::GetInstance()->isCanControll = true;
    // With rotateSpeed 0.2 a plate makes 180 / 0.2 = 900 degrees per second, until NotWork kills
    // the tween.
    for (engine::Transform* plate : Plates())
        PropTween::To(*plate, rotateSpeed,
                      PropParams()
                          .Prop("localEulerAngles", Vector3(0, 0, 180), true)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::PropLoopType::Incremental));
    SetWaterShown(true);
    if (auto screen = UI_Game::instance) screen->ChangeView();
    if (auto arrow = Arrow::instanse) arrow->isShow = true;
}

void SweepCar::NotWork() {
    engine::Ref<SweepCar> self(this);
    Nudge(shaft_L, {0, kArmDrop, 0}, downSpeed);
    Nudge(shaft_R, {0, kArmDrop, 0}, downSpeed, [self] {
        if (self) self->ArmsIn();
    });
    // Plates and wheels stop at once at the angle they have reached, while the brushes are still
    // rising.
    for (engine::Transform* plate : Plates()) PropTween::Kill(*plate);
    for (auto& wheel : wheels)
        if (wheel && PropTween::IsTweening(*wheel)) PropTween::Kill(*wheel);
    SetWaterShown(false);
}

// Runs when the brushes are up again, so the arms are never drawn in with the brushes down.
void SweepCar::ArmsIn() {
    engine::Ref<SweepCar> self(this);
    Nudge(telescopicShaft_L, {kArmReach, 0, 0}, outSpeed);
    Nudge(telescopicShaft_R, {-kArmReach, 0, 0}, outSpeed, [self] {
        if (self) self->EndOfRun();
    });
}

void SweepCar::EndOfRun() {
    auto gm = MyGameManager::GetInstance();
    gm->isCanControll = true;
    for (auto& light : lights)
        if (light) PropTween::Kill(*light);  // the lights keep the colour they reached
    // Work positions remain while the index is below the count: with a targetCount of 3, the run
    // ends here at 2 and goes on to the win at 3.
    if (gm->targetIndex < gm->targetCount) return;
    auto dump = GetComponent<OpenAndClose>();
    if (dump && dump->enabled()) {
        Invoke("ShowWinPanel", kPanelDelay);
        dump->Open();
    } else {
        ShowWinPanel();
    }
}

// Reached directly or 5.5 seconds after the dump starts, so the loss is tested here, at the last
// moment, and not when the run ends.
void SweepCar::ShowWinPanel() {
    auto gm = MyGameManager::GetInstance();
    // A level lost during the run or the dump stays lost.
    if (gm->isLose) return;
    gm->isWin = true;
    gm->SliderTouchIsActive = false;
    parking::OpenWinPanel(winObj, "SweepCar", this);
}
