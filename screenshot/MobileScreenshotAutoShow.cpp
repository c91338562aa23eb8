/*
 * Shows a fresh picture, then animates it away and gives the game back. ShowWithCheck loads the
 * record and starts the countdown; a button or Update then starts a keep or discard flight, whose
 * last tween calls EndAnimation to count a kept picture, hide the object and restore its
 * placement. flight_ records which flight is running, and shown_ ties the release of the locks to
 * one showing.
 */
#include "screenshot/MobileScreenshotAutoShow.h"

#include <algorithm>
#include <filesystem>

#include "engine/tween/TypedTween.h"
#include "engine/ui/UITweens.h"
#include "screenshot/GameTimeHold.h"
#include "screenshot/MobileScreenshotBrowerButton.h"
#include "screenshot/MobileScreenshotElement.h"
#include "screenshot/MobileScreenshotManager.h"

using namespace engine;

ENGINE_REGISTER(MobileScreenshotAutoShow) {
    t.Field("enableAutoShow", &MobileScreenshotAutoShow::enableAutoShow);
    t.Field("autoHideShowDuration", &MobileScreenshotAutoShow::autoHideShowDuration);
    t.Field("intervalLeft", &MobileScreenshotAutoShow::intervalLeft);
    t.Field("showElement", &MobileScreenshotAutoShow::showElement);
    t.Field("hideTweenDuration", &MobileScreenshotAutoShow::hideTweenDuration);
    t.Field("canvasGroup", &MobileScreenshotAutoShow::canvasGroup);
    t.Field("delayShow", &MobileScreenshotAutoShow::delayShow);
    t.Field("autoHide", &MobileScreenshotAutoShow::autoHide);
    t.Field("setTimeScale", &MobileScreenshotAutoShow::setTimeScale);
    t.Field("browerButton", &MobileScreenshotAutoShow::browerButton);
    t.Field("maxAnimationLocalScale", &MobileScreenshotAutoShow::maxAnimationLocalScale);
    t.Field("animationRoot", &MobileScreenshotAutoShow::animationRoot);
    t.Field("animationHidePosition", &MobileScreenshotAutoShow::animationHidePosition);
    t.Field("animationSavePosition", &MobileScreenshotAutoShow::animationSavePosition);
    t.Field("animationSaveInitPosition", &MobileScreenshotAutoShow::animationSaveInitPosition);
    t.Field("initLocalPosition", &MobileScreenshotAutoShow::initLocalPosition);
    t.Field("initLocalScale", &MobileScreenshotAutoShow::initLocalScale);
    t.Field("buttons", &MobileScreenshotAutoShow::buttons);
    t.Field("bgMask", &MobileScreenshotAutoShow::bgMask);
    t.Field("initBgMaskColor", &MobileScreenshotAutoShow::initBgMaskColor);
    t.Field("saveAnimationDurationVector", &MobileScreenshotAutoShow::saveAnimationDurationVector);
    t.Field("saveAnimationRotationValueVector", &MobileScreenshotAutoShow::saveAnimationRotationValueVector);
    t.Field("saveMoveTweenType", &MobileScreenshotAutoShow::saveMoveTweenType);
    t.Method("SaveCurrentScreenshot", &MobileScreenshotAutoShow::SaveCurrentScreenshot);
    t.Method("DiscardCurrentScreenshot", &MobileScreenshotAutoShow::DiscardCurrentScreenshot);
    t.Method("Hide", &MobileScreenshotAutoShow::Hide);
    t.Method("BeginSaveAnimation", &MobileScreenshotAutoShow::BeginSaveAnimation);
    t.Method("BeginHideAnimation", &MobileScreenshotAutoShow::BeginHideAnimation);
    t.Method("EndAnimation", &MobileScreenshotAutoShow::EndAnimation);
}

namespace {

// Length of the rectangle's diagonal, one number to compare sizes of different shapes: 300 by 400
// gives 500.
float Diagonal(const RectTransform& r) {
    const Rect rect = r.rect();
    return std::sqrt(rect.width * rect.width + rect.height * rect.height);
}

}  // namespace

void MobileScreenshotAutoShow::OnReset() { gameObject().name = "MobileScreenshotAutoShow"; }

// What is recorded here is what RestorePlacement puts back after each flight, so it has to be read
// before a flight moves the root or fades the mask.
void MobileScreenshotAutoShow::Start() {
    started_ = true;
    if (animationRoot) {
        initLocalPosition = animationRoot->transform().localPosition();
        initLocalScale = animationRoot->transform().localScale();
    }
    if (bgMask) initBgMaskColor = bgMask->color;
    if (autoHide && animationRoot) {
        // With autoHide the resting place is the local origin, wherever the scene put the root,
        // and later restores return there too.
        initLocalPosition = Vector3(0, 0, 0);
        animationRoot->transform().SetLocalPosition(initLocalPosition);
    }
}

