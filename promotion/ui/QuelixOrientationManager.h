#pragma once
// Applies orientation setups for the promotion screens and answers questions about the screen
// and the device. For auto-rotation it first fixes the screen to an allowed orientation and
// turns auto-rotation on only once the device is turned to another allowed one, so the screen
// never jumps to a position the device is not in. One per run, kept across scene changes.
#include <string>

#include "engine/core/Core.h"
#include "promotion/ui/ScreenOrientationConfig.h"

class QuelixOrientationManager : public engine::Component {
    ENGINE_COMPONENT(QuelixOrientationManager, engine::Component)

public:
    using Orientation = engine::ScreenOrientation;

    ScreenOrientationConfig oldInitOrientationConfig;  // what SetToInitOrientationConfig restores
    ScreenOrientationConfig target;                    // the setup being applied
    Orientation preOrientation = Orientation::AutoRotation;   // the screen when the last setup was applied
    Orientation tempOrientation = Orientation::AutoRotation;  // fixed while auto-rotation waits for the device
    bool needCheckScreenRotation = false;  // auto-rotation waits for the device
    bool hasSetAutoRotation = false;
    bool allowPortraitUpsideDown = true;   // masks the upside-down permission of every setup

    static engine::Ref<QuelixOrientationManager> _instance;
    static bool firstInit;

    // Made on the first call of the run; none once it was destroyed.
    static engine::Ref<QuelixOrientationManager> Instance();

    static Orientation screenOrientation();  // editor: wider than high is LandscapeRight, else Portrait
    static Orientation screenDirection();    // Portrait or LandscapeLeft
    static engine::DeviceOrientation deviceOrientation();
    static Orientation deviceDirection();    // the device when upright, else the screen

    void SetOrientationConfig(const ScreenOrientationConfig& config);
    void SetOrientationConfig(Orientation orientation, bool autorotateToLandscapeRight, bool autorotateToLandscapeLeft,
                              bool autorotateToPortrait, bool autorotateToPortraitUpsideDown);
    void SetToInitOrientationConfig() { SetOrientationConfig(oldInitOrientationConfig); }

    static bool CheckIsAvailableOrientation(Orientation orientation, const ScreenOrientationConfig& config);
    static bool GetTargetScreenDirection(engine::DeviceOrientation deviceOrientation, Orientation& direction);
    std::string GetTargetConfigInfo() const;

    static void ResetForRun();

protected:
    void Update() override;  // while auto-rotation waits: follows the device once it turns

private:
    static bool Permitted(engine::DeviceOrientation d, const ScreenOrientationConfig& config);
    Orientation ChooseTemporary(Orientation s, engine::DeviceOrientation d) const;
};
