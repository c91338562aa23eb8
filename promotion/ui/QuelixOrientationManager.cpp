/*
 * Applies an orientation setup in one step or two. SetOrientationConfig stores the request in
 * target and sets a fixed orientation at once; for auto rotation it first forces a temporary
 * orientation from ChooseTemporary. Update then waits until the device is held in another
 * permitted direction and hands rotation over to the engine. The single manager object is made
 * through Instance, which the promotion manager calls by its hook.
 */
#include "promotion/ui/QuelixOrientationManager.h"

#include "engine/core/Text.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixSystemManagers.h"

ENGINE_REGISTER(QuelixOrientationManager) {
    t.Field("oldInitOrientationConfig", &QuelixOrientationManager::oldInitOrientationConfig);
    t.Field("target", &QuelixOrientationManager::target);
    t.Field("preOrientation", &QuelixOrientationManager::preOrientation);
    t.Field("tempOrientation", &QuelixOrientationManager::tempOrientation);
    t.Field("needCheckScreenRotation", &QuelixOrientationManager::needCheckScreenRotation);
    t.Field("hasSetAutoRotation", &QuelixOrientationManager::hasSetAutoRotation);
    t.Field("allowPortraitUpsideDown", &QuelixOrientationManager::allowPortraitUpsideDown);
}

engine::Ref<QuelixOrientationManager> QuelixOrientationManager::_instance;
bool QuelixOrientationManager::firstInit = true;

namespace {

using O = engine::ScreenOrientation;
using D = engine::DeviceOrientation;

// These four values can be cast to a screen orientation, which relies on both enums numbering them
// alike. Every such cast in this code is made after this test.
bool Upright(D d) { return d == D::Portrait || d == D::PortraitUpsideDown || d == D::LandscapeLeft || d == D::LandscapeRight; }
using engine::text::Bool;

// A new engine is a new run; the promotion manager (below this folder) makes us through its hook.
class OrientationRunState : public engine::System {
public:
    OrientationRunState() {
        QuelixOrientationManager::ResetForRun();
        QuelixSystemManagers::createOrientationManager = [] { QuelixOrientationManager::Instance(); };
    }
};
ENGINE_SYSTEM(OrientationRunState, 102);

}  // namespace

void QuelixOrientationManager::ResetForRun() {
    _instance.Reset();
    firstInit = true;
    ScreenOrientationConfig::ResetForRun();
}

engine::Ref<QuelixOrientationManager> QuelixOrientationManager::Instance() {
    // firstInit limits creation to once a run: if the object is destroyed later, callers get an
    // empty reference instead of a new manager.
    if (!_instance && firstInit) {
        firstInit = false;
        auto obj = engine::SceneObject::Create("QuelixOrientationManager");
        _instance = obj->AddComponent<QuelixOrientationManager>();
        _instance->target.name = "TargetOrientation";
        _instance->oldInitOrientationConfig = ScreenOrientationConfig::InitOrientationConfig();
        engine::Scenes::DontDestroyOnLoad(*obj);
    }
    return _instance;
}

// ---- what the screen and device show -----------------------------------------------------------------

O QuelixOrientationManager::screenOrientation() {
    // The editor derives the orientation from the window's shape: 1920x1080 gives LandscapeRight,
    // and a square window gives Portrait because the comparison is strict.
    if (engine::App::isEditor())
        return engine::App::screenWidth() > engine::App::screenHeight() ? O::LandscapeRight : O::Portrait;
    return engine::App::screenOrientation();
}

O QuelixOrientationManager::screenDirection() {
    O s = screenOrientation();
    // Folds the orientation to two values: either landscape side gives LandscapeLeft, and anything
    // else, upside down included, gives Portrait.
    return s == O::LandscapeLeft || s == O::LandscapeRight ? O::LandscapeLeft : O::Portrait;
}

D QuelixOrientationManager::deviceOrientation() {
    if (engine::App::isEditor())
        return engine::App::screenWidth() > engine::App::screenHeight() ? D::LandscapeRight : D::Portrait;
    return engine::App::deviceOrientation();
}