void MobileScreenshotAutoShow::HoldTime() {
    // The flag is set only when a lock was really taken, so ReleaseTime has nothing to undo after
    // a failed hold.
    if (screenshot::HoldGameTime(gameObject())) holdingTime_ = true;
}

void MobileScreenshotAutoShow::ReleaseTime() {
    if (!holdingTime_) return;
    holdingTime_ = false;
    screenshot::ReleaseGameTime(gameObject());
}

bool MobileScreenshotAutoShow::ShowWithCheck(const ScreenshotDataPtr& record) {
    if (!browerButton) browerButton = MobileScreenshotBrowerButton::Instance();
    if (!enableAutoShow || ScreenshotData::IsNullOrEmpty(record)) return false;
    if (flight_ != Flight::None) {
        // An earlier picture still flying would end by hiding this one: it ends here instead.
        const bool kept = flight_ == Flight::Keep;
        // KillFlight sets flight_ to None, which is why the kind of flight was read before it. The
        // killed tween no longer reaches EndAnimation, so its count and its restore are done here
        // by hand.
        KillFlight();
        if (kept) MobileScreenshotBrowerButton::AddElementCount(1);
        RestorePlacement();
    }
    shown_ = true;
    if (delayShow > 0) {
        Ref<MobileScreenshotAutoShow> self(this);
        // The component may be gone when the delay ends, hence the handle test. shown_ is tested
        // too, so a preview hidden during the delay is not activated afterwards.
        tw::DelayedCall(delayShow, [self] {
            if (self && self->shown_) self->gameObject().SetActive(true);
        }, true).SetTarget(*this);
    } else {
        gameObject().SetActive(true);
    }
    // The previous hide at once left alpha at 0, and without this the new picture would be
    // invisible.
    if (canvasGroup) canvasGroup->alpha = 1;
    if (showElement) showElement->Load(record);
    intervalLeft = autoHideShowDuration;
    if (autoHide) {
        // With the default of 2 s the preview waits 4 s. Its buttons are hidden because it keeps
        // the picture without a choice.
        intervalLeft *= 2;
        for (auto& b : buttons)
            if (b) b->SetActive(false);
    }
    return true;
}

// Works in two stages: the countdown runs first, and the frame that brings it to 0 starts the keep
// flight; the frames after that fade the canvas group while the picture flies.
void MobileScreenshotAutoShow::Update() {
    if (!autoHide) return;
    const float dt = Time::unscaledDeltaTime();
    if (intervalLeft > 0) {
        intervalLeft -= dt;
        if (intervalLeft <= 0) Hide(false);
        return;
    }
    if (!canvasGroup) return;
    // The step is capped at 0.02 s so that one long frame cannot swallow the fade: with a duration
    // of 0.5 s a frame takes at most 0.04 off alpha, so the fade needs about 25 frames or more.
    // The duration is a divisor and has to be above 0.
    if (canvasGroup->alpha > 0) canvasGroup->alpha -= std::clamp(dt, 0.0f, 0.02f) / hideTweenDuration;
    if (canvasGroup->alpha <= 0) Hide(true);
}

void MobileScreenshotAutoShow::SaveCurrentScreenshot() { BeginSaveAnimation(); }

void MobileScreenshotAutoShow::DiscardCurrentScreenshot() {
    if (showElement && showElement->data && !showElement->data->path.empty()) {
        std::error_code ec;
        // The error code form reports a failed removal without throwing; the result is ignored and
        // the preview slides away either way.
        std::filesystem::remove(showElement->data->path, ec);
    }
    BeginHideAnimation(false);
}

void MobileScreenshotAutoShow::Hide(bool withoutTween) {
    if (withoutTween) {
        if (canvasGroup) canvasGroup->alpha = 0;
        gameObject().SetActive(false);
        // A second hide (a flight ending after the fade) must not release a later capture's locks.
        if (!shown_) return;
        // Reached once per showing, while alpha and the active state above are set on each call.
        // The flag is cleared before the time lock and the manager's lock are let go.
        shown_ = false;
        ReleaseTime();
        if (auto manager = MobileScreenshotManager::Instance()) manager->UnlockScreenshotProcess();
        return;
    }
    if (autoHide)
        BeginSaveAnimation();
    else
        intervalLeft = -1;
}

