/*
 * Compares the screen's direction with the shape of the root scaler's reference resolution and,
 * when they differ, runs a coroutine that reorders the two sides and raises the change event.
 * OnEnable checks once and starts a delay; after it Update repeats the check each frame.
 * inChangeCanvasOrientation is shared between Update and the coroutine, and while it is true
 * Update neither starts another switch nor touches the portrait and landscape objects. Forcing a
 * setup on the device is separate and goes through QuelixOrientationManager.
 */
#include "promotion/ui/QuelixCanvasOrientation.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/ui/CanvasScaler.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/ui/QuelixOrientationManager.h"

ENGINE_REGISTER(QuelixCanvasOrientation) {
    t.Field("showDebugLog", &QuelixCanvasOrientation::showDebugLog);
    t.Field("_canvasOrientationChangeEvent", &QuelixCanvasOrientation::_canvasOrientationChangeEvent);
    t.Field("portraitStateItems", &QuelixCanvasOrientation::portraitStateItems);
    t.Field("landscapeStateItems", &QuelixCanvasOrientation::landscapeStateItems);
    t.Field("detectCanvasOrientation", &QuelixCanvasOrientation::detectCanvasOrientation);
    t.Field("detectCanvasOrientationDelay", &QuelixCanvasOrientation::detectCanvasOrientationDelay);
    t.Field("setDeviceOrientation", &QuelixCanvasOrientation::setDeviceOrientation);
    t.Field("targetScreenOrientation", &QuelixCanvasOrientation::targetScreenOrientation);
}

namespace {

using O = engine::ScreenOrientation;
std::string Name(O o) { return engine::EnumName(o); }
using engine::text::Bool;
std::string Seconds(float s) { return std::to_string(s); }

}  // namespace

engine::Ref<engine::CanvasScaler> QuelixCanvasOrientation::rootCanvasScaler() {
    // The flag is set before the search, so a canvas without a scaler does not search its parents
    // again on every frame.
    if (!scalerLooked_) {
        scalerLooked_ = true;
        scaler_ = GetComponentInParent<engine::CanvasScaler>();
        if (scaler_) rootObject_ = engine::Ref<engine::SceneObject>(&scaler_->gameObject());
    }
    return scaler_;
}

O QuelixCanvasOrientation::canvasDirection() {
    auto s = rootCanvasScaler();
    // Without a scaler the screen's own direction stands in, so the portrait and landscape objects
    // still follow the screen.
    if (!s) return QuelixOrientationManager::screenDirection();
    // 1080 by 1920 is Portrait; 1920 by 1080, and equal sides too, give LandscapeLeft.
    return s->referenceResolution.x < s->referenceResolution.y ? O::Portrait : O::LandscapeLeft;
}

void QuelixCanvasOrientation::OnEnable() {
    CheckCanvasOrientation();
    // Left true, this flag would stop Update from checking the canvas and from switching the state
    // objects.
    inChangeCanvasOrientation = false;
    detectCanvasOrientationLeft = detectCanvasOrientationDelay;
    if (showDebugLog)
        QuelixDebug::PrintMessage("rootCanvasScaler.OnEnable detect : " + Bool(detectCanvasOrientation) +
                                  ", delay : " + Seconds(detectCanvasOrientationDelay));
    if (setDeviceOrientation) ChangeDeviceToTargetScreenOrientation();
}

void QuelixCanvasOrientation::OnDisable() {
    if (setDeviceOrientation) ChangeDeviceBackToScreenOrientation();
}

// Without the manager (destroyed) a forced setup is not applied: nothing else owns the device.
void QuelixCanvasOrientation::ChangeDeviceToTargetScreenOrientation() {
    if (auto m = QuelixOrientationManager::Instance()) m->SetOrientationConfig(targetScreenOrientation);
}

void QuelixCanvasOrientation::ChangeDeviceBackToScreenOrientation() {
    // Goes back to the manager's initial setup, not to whatever was in force just before this
    // canvas was enabled.
    if (auto m = QuelixOrientationManager::Instance()) m->SetOrientationConfig(m->oldInitOrientationConfig);
}

