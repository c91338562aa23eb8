/*
 * Holds the stateless steps that the slot components call from their own Update and win methods. A
 * slot first tests alignment from the boxes' times and the sideways offset, then scores the
 * heading and moves its bar towards the resulting target. When the slot decides on a win, BeginWin
 * claims it in the game manager and OpenWinPanel follows later. The functions keep nothing between
 * calls; progress lives in the boxes, the bar image and the manager.
 */
#include "game/play/parking/ParkingScore.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/parking/StopCube.h"

namespace parking {

// Folds the raw error into 0..180 first, so both turning directions score alike. For e = 350, a is
// 10: 2 stars, band 0.2, offset 0.7, target 0.9, and the heading wins. For e = 90 there is no
// band, the offset is 90 / 160 - 0.3 = 0.2625, and so is the target.
HeadingScore ScoreHeadingError(float e) {
    HeadingScore s;
    s.error = e;
    s.angle = e < 180 ? e : 360 - e;
    const float a = s.angle;
    if (a < 5) {
        s.stars = 3;
        s.band = 0.3f;
    } else if (a < 12) {
        s.stars = 2;
        s.band = 0.2f;
    } else if (a < kWinHeadingDegrees) {
        s.stars = 1;
        s.band = 0.1f;
    }
    // The two branches meet at 0.7, since (180 - 20) / 160 - 0.3 = 0.7. Past 132 degrees the
    // target is negative, which an empty bar cannot follow.
    s.offset = a <= kWinHeadingDegrees ? 0.7f : (180 - a) / 160 - 0.3f;
    s.fillTarget = s.band + s.offset;
    s.headingWins = e < kWinHeadingDegrees || e > 360 - kWinHeadingDegrees;
    return s;
}

// Yaws on either side of north need no special care: 359 and 2 give 357, which folds to 3 degrees
// and 3 stars.
HeadingScore ScoreHeadings(float slotYaw, float carYaw) { return ScoreHeadingError(std::fabs(slotYaw - carYaw)); }

bool IsAligned(float cube1Time, float cube2Time, float sideways) {
    return cube1Time > kCubeHoldSeconds && cube2Time > kCubeHoldSeconds && std::fabs(sideways) <= kMaxSideways;
}

// Only the slot's position enters, so its own rotation and its zero scale while hidden do not
// affect the result.
float SidewaysOffset(const engine::Transform& car, const engine::Transform& slot) {
    return car.InverseTransformPoint(slot.position()).x;
}

void SetUpCubes(const engine::Ref<StopCube>& cube1, const engine::Ref<StopCube>& cube2, bool isShowCube,
                const engine::Object* context) {
    // Works on both boxes or on neither: with one missing, the other is neither hidden nor moved.
    if (!cube1 || !cube2) {
        engine::Log::Error("parking slot: cube1 or cube2 is not set; the slot cannot see the vehicle", context);
        return;
    }
    if (!isShowCube)
        for (const auto* cube : {&cube2, &cube1})
            for (auto& r : (*cube)->GetComponents<engine::MeshRenderer>())
                if (r) r->SetEnabled(false);
    for (auto [cube, z] : {std::pair{&cube1, 1.5f}, std::pair{&cube2, -1.5f}}) {
        engine::Transform& t = (*cube)->transform();
        const engine::Vector3 p = t.localPosition();
        t.SetLocalPosition({p.x, p.y, z});
    }
}

bool SlotAligned(const engine::Ref<StopCube>& cube1, const engine::Ref<StopCube>& cube2, const engine::Transform& car,
                 const engine::Transform& slot) {
    if (!cube1 || !cube2) return false;
    return IsAligned(cube1->time, cube2->time, SidewaysOffset(car, slot));
}

// `out` is left untouched on false, so callers must test the result before reading it.
bool ScoreSlot(const engine::Ref<StopCube>& cube2, const engine::Transform& slot, HeadingScore& out) {
    if (!cube2 || !cube2->hitObject) return false;
    out = ScoreHeadings(slot.eulerAngles().y, cube2->hitObject->transform().eulerAngles().y);
    return true;
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (image && image->gameObject().activeSelf() != shown) image->gameObject().SetActive(shown);
}

// Setting isWin here makes the win happen once: a second caller gets false and must not go on to
// the panel. A loss recorded earlier also blocks it.
bool BeginWin(std::initializer_list<const engine::Ref<engine::Image>*> hidden, const engine::Object* context) {
    auto gm = MyGameManager::GetInstance();
    if (gm->isWin || gm->isLose) return false;
    engine::Log::Info("win", context);
    for (auto* image : hidden) SetShown(*image, false);
    gm->isWin = true;
    gm->SliderTouchIsActive = false;
    gm->IsComputeTime = false;
    return true;
}

void OpenWinPanel(const engine::Ref<engine::SceneObject>& winObj, const std::string& who,
                  const engine::Object* context) {
    MySoundManager::GetInstance().StopBgm();
    if (winObj)
        engine::Instantiate(winObj);
    else
        engine::Log::Error(who + ": no win panel template (winObj)", context);
    MySoundManager::GetInstance().PlaySound("win");
}

void ShowHint(const engine::Ref<engine::Image>& bg, const engine::Ref<engine::Image>& img,
              const engine::Transform& slot, const engine::Transform& car, bool isWin) {
    // Leaves the images as they are after a win; otherwise a vehicle still near the slot would
    // bring back the hint that BeginWin has just hidden.
    if (isWin) return;
    const bool near = engine::Vector3::Distance(slot.position(), car.position()) <= kHintRadius;
    SetShown(bg, near);
    SetShown(img, near);
}

// At 0.6 per second and a 0.02 s frame the bar moves 0.012, and it stops at the target without
// overshooting.
void MoveFill(const engine::Ref<engine::Image>& bar, float target, float ratePerSecond) {
    if (!bar) return;
    bar->SetFillAmount(engine::Mathf::MoveTowards(bar->fillAmount, target, ratePerSecond * engine::Time::deltaTime()));
}

void ShrinkMarkings(const std::vector<engine::Ref<engine::SceneObject>>& objs, const engine::Object* context) {
    if (objs.size() < 2)
        engine::Log::Warning(
            "parking slot: objs holds " + std::to_string(objs.size()) + " markings, two are shrunk at the win",
            context);
    for (size_t i = 0; i < objs.size() && i < 2; ++i)
        if (objs[i]) objs[i]->transform().SetLocalScale(engine::Vector3::zero());
}

}  // namespace parking