O QuelixOrientationManager::deviceDirection() {
    D d = deviceOrientation();
    // A device that is not upright has no matching direction, so the screen's present one stands
    // in.
    return Upright(d) ? static_cast<O>(d) : screenOrientation();
}

bool QuelixOrientationManager::GetTargetScreenDirection(D deviceOrientation, O& direction) {
    // On false, direction keeps the caller's value.
    if (!Upright(deviceOrientation)) return false;
    direction = static_cast<O>(deviceOrientation);
    return true;
}

// ---- availability --------------------------------------------------------------------------------------

bool QuelixOrientationManager::CheckIsAvailableOrientation(O orientation, const ScreenOrientationConfig& c) {
    // Under auto rotation the four flags decide; under a fixed orientation they are ignored and
    // the orientation itself is compared.
    if (c.orientation == O::AutoRotation) {
        switch (orientation) {
            case O::Portrait: return c.autorotateToPortrait;
            case O::PortraitUpsideDown: return c.autorotateToPortraitUpsideDown;
            case O::LandscapeRight: return c.autorotateToLandscapeRight;
            // LandscapeLeft stands for landscape of either side.
            case O::LandscapeLeft: return c.autorotateToLandscapeLeft || c.autorotateToLandscapeRight;
            default: return false;
        }
    }
    switch (orientation) {
        case O::Portrait:
        case O::PortraitUpsideDown:
        case O::LandscapeRight: return c.orientation == orientation;
        case O::LandscapeLeft: return c.orientation == O::LandscapeLeft || c.orientation == O::LandscapeRight;
        default: return false;
    }
}

bool QuelixOrientationManager::Permitted(D d, const ScreenOrientationConfig& c) {
    // Stricter than CheckIsAvailableOrientation: each landscape side needs its own flag. With only
    // the right side allowed, LandscapeLeft is refused here but accepted there. The setup's
    // orientation is not looked at, so this suits auto rotation setups.
    switch (d) {
        case D::Portrait: return c.autorotateToPortrait;
        case D::PortraitUpsideDown: return c.autorotateToPortraitUpsideDown;
        case D::LandscapeLeft: return c.autorotateToLandscapeLeft;
        case D::LandscapeRight: return c.autorotateToLandscapeRight;
        default: return false;
    }
}

// ---- applying a setup ------------------------------------------------------------------------------------

void QuelixOrientationManager::SetOrientationConfig(const ScreenOrientationConfig& c) {
    // The overload takes right before left and portrait before upside down. Four bools in a row
    // compile in any order, so keep them matched.
    SetOrientationConfig(c.orientation, c.autorotateToLandscapeRight, c.autorotateToLandscapeLeft,
                         c.autorotateToPortrait, c.autorotateToPortraitUpsideDown);
}

void QuelixOrientationManager::SetOrientationConfig(O orientation, bool right, bool left, bool portrait,
                                                    bool upsideDown) {
    target.orientation = orientation;
    target.autorotateToLandscapeRight = right;
    target.autorotateToLandscapeLeft = left;
    target.autorotateToPortrait = portrait;
    // Upside down needs both the request and the component's own switch. It is masked in target,
    // so the later tests and Update follow it too.
    target.autorotateToPortraitUpsideDown = allowPortraitUpsideDown && upsideDown;
    const O s = screenOrientation();
    const D d = deviceOrientation();
    if (target.orientation != O::AutoRotation) {
        preOrientation = s;
        // Stops an auto rotation handover still pending from an earlier call, which Update would
        // otherwise continue.
        needCheckScreenRotation = false;
        hasSetAutoRotation = false;
        engine::App::SetScreenOrientation(target.orientation);
        return;
    }
    // Must run before preOrientation is overwritten below, because it may fall back on the value
    // from the previous call.
    O t = ChooseTemporary(s, d);
    needCheckScreenRotation = true;
    hasSetAutoRotation = false;
    preOrientation = s;
    tempOrientation = t;
    engine::App::SetScreenOrientation(t);
}

