/*
 * Passes the actions of a test scene on to the screenshot manager, each capture together with the
 * button that belongs to it. The manager is looked up at each call, and without one the handlers
 * do nothing. The clock and the quit key in Update do not depend on it.
 */
#include "screenshot/MobileScreenshotDemo.h"

#include <string>

#include "engine/core/LocalClock.h"
#include "engine/input/Input.h"
#include "screenshot/MobileScreenshotManager.h"

using namespace engine;

ENGINE_REGISTER(MobileScreenshotDemo) {
    t.Field("screenshotSingleCameraButton", &MobileScreenshotDemo::screenshotSingleCameraButton);
    t.Field("screenshotCameraListButton", &MobileScreenshotDemo::screenshotCameraListButton);
    t.Field("screenshotUIButton", &MobileScreenshotDemo::screenshotUIButton);
    t.Field("cameraList", &MobileScreenshotDemo::cameraList);
    t.Field("timeText", &MobileScreenshotDemo::timeText);
    t.Method("GetScreenshot", &MobileScreenshotDemo::GetScreenshot);
    t.Method("GetScreenshotWithSingleCamera", &MobileScreenshotDemo::GetScreenshotWithSingleCamera);
    t.Method("GetScreenshotWithCameraList", &MobileScreenshotDemo::GetScreenshotWithCameraList);
    t.Method("ClearAllScreenshots", &MobileScreenshotDemo::ClearAllScreenshots);
}

void MobileScreenshotDemo::GetScreenshot() {
    if (auto m = MobileScreenshotManager::Instance()) m->GetScreenshot(screenshotUIButton, {});
}

void MobileScreenshotDemo::GetScreenshotWithSingleCamera(int index) {
    // Checked before the manager is looked up, so a wrong index is logged even without one. With
    // three cameras 0 to 2 pass, while -1 and 3 are refused.
    if (index < 0 || index >= static_cast<int>(cameraList.size())) {
        Log::Error("MobileScreenshotDemo: no camera at index " + std::to_string(index) + " of " +
                       std::to_string(cameraList.size()),
                   this);
        return;
    }
    if (auto m = MobileScreenshotManager::Instance()) m->GetScreenshot(cameraList[index], screenshotSingleCameraButton);
}

void MobileScreenshotDemo::GetScreenshotWithCameraList() {
    if (auto m = MobileScreenshotManager::Instance()) m->GetScreenshot(cameraList, screenshotCameraListButton);
}

void MobileScreenshotDemo::ClearAllScreenshots() {
    if (auto m = MobileScreenshotManager::Instance()) m->ClearAllScreenshots();
}

void MobileScreenshotDemo::Update() {
    if (timeText) {
        // The time is read once, so the seconds and the milliseconds shown belong to the same
        // moment.
        const DateTime now = LocalClock::Now();
        std::string ms = std::to_string(now.millisecond);
        // Pads to three digits so the text keeps its length: 7 becomes 007 and 42 becomes 042.
        if (ms.size() < 3) ms.insert(0, 3 - ms.size(), '0');
        timeText->text = now.ToString("%X") + "  " + ms;
    }
    if (Input::GetKeyUp(KeyCode::Escape)) App::Quit();
}
