/*
 * Captures the screen's orientation setup once and answers small questions about orientations. The
 * first InitOrientationConfig call reads the orientation manager and the application's four
 * permissions into an optional; later calls return that same object until ResetForRun empties it.
 */
#include "promotion/ui/ScreenOrientationConfig.h"

#include <optional>

#include "engine/core/Text.h"
#include "promotion/ui/QuelixOrientationManager.h"

ENGINE_REGISTER_RECORD(ScreenOrientationConfig) {
    t.Field("name", &ScreenOrientationConfig::name);
    t.Field("orientation", &ScreenOrientationConfig::orientation);
    t.Field("autorotateToLandscapeRight", &ScreenOrientationConfig::autorotateToLandscapeRight);
    t.Field("autorotateToLandscapeLeft", &ScreenOrientationConfig::autorotateToLandscapeLeft);
    t.Field("autorotateToPortrait", &ScreenOrientationConfig::autorotateToPortrait);
    t.Field("autorotateToPortraitUpsideDown", &ScreenOrientationConfig::autorotateToPortraitUpsideDown);
}

namespace {
std::optional<ScreenOrientationConfig> initConfig;
using engine::text::Bool;
}  // namespace

// The next InitOrientationConfig call reads the screen again. A reference it returned earlier must
// not be used after this.
void ScreenOrientationConfig::ResetForRun() { initConfig.reset(); }

std::string ScreenOrientationConfig::ToString() const {
    return name + " Config " + engine::EnumName(orientation) + ":" + Bool(autorotateToLandscapeLeft) + "," +
           Bool(autorotateToLandscapeRight) + "," + Bool(autorotateToPortrait) + "," +
           Bool(autorotateToPortraitUpsideDown);
}

const ScreenOrientationConfig& ScreenOrientationConfig::InitOrientationConfig() {
    if (!initConfig) {
        ScreenOrientationConfig c;
        c.orientation = QuelixOrientationManager::screenOrientation();
        c.autorotateToLandscapeRight = engine::App::autorotateToLandscapeRight();
        c.autorotateToLandscapeLeft = engine::App::autorotateToLandscapeLeft();
        c.autorotateToPortrait = engine::App::autorotateToPortrait();
        c.autorotateToPortraitUpsideDown = engine::App::autorotateToPortraitUpsideDown();
        // Permissions outrank the reported orientation: Portrait reported with both landscape
        // sides allowed is stored as AutoRotation, while with a single permission the reported
        // value stays.
        if (CheckIsAutoRotation(c)) c.orientation = engine::ScreenOrientation::AutoRotation;
        c.name = "Init Orientation Config";
        initConfig = c;
    }
    return *initConfig;
}

engine::ScreenOrientation ScreenOrientationConfig::ClampScreenDirectionType(engine::ScreenOrientation target) {
    using O = engine::ScreenOrientation;
    switch (target) {
        case O::Portrait:
        case O::PortraitUpsideDown: return O::Portrait;
        case O::LandscapeLeft:
        case O::LandscapeRight: return O::LandscapeLeft;
        // Unknown and AutoRotation name no side of their own, so the manager's current direction
        // stands in for them.
        default: return QuelixOrientationManager::screenDirection();
    }
}

bool ScreenOrientationConfig::CheckIsAutoRotation(const ScreenOrientationConfig& c) {
    // Each permission adds 1 when set: left and right together give 2 and count as automatic
    // rotation, portrait alone gives 1 and does not.
    int set = c.autorotateToLandscapeRight + c.autorotateToLandscapeLeft + c.autorotateToPortrait +
              c.autorotateToPortraitUpsideDown;
    return set > 1;
}
