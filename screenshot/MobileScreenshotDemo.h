#pragma once
// Bindable capture handlers for a test scene's buttons, on the manager's instance; shows the local
// time with milliseconds in timeText every frame and quits the application when Escape (back) is
// released.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class MobileScreenshotDemo : public engine::Component {
    ENGINE_COMPONENT(MobileScreenshotDemo, engine::Component)

public:
    engine::Ref<engine::Button> screenshotSingleCameraButton;
    engine::Ref<engine::Button> screenshotCameraListButton;
    engine::Ref<engine::Button> screenshotUIButton;
    std::vector<engine::Ref<engine::Camera>> cameraList;
    engine::Ref<engine::Text> timeText;

    void GetScreenshot();                           // the screen, with screenshotUIButton
    void GetScreenshotWithSingleCamera(int index);  // index within cameraList, else a log line
    void GetScreenshotWithCameraList();
    void ClearAllScreenshots();

protected:
    void Update() override;
};
