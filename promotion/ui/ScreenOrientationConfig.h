#pragma once
// One orientation setup: a fixed orientation, or AutoRotation with the four permissions. The
// setup the application had when the library started is captured once per run.
#include <string>

#include "engine/core/App.h"
#include "engine/core/Reflection.h"

ENGINE_ENUM(engine::ScreenOrientation, {"Unknown", engine::ScreenOrientation::Unknown},
            {"Portrait", engine::ScreenOrientation::Portrait},
            {"PortraitUpsideDown", engine::ScreenOrientation::PortraitUpsideDown},
            {"LandscapeLeft", engine::ScreenOrientation::LandscapeLeft},
            {"LandscapeRight", engine::ScreenOrientation::LandscapeRight},
            {"AutoRotation", engine::ScreenOrientation::AutoRotation})

class ScreenOrientationConfig {
    ENGINE_RECORD(ScreenOrientationConfig)
public:
    std::string name;  // label for diagnostic text
    engine::ScreenOrientation orientation = engine::ScreenOrientation::AutoRotation;
    bool autorotateToLandscapeRight = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;

    // "{name} Config {orientation}:{left},{right},{portrait},{upside-down}"
    std::string ToString() const;

    // The setup of the screen when first asked in the run, named "Init Orientation Config".
    static const ScreenOrientationConfig& InitOrientationConfig();
    // Portrait or LandscapeLeft (landscape of either side); anything else: the screen's direction.
    static engine::ScreenOrientation ClampScreenDirectionType(engine::ScreenOrientation target);
    // More than one permission set.
    static bool CheckIsAutoRotation(const ScreenOrientationConfig& config);

    static void ResetForRun();
};
