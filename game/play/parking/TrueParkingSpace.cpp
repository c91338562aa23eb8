/*
 * Runs a parking objective as a per-frame check followed by two delayed steps. Update drives the
 * hint, the bar and the star count until the bar reaches its target, then takes control from the
 * player and schedules ShowWin, which claims the win and schedules ShowWin02. The steps are
 * invoked by name, so the registered method names must match the strings. The bar and hint images
 * belong to the in-level screen, not to the slot.
 */
#include "game/play/parking/TrueParkingSpace.h"

#include <cmath>

#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/sweeper/Arrow.h"
#include "game/play/parking/ParkingScore.h"
#include "game/play/level/UI_Game.h"

ENGINE_REGISTER(TrueParkingSpace) {
    t.Field("cube1", &TrueParkingSpace::cube1);
    t.Field("cube2", &TrueParkingSpace::cube2);
    t.Field("isShowCube", &TrueParkingSpace::isShowCube);
    t.Field("winObj", &TrueParkingSpace::winObj);
    t.Field("objs", &TrueParkingSpace::objs);
    t.Field("isActive", &TrueParkingSpace::isActive);
    t.Field("isShowWin", &TrueParkingSpace::isShowWin);
    t.Method("ShowP_bg", &TrueParkingSpace::ShowP_bg);
    t.Method("ShowWin", &TrueParkingSpace::ShowWin);
    t.Method("ShowWin02", &TrueParkingSpace::ShowWin02);
}

void TrueParkingSpace::Awake() {
    mTransform = engine::Ref<engine::Transform>(&transform());
    transform().SetLocalScale(engine::Vector3::zero());
}

void TrueParkingSpace::Start() { parking::SetUpCubes(cube1, cube2, isShowCube, this); }

void TrueParkingSpace::ShowP_bg() {
    auto screen = UI_Game::instance;
    if (!screen || !screen->carTarget) return;
    parking::ShowHint(screen->p_bg02, screen->p_img02, transform(), screen->carTarget->transform(),
                      MyGameManager::GetInstance()->isWin);
}

void TrueParkingSpace::Update() {
    auto screen = UI_Game::instance;
    if (!screen) return;
    if (!isActive) {
        parking::SetShown(screen->p_bg02, false);
        parking::SetShown(screen->p_img02, false);
        return;
    }
    ShowP_bg();
    auto gm = MyGameManager::GetInstance();
    auto car = screen->carTarget;
    if (!car || !parking::SlotAligned(cube1, cube2, car->transform(), transform())) {
        parking::MoveFill(screen->progressBar02, 0, kDrainRate);
        if (screen->progressBar02 && screen->progressBar02->fillAmount < kHideBelow)
            parking::SetShown(screen->progressBar02, false);
        return;
    }

    if (!gm->isWin) parking::SetShown(screen->progressBar02, true);
    parking::HeadingScore score;
    if (!parking::ScoreSlot(cube2, transform(), score)) return;
    // A heading without stars leaves the earlier count in place: after 2 stars at 10 degrees,
    // turning to 25 degrees keeps 2.
    if (score.stars > 0) gm->curLevelGainStarNum = score.stars;
    parking::MoveFill(screen->progressBar02, score.fillTarget, kFillRate);

    // Without a bar the fill counts as already at its target, so the win does not wait for an
    // animation.
    const float fill = screen->progressBar02 ? screen->progressBar02->fillAmount : score.fillTarget;
    parking::HeadingScore again;
    // A perfect target of 1.0 takes about 1.65 s from empty at 0.6 per second. isShowWin keeps the
    // following frames from scheduling the win again during the delay.
    if (std::fabs(fill - score.fillTarget) <= kCatchUp && parking::ScoreSlot(cube2, transform(), again) &&
        again.headingWins && !isShowWin) {
        isShowWin = true;
        // The vehicle loses its drive input and the player loses control now, not at ShowWin, so
        // it is not driven out of the slot during the delay.
        car->SetMotoInput(0);
        gm->isCanControll = false;
        Invoke("ShowWin", kWinDelay);
    }
}

void TrueParkingSpace::ShowWin() {
    parking::ShrinkMarkings(objs, this);
    if (auto arrow = Arrow::instanse) arrow->target = {};
    auto screen = UI_Game::instance;
    const bool begun = screen
                           ? parking::BeginWin({&screen->progressBar02, &screen->p_bg02, &screen->p_img02}, this)
                           : parking::BeginWin({}, this);
    // If the level was lost during the delay, BeginWin returns false and no panel follows.
    if (begun) Invoke("ShowWin02", kPanelDelay);
}

void TrueParkingSpace::ShowWin02() { parking::OpenWinPanel(winObj, "TrueParkingSpace", this); }
