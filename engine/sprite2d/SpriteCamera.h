#pragma once
// The sprite kit's view: an orthographic camera looking along its transform's +z, used to turn
// screen points into rays for hitting sprite-kit colliders (and by a renderer to draw the kit).
// orthographicSize is half the view's height in world units; the width follows the screen's
// aspect. Cameras with a higher depth are hit first.
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {

class SpriteCamera : public Component {
    ENGINE_COMPONENT(SpriteCamera, Component)

public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;  // layers whose colliders it hits
    float depth = 0;

    // World point on the camera's near plane under a screen point (pixels, bottom-left origin).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    // Screen pixels of a world point (z ignored).
    Vector2 WorldToScreenPoint(const Vector3& world) const;
    Vector3 forward() const;
    float unitsPerPixel() const;

    // Enabled cameras of the live scenes, highest depth first.
    static std::vector<Ref<SpriteCamera>> All();
    static void All(std::vector<Ref<SpriteCamera>>& out);  // the same into out, emptied first
};

}  // namespace engine