void QuelixCanvasOrientation::Update() {
    if (detectCanvasOrientation && !inChangeCanvasOrientation && detectCanvasOrientationLeft <= 0) {
        CheckCanvasOrientation();
    } else if (showDebugLog) {
        std::string canvas = rootCanvasScaler() ? Name(canvasDirection()) : " null Canvas";
        QuelixDebug::PrintMessage(" target : " + Name(QuelixOrientationManager::screenDirection()) + ", Canvas : " +
                                  canvas + ", Device : " + Name(QuelixOrientationManager::deviceDirection()) +
                                  ", Delay Left" + Seconds(detectCanvasOrientationLeft) + ", inchangeing " +
                                  Bool(inChangeCanvasOrientation));
    }
    // The countdown stops once it is below zero and is restarted only by OnEnable. With a delay of
    // 1 and frames of 0.4 s it runs 0.6, 0.2, -0.2, so the fourth Update makes the first check and
    // later ones go on checking.
    if (detectCanvasOrientationLeft >= 0) detectCanvasOrientationLeft -= engine::Time::unscaledDeltaTime();
    if (!inChangeCanvasOrientation && (!portraitStateItems.empty() || !landscapeStateItems.empty()))
        SetStateItems(canvasDirection());
}

void QuelixCanvasOrientation::CheckCanvasOrientation() {
    // With no scaler there is no reference resolution to turn, so no switch starts and no change
    // event is raised.
    if (!rootCanvasScaler()) return;
    O direction = QuelixOrientationManager::screenDirection();
    if (direction != canvasDirection()) {
        SetCanvasToOrientation(direction);
    } else if (showDebugLog) {
        QuelixDebug::PrintMessage("QuelixCanvasOrientation.CheckCanvasOrientation target : " + Name(direction) +
                                  ", Canvas : " + Name(canvasDirection()) + ", Device : " +
                                  Name(QuelixOrientationManager::deviceDirection()) + ", Delay Left" +
                                  Seconds(detectCanvasOrientationLeft) + ", inchangeing " +
                                  Bool(inChangeCanvasOrientation) + ", Time: " +
                                  Seconds(engine::Time::unscaledTime()) + " ");
    }
}

void QuelixCanvasOrientation::SetCanvasToOrientation(O target) {
    if (showDebugLog)
        QuelixDebug::PrintMessage("QuelixCanvasOrientation.SetCanvasToOrientation. target : " + Name(target) +
                                  ", Canvas : " + Name(canvasDirection()) + ", Device : " +
                                  Name(QuelixOrientationManager::deviceDirection()));
    StartCoroutine(SetCanvasOrientation(target));
}

engine::Task QuelixCanvasOrientation::SetCanvasOrientation(O target) {
    if (showDebugLog) QuelixDebug::PrintMessage("QuelixCanvasOrientation.SetCanvasOrientation. target:(" + Name(target) + ")");
    // Held until the end of the coroutine so that Update does not start a second switch over this
    // one.
    inChangeCanvasOrientation = true;
    // SetStateItems compares with exactly Portrait and LandscapeLeft, so another value reaching it
    // would turn both sets off.
    target = ScreenOrientationConfig::ClampScreenDirectionType(target);
    if (auto s = rootCanvasScaler()) {
        float w = s->referenceResolution.x, h = s->referenceResolution.y;
        // Minimum and maximum are used rather than a swap, so repeating a switch is harmless: 1920
        // by 1080 becomes 1080 by 1920 for portrait, and a second call leaves it there.
        if (target == O::Portrait)
            s->referenceResolution = {std::min(w, h), std::max(w, h)};
        else
            s->referenceResolution = {std::max(w, h), std::min(w, h)};
    }
    SetStateItems(target);
    // Listeners are called after the frame that changed the resolution has ended, and the flag
    // stays up for one more wait after them.
    co_await engine::WaitForEndOfFrame();
    _canvasOrientationChangeEvent.Invoke();
    co_await engine::WaitForEndOfFrame();
    inChangeCanvasOrientation = false;
    if (showDebugLog) QuelixDebug::PrintMessage("QuelixCanvasOrientation. End SetCanvasOrientation : " + Name(target));
}

// Called by Update as well as by the coroutine, so an object in either list that other code
// switches is set back on a later frame. Empty references are skipped.
void QuelixCanvasOrientation::SetStateItems(O direction) {
    for (auto& item : portraitStateItems)
        if (item) item->SetActive(direction == O::Portrait);
    for (auto& item : landscapeStateItems)
        if (item) item->SetActive(direction == O::LandscapeLeft);
}