// Two legs make the flight: scale, turn and move to the first stop in d.x, then after a 0.2 s
// pause the move to the target in d.z. The spin of the second leg is split into d.y and d.z - d.y,
// so d.z should exceed d.y. With the defaults the first leg ends at 0.4 s, the second starts at
// 0.6 s, the spin changes at 0.85 s and all of it ends at 1.35 s.
void MobileScreenshotAutoShow::BeginSaveAnimation() {
    if (!animationRoot) return;
    KillFlight();
    const Vector3 d = saveAnimationDurationVector, r = saveAnimationRotationValueVector;
    float e = maxAnimationLocalScale;
    Vector3 target(0, 0, 0);
    auto button = browerButton;
    if (button && button->gameObject().activeInHierarchy() && button->rootTransform) {
        const float own = Diagonal(*animationRoot);
        // Aims at twice the button's diagonal. A button of 100 and a root of 1000 give 0.2; a
        // button of 200 gives 0.4, which is cut to the default maximum of 0.25. A root without
        // size gives 0, raised to 0.01 below.
        const float ratio = own > 0 ? 2 * Diagonal(*button->rootTransform) / own : 0;
        e = std::clamp(ratio, 0.01f, maxAnimationLocalScale);
        target = button->rootTransform->transform().position();
    } else if (animationSavePosition) {
        // Used when no active button offers a rectangle. With neither, the target stays at (0, 0,
        // 0); in both cases the scale stays at the maximum.
        target = animationSavePosition->transform().position();
    }
    flight_ = Flight::Keep;
    Transform& root = animationRoot->transform();
    const Vector3 firstStop = animationSaveInitPosition ? animationSaveInitPosition->transform().position() : root.position();
    const float later = d.x + 0.2f;
    tw::Scale(root, e, d.x).SetUpdate(true);
    tw::LocalRotate(root, Vector3(0, 0, r.x), d.x, RotateMode::LocalAxisAdd).SetUpdate(true);
    tw::Move(root, firstStop, d.x).SetUpdate(true);
    tw::Move(root, target, d.z).SetDelay(later).SetEase(saveMoveTweenType).SetUpdate(true);
    // The second leg shrinks to an eighth of the first leg's scale: 0.25 becomes 0.03125.
    tw::Scale(root, e * 0.125f, d.z).SetDelay(later).SetEase(saveMoveTweenType).SetUpdate(true);
    tw::LocalRotate(root, Vector3(0, 0, r.y), d.y, RotateMode::LocalAxisAdd)
        .SetDelay(later)
        .SetEase(saveMoveTweenType)
        .SetUpdate(true);
    Ref<MobileScreenshotAutoShow> self(this);
    // This tween carries the completion because it ends together with the move: later + d.y + (d.z
    // - d.y) equals later + d.z.
    tw::LocalRotate(root, Vector3(0, 0, r.z), d.z - d.y, RotateMode::LocalAxisAdd)
        .SetDelay(later + d.y)
        .SetEase(saveMoveTweenType)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->EndAnimation(true);
        });
    HideBackgroundAndButtons();
}

void MobileScreenshotAutoShow::BeginHideAnimation(bool saveFlag) {
    if (!animationRoot) return;
    KillFlight();
    flight_ = saveFlag ? Flight::Keep : Flight::Discard;
    // Without a hide position the root moves to where it already is; the tween then only passes
    // the time, and EndAnimation still follows.
    const Vector3 to = animationHidePosition ? animationHidePosition->transform().position() : animationRoot->transform().position();
    Ref<MobileScreenshotAutoShow> self(this);
    tw::Move(animationRoot->transform(), to, autoHideShowDuration * 0.5f).SetUpdate(true).OnComplete([self, saveFlag] {
        if (self) self->EndAnimation(saveFlag);
    });
    HideBackgroundAndButtons();
}

void MobileScreenshotAutoShow::HideBackgroundAndButtons() {
    if (bgMask) {
        tw::Kill(*bgMask);
        tw::Fade(*bgMask, 0, autoHideShowDuration * 0.25f).SetUpdate(true);
    }
    for (auto& b : buttons)
        if (b) b->SetActive(false);
}

// Stops the tweens but leaves the root and mask as they are, perhaps halfway; a caller that shows
// the preview again has to call RestorePlacement.
void MobileScreenshotAutoShow::KillFlight() {
    if (animationRoot) tw::Kill(*animationRoot);
    if (bgMask) tw::Kill(*bgMask);
    flight_ = Flight::None;
}

// The rotation is not recorded by Start, so it goes back to none. The buttons come back on here,
// and ShowWithCheck turns them off again for autoHide.
void MobileScreenshotAutoShow::RestorePlacement() {
    for (auto& b : buttons)
        if (b) b->SetActive(true);
    if (bgMask) bgMask->color = initBgMaskColor;
    if (animationRoot) {
        animationRoot->transform().SetLocalPosition(initLocalPosition);
        animationRoot->transform().SetLocalScale(initLocalScale);
        animationRoot->transform().SetLocalRotation(Quaternion::identity());
    }
}

void MobileScreenshotAutoShow::EndAnimation(bool addElementFlag) {
    Log::Info("EndShowAnimation", this);
    flight_ = Flight::None;
    if (addElementFlag) MobileScreenshotBrowerButton::AddElementCount(1);
    // Hiding comes before restoring, so the picture is not seen jumping back to its resting place.
    Hide(true);
    RestorePlacement();
}
