#pragma once
// Size hints for layout groups, and a fitter that sizes a rectangle to its content.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class RectTransform;

// Values below 0 are unset and leave the hint to the graphics and groups on the object.
class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement, Component)

public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter, Component)

public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);  // called by the layout pass
};

// The hints of a rectangle along an axis (0 horizontal, 1 vertical): a layout element's set
// value wins, else the largest of the object's layout group and graphics.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);  // at least the minimum
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool Ignores(const RectTransform& rect);
};

}  // namespace engine

ENGINE_ENUM(engine::FitMode, {"Unconstrained", engine::FitMode::Unconstrained}, {"MinSize", engine::FitMode::MinSize},
            {"PreferredSize", engine::FitMode::PreferredSize})
