#pragma once
// On a promotion screen's canvas: keeps the root canvas scaler's reference resolution in the
// screen's direction (portrait: narrow side first), switches portrait and landscape variants of
// scene objects, and while enabled may force its own orientation setup on the device, restoring
// the initial one when disabled.
#include <vector>

#include "engine/core/Core.h"
#include "promotion/ui/ScreenOrientationConfig.h"

namespace engine {
class CanvasScaler;
}

class QuelixCanvasOrientation : public engine::Component {
    ENGINE_COMPONENT(QuelixCanvasOrientation, engine::Component)

public:
    bool showDebugLog = false;
    engine::Event<> _canvasOrientationChangeEvent;  // raised at the end of the frame the direction changed
    std::vector<engine::Ref<engine::SceneObject>> portraitStateItems;   // active only in portrait
    std::vector<engine::Ref<engine::SceneObject>> landscapeStateItems;  // active only in landscape
    bool detectCanvasOrientation = true;     // follow the screen direction every frame
    float detectCanvasOrientationDelay = 1;  // seconds, unscaled, after enabling before the check starts
    bool setDeviceOrientation = false;       // force targetScreenOrientation while enabled
    ScreenOrientationConfig targetScreenOrientation;

    bool inChangeCanvasOrientation = false;
    float detectCanvasOrientationLeft = 0;

    // The scaler on this object or its nearest parent; looked up once, even when none is found.
    engine::Ref<engine::CanvasScaler> rootCanvasScaler();
    // Portrait when the reference is narrower than high, else LandscapeLeft.
    engine::ScreenOrientation canvasDirection();

    void CheckCanvasOrientation();
    void SetCanvasToOrientation(engine::ScreenOrientation target);
    void ChangeDeviceToTargetScreenOrientation();
    void ChangeDeviceBackToScreenOrientation();

protected:
    void OnEnable() override;   // checks at once, restarts the delay, may force the setup
    void OnDisable() override;  // gives the device its initial setup back when it forced one
    void Update() override;     // the direction check after the delay, then the state objects

private:
    engine::Task SetCanvasOrientation(engine::ScreenOrientation target);
    void SetStateItems(engine::ScreenOrientation direction);

    bool scalerLooked_ = false;
    engine::Ref<engine::CanvasScaler> scaler_;
    engine::Ref<engine::SceneObject> rootObject_;
};
