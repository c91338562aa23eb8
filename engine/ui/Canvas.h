#pragma once
// A canvas: the root of a UI tree. A root canvas covers the screen: its rectangle is the screen
// size divided by its scale factor (from a CanvasScaler beside it), and its transform sits at
// the screen centre scaled by that factor, so world x and y of anything under it are screen
// pixels (origin bottom-left). Every render mode is laid out this way; cameras do not take
// part in placing or hitting UI.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class SceneObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)

public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases: use own sorting order
    bool pixelPerfect = false;
    float planeDistance = 100;
    float referencePixelsPerUnit = 100;
    // The camera of a camera-space or world-space canvas (a Camera of engine/render, which sits
    // above this folder); none for an overlay.
    Ref<Component> worldCamera;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The order this canvas draws in: its own when root or overriding, else its parent's.
    int effectiveSortingOrder();
    Vector2 size() const;  // root canvases: the screen in canvas units

    // The enabled root canvas on this very object, if any.
    static const Canvas* RootCanvasOn(const SceneObject& object);
    // Places root canvases, lays out every UI tree and numbers the graphics for drawing and
    // hitting. Runs at the start of every frame and before rendering; call it after changing
    // layout when the result is needed at once.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    friend class CanvasScaler;
    float scaleFactor_ = 1;
};

}  // namespace engine

ENGINE_ENUM(engine::RenderMode, {"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay},
            {"ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera},
            {"WorldSpace", engine::RenderMode::WorldSpace})
