// The phone's screen and device orientation, standing in for the OS: the screen is fixed or
// follows the device under its auto-rotation permissions. Nothing here turns the desktop window.
#include "engine/core/App.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// A landscape game on a phone held sideways, allowed to turn between the two landscapes.
struct OrientationState {
    ScreenOrientation shown = ScreenOrientation::LandscapeLeft;
    bool portrait = false, upsideDown = false, left = true, right = true;
    DeviceOrientation device = DeviceOrientation::LandscapeLeft;
};
OrientationState state;

class AppOrientationRunState : public System {
public:
    AppOrientationRunState() { state = {}; }
};
ENGINE_SYSTEM(AppOrientationRunState, 0);

bool Permitted(DeviceOrientation d) {
    switch (d) {
        case DeviceOrientation::Portrait: return state.portrait;
        case DeviceOrientation::PortraitUpsideDown: return state.upsideDown;
        case DeviceOrientation::LandscapeLeft: return state.left;
        case DeviceOrientation::LandscapeRight: return state.right;
        default: return false;
    }
}

// Under auto-rotation the screen turns with the device when that position is allowed.
void Follow() {
    if (App::orientation() == ScreenOrientation::AutoRotation && Permitted(state.device))
        state.shown = static_cast<ScreenOrientation>(state.device);
}

}  // namespace

ScreenOrientation App::screenOrientation() {
    ScreenOrientation o = orientation();
    if (o != ScreenOrientation::AutoRotation && o != ScreenOrientation::Unknown) state.shown = o;
    Follow();
    return state.shown;
}

void App::SetScreenOrientation(ScreenOrientation o) {
    SetOrientation(o);
    if (o != ScreenOrientation::AutoRotation && o != ScreenOrientation::Unknown) state.shown = o;
    Follow();
}

bool App::autorotateToPortrait() { return state.portrait; }
bool App::autorotateToPortraitUpsideDown() { return state.upsideDown; }
bool App::autorotateToLandscapeLeft() { return state.left; }
bool App::autorotateToLandscapeRight() { return state.right; }
void App::SetAutorotateToPortrait(bool allowed) { state.portrait = allowed; }
void App::SetAutorotateToPortraitUpsideDown(bool allowed) { state.upsideDown = allowed; }
void App::SetAutorotateToLandscapeLeft(bool allowed) { state.left = allowed; }
void App::SetAutorotateToLandscapeRight(bool allowed) { state.right = allowed; }

DeviceOrientation App::deviceOrientation() { return state.device; }
void App::SetDeviceOrientation(DeviceOrientation o) {
    state.device = o;
    Follow();
}

}  // namespace engine
