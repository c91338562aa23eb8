/*
 * Times how long a card's check points stay on screen without a break. Update runs the test each
 * frame while the gate is closed and adds the frame's unscaled time or drops the count to zero.
 * The canvas and camera found at start decide how a point becomes screen pixels. The static
 * methods accept a null checker, so a card without one can call them too.
 */
#include "promotion/ui/QuelixInScreenChecker.h"

#include "engine/core/Engine.h"

ENGINE_REGISTER(QuelixInScreenChecker) {
    t.Field("parentCanvas", &QuelixInScreenChecker::parentCanvas);
    t.Field("uiCamera", &QuelixInScreenChecker::uiCamera);
    t.Field("preCheckInScreenState", &QuelixInScreenChecker::preCheckInScreenState);
    t.Field("requireInScreenDuration", &QuelixInScreenChecker::requireInScreenDuration);
    t.Field("currentInScreenDuration", &QuelixInScreenChecker::currentInScreenDuration);
    t.Field("checkPointList", &QuelixInScreenChecker::checkPointList);
}

bool QuelixInScreenChecker::HasDisplayedInScreen(const QuelixInScreenChecker* checker) {
    return !checker || checker->hasDisplayedInScreen();
}

void QuelixInScreenChecker::ResetCheckInScreen(QuelixInScreenChecker* checker) {
    // With no check points the gate is open whatever the count, so there is nothing to restart.
    if (checker && !checker->checkPointList.empty()) checker->currentInScreenDuration = 0;
}

bool QuelixInScreenChecker::hasDisplayedInScreen() const {
    return checkPointList.empty() || currentInScreenDuration >= requireInScreenDuration;
}

void QuelixInScreenChecker::Start() { FindCanvasAndCamera(); }

void QuelixInScreenChecker::Update() {
    if (hasDisplayedInScreen()) return;
    bool ok = CheckInScreen();
    preCheckInScreenState = ok;
    // With 2 seconds required, 1.9 seconds on screen followed by one failed frame starts again
    // from 0.
    currentInScreenDuration = ok ? currentInScreenDuration + engine::Time::unscaledDeltaTime() : 0;
}

void QuelixInScreenChecker::FindCanvasAndCamera() {
    if (!parentCanvas) parentCanvas = GetComponentInParent<engine::Canvas>();
    if (uiCamera) return;
    // An overlay canvas gets no camera, and CheckInScreen then takes world positions as pixels.
    bool overlay = parentCanvas && parentCanvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;
    if (parentCanvas && !overlay) uiCamera = parentCanvas->worldCamera.As<engine::Camera>();
    if (!overlay && !uiCamera) uiCamera = engine::Camera::main();
}

void QuelixInScreenChecker::ResetItems() {
    parentCanvas.Reset();
    uiCamera.Reset();
    currentInScreenDuration = 0;
}

bool QuelixInScreenChecker::CheckInScreen() {
    if (!parentCanvas && !uiCamera) FindCanvasAndCamera();
    if (!parentCanvas && !uiCamera) return false;
    for (const auto& point : checkPointList)
        if (!CheckInScreen(point.get())) return false;
    return true;
}

bool QuelixInScreenChecker::CheckInScreen(const engine::Transform* point) {
    // An empty entry fails the whole test, so it keeps the gate closed.
    if (!point) return false;
    engine::Vector3 world = point->position();
    engine::Vector3 screen = uiCamera ? uiCamera->WorldToScreenPoint(world) : world;
    screenPoint = {screen.x, screen.y};
    screenSize = {static_cast<float>(engine::App::screenWidth()), static_cast<float>(engine::App::screenHeight())};
    return screenPoint.x > 0 && screenPoint.x < screenSize.x && screenPoint.y > 0 && screenPoint.y < screenSize.y;
}