O QuelixOrientationManager::ChooseTemporary(O s, D d) const {
    // Preference runs from the least change to the most: the present screen, the way the device is
    // held, the previous orientation, then a choice by the present side. For a portrait screen, a
    // device lying flat, a previous Portrait and a target allowing both landscape sides, the first
    // three fail and the switch returns LandscapeRight.
    if (CheckIsAvailableOrientation(s, target)) return s;
    if (Upright(d) && Permitted(d, target)) return static_cast<O>(d);
    if (preOrientation != O::AutoRotation && CheckIsAvailableOrientation(preOrientation, target)) return preOrientation;
    const ScreenOrientationConfig& c = target;
    auto landscapeChoice = [&] {
        if (c.autorotateToLandscapeRight) return O::LandscapeRight;
        if (c.autorotateToLandscapeLeft) return O::LandscapeLeft;
        // Reached when neither landscape flag is set, so even a setup that permits nothing yields
        // a definite orientation.
        return O::LandscapeRight;
    };
    auto portraitChoice = [&] {
        if (c.autorotateToPortrait) return O::Portrait;
        if (c.autorotateToPortraitUpsideDown) return O::PortraitUpsideDown;
        return O::Portrait;
    };
    // The present orientation was refused above, so the opposite side of the same axis is tried
    // before turning. LandscapeLeft has no such test: the right flag alone would already have made
    // it acceptable.
    switch (s) {
        case O::Portrait: return c.autorotateToPortraitUpsideDown ? O::PortraitUpsideDown : landscapeChoice();
        case O::PortraitUpsideDown: return c.autorotateToPortrait ? O::Portrait : landscapeChoice();
        case O::LandscapeLeft: return portraitChoice();
        case O::LandscapeRight: return c.autorotateToLandscapeLeft ? O::LandscapeLeft : portraitChoice();
        default:
            QuelixDebug::LogError(
                "this shouldn't happen. didn't find target orientation. keep oldOrientation " +
                engine::EnumName(preOrientation) + " as tempOrientation");
            return preOrientation;
    }
}

void QuelixOrientationManager::Update() {
    if (!needCheckScreenRotation) return;
    const D d = deviceOrientation();
    if (!Upright(d)) return;
    const O o = static_cast<O>(d);
    // While the device matches the temporary orientation, or points where the target forbids, the
    // temporary one stays and the check repeats next frame.
    if (o == tempOrientation || !CheckIsAvailableOrientation(o, target)) return;
    // The order matters: the screen first takes the device's direction, then the flags are set,
    // and only then does target.orientation switch on auto rotation, so the engine starts from a
    // permitted direction with the new flags. For a temporary Portrait and a device turned to a
    // permitted LandscapeRight, the screen goes to LandscapeRight and then to AutoRotation.
    engine::App::SetScreenOrientation(o);
    engine::App::SetAutorotateToLandscapeRight(target.autorotateToLandscapeRight);
    engine::App::SetAutorotateToLandscapeLeft(target.autorotateToLandscapeLeft);
    engine::App::SetAutorotateToPortrait(target.autorotateToPortrait);
    engine::App::SetAutorotateToPortraitUpsideDown(target.autorotateToPortraitUpsideDown);
    engine::App::SetScreenOrientation(target.orientation);
    // The handover happens once; later turns are the engine's until SetOrientationConfig is called
    // again.
    needCheckScreenRotation = false;
}

// The target printed here is the masked one, so upside down can read false although the caller
// asked for it.
std::string QuelixOrientationManager::GetTargetConfigInfo() const {
    return oldInitOrientationConfig.ToString() + "\n" + target.ToString() + "\npre:" + engine::EnumName(preOrientation) +
           ", temp:" + engine::EnumName(tempOrientation) + ", needCheck:" + Bool(needCheckScreenRotation) +
           ", hasSetAuto:(" + Bool(hasSetAutoRotation) + ")";
}
