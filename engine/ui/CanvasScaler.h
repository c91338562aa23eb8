#pragma once
// Scales a root canvas for the screen: a constant factor, or from a reference resolution by
// matching width, height or a blend of both (in log space), expanding or shrinking.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, Component)

public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 width, 1 height
    float referencePixelsPerUnit = 100;

    // The factor for a screen of that size.
    float ComputeScale(float screenWidth, float screenHeight) const;
    // Writes the factor into the canvas on this object.
    void Apply();
};

}  // namespace engine

ENGINE_ENUM(engine::ScaleMode, {"ConstantPixelSize", engine::ScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", engine::ScaleMode::ScaleWithScreenSize},
            {"ConstantPhysicalSize", engine::ScaleMode::ConstantPhysicalSize})
ENGINE_ENUM(engine::ScreenMatchMode, {"MatchWidthOrHeight", engine::ScreenMatchMode::MatchWidthOrHeight},
            {"Expand", engine::ScreenMatchMode::Expand}, {"Shrink", engine::ScreenMatchMode::Shrink})
