#pragma once
// Pointer input for canvases. At the start of every frame, after input: the canvas pass runs,
// then each pointer (every touch; the mouse's primary button when there are no touches) is hit
// against the canvases' graphics - the topmost raycast target under it wins (higher canvas
// sorting order first, then later in draw order) - and press, release, click, drag and
// enter/exit events go out. A drag starts once the pointer has moved pixelDragThreshold pixels
// from the press; the pressed object then gets its release and no click.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class EventSystem : public System {
public:
    static EventSystem& Get();  // throws when no engine runs
    static EventSystem* Current();

    float pixelDragThreshold = 10;
    bool sendPointerEvents = true;  // false: no pointer events at all

    // Every raycast target under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The pointers being tracked now.
    const std::map<int, PointerEventData>& pointers() const { return pointers_; }
    bool IsPointerOverGameObject(int pointerId = 0) const;

    void BeginFrame() override;
    void Render() override;

private:
    void ProcessPointer(PointerEventData& data, bool pressed, bool released);
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);

    friend class CanvasUpdate;
    std::map<int, PointerEventData> pointers_;
    std::vector<Ref<Graphic>> drawn_;  // graphics in draw order, from the last canvas pass
    std::vector<PointerSample> samples_;  // BeginFrame's storage, kept between frames
};

}  // namespace engine
