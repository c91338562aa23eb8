/*
 * Runs one work position of several that share the same bar and hint images. Update fills the bar
 * while the vehicle is aligned, and at the target Serve marks the position done and starts the
 * vehicle's SweepCar run. Whatever advances the manager's target index then wakes the next
 * position. ShowWin and ShowWin02 form a separate win path that Update does not enter.
 */
#include "game/play/parking/TrueParkingSpace02.h"

#include <cmath>

#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/sweeper/SweepCar.h"
#include "game/play/parking/ParkingScore.h"
#include "game/play/level/UI_Game.h"

ENGINE_REGISTER(TrueParkingSpace02) {
    t.Field("cube1", &TrueParkingSpace02::cube1);
    t.Field("cube2", &TrueParkingSpace02::cube2);
    t.Field("isShowCube", &TrueParkingSpace02::isShowCube);
    t.Field("objs", &TrueParkingSpace02::objs);
    t.Field("isShowWin", &TrueParkingSpace02::isShowWin);
    t.Field("workLength", &TrueParkingSpace02::workLength);
    t.Field("isComplete", &TrueParkingSpace02::isComplete);
    t.Field("belongTargetIndex", &TrueParkingSpace02::belongTargetIndex);
    t.Method("ShowP_bg", &TrueParkingSpace02::ShowP_bg);
    t.Method("ShowWin", &TrueParkingSpace02::ShowWin);
    t.Method("ShowWin02", &TrueParkingSpace02::ShowWin02);
}

void TrueParkingSpace02::Awake() {
    mTransform = engine::Ref<engine::Transform>(&transform());
    transform().SetLocalScale(engine::Vector3::zero());
}

void TrueParkingSpace02::Start() {
    parking::SetUpCubes(cube1, cube2, isShowCube, this);
    const engine::Vector3 p = transform().position();
    // Only the height changes; x and z stay as placed in the scene.
    transform().SetPosition({p.x, kWorkHeight, p.z});
    // The scale is absolute, so several work positions doing this in one level do not add up. A
    // level without this truck is simply skipped.
    if (auto truck = engine::SceneObject::Find("heavyTruck_0313"))
        truck->transform().SetLocalScale({1.1f, 0.85f, 1.1f});
}

void TrueParkingSpace02::ShowP_bg() {
    auto screen = UI_Game::instance;
    if (!screen || !screen->carTarget) return;
    parking::ShowHint(screen->p_bg, screen->p_img, transform(), screen->carTarget->transform(),
                      MyGameManager::GetInstance()->isWin);
}

void TrueParkingSpace02::Update() {
    auto gm = MyGameManager::GetInstance();
    // Lets only the current position touch the shared images; otherwise an idle one would drain
    // the bar that the current one is filling.
    if (isComplete || belongTargetIndex != gm->targetIndex) return;
    auto screen = UI_Game::instance;
    if (!screen) return;
    ShowP_bg();
    auto car = screen->carTarget;
    if (!car || !parking::SlotAligned(cube1, cube2, car->transform(), transform())) {
        parking::MoveFill(screen->progressBar, 0, kDrainRate);
        if (screen->progressBar && screen->progressBar->fillAmount < kHideBelow)
            parking::SetShown(screen->progressBar, false);
        return;
    }
    if (!gm->isWin) parking::SetShown(screen->progressBar, true);
    parking::HeadingScore score;
    if (!parking::ScoreSlot(cube2, transform(), score)) return;
    // Fills at half the parking slot's rate: a target of 1.0 takes about 3.3 s from empty, so
    // alignment must be held longer.
    parking::MoveFill(screen->progressBar, score.fillTarget, kFillRate);
    // With no bar on the screen the fill counts as caught up, and the position is served as soon
    // as the heading fits.
    const float fill = screen->progressBar ? screen->progressBar->fillAmount : score.fillTarget;
    parking::HeadingScore again;
    if (std::fabs(fill - score.fillTarget) <= kCatchUp && parking::ScoreSlot(cube2, transform(), again) &&
        again.headingWins && !isShowWin)
        Serve(car->transform());
}

// Called once per position, because isComplete stops Update from then on. That is also why the
// images are hidden here: this position's Update will not hide them later.
void TrueParkingSpace02::Serve(engine::Transform& car) {
    isShowWin = true;
    if (auto screen = UI_Game::instance)
        for (auto* image : {&screen->progressBar, &screen->p_bg, &screen->p_img}) parking::SetShown(*image, false);
    if (auto arrow = Arrow::instanse) arrow->target = {};
    isComplete = true;
    // The player loses control before the run starts, so that input does not work against it.
    MyGameManager::GetInstance()->isCanControll = false;
    // Measured along world x, unlike the alignment test, which uses the car's own frame. A slot at
    // x = 5 and a car at x = 4.5 give 0.5.
    const float dx = transform().position().x - car.position().x;
    // Without a SweepCar the position still counts as complete and control stays off; the error is
    // logged and the run is not tried again.
    if (auto sweeper = car.gameObject().GetComponent<SweepCar>())
        sweeper->Test01(engine::Ref<engine::Transform>(&transform()), workLength, dx);
    else
        engine::Log::Error("TrueParkingSpace02: the vehicle \"" + car.gameObject().name + "\" has no SweepCar", this);
    parking::ShrinkMarkings(objs, this);
}

void TrueParkingSpace02::ShowWin() {
    auto screen = UI_Game::instance;
    // The image list takes addresses inside the screen object, so without a screen an empty list
    // is passed and the win still goes through.
    const bool begun = screen ? parking::BeginWin({&screen->progressBar, &screen->p_bg, &screen->p_img}, this)
                              : parking::BeginWin({}, this);
    if (begun) Invoke("ShowWin02", kPanelDelay);
}

void TrueParkingSpace02::ShowWin02() {
    MySoundManager::GetInstance().StopBgm();
    MySoundManager::GetInstance().PlaySound("win");
}
