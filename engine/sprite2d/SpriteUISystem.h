#pragma once
// The sprite kit's pointer pass, at the start of every frame after input: each pointer (every
// touch; the mouse's primary button when there are no touches) is turned into a ray by the
// sprite cameras (highest depth first) and hits the nearest enabled UICollider on an active
// object; the UIItem on that collider's object, if any, gets the press. A collider without an
// item still takes the hit, so it blocks what lies behind it.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/math/Math.h"
#include "engine/input/Input.h"

namespace engine {

class SpriteCamera;
class UICollider;
class UIItem;

class SpriteUISystem : public System {
public:
    static SpriteUISystem& Get();
    static SpriteUISystem* Current();

    struct Hit {
        Ref<UICollider> collider;
        Ref<SpriteCamera> camera;
        float distance = 0;
        explicit operator bool() const { return static_cast<bool>(collider); }
    };
    Hit HitTest(Vector2 screenPoint) const;

    void BeginFrame() override;

private:
    std::map<int, Ref<UIItem>> tracked_;  // pointer id -> the item it pressed
    mutable std::vector<UICollider*> colliders_;  // HitTest's storage, kept between calls
    mutable std::vector<Ref<SpriteCamera>> cameras_;
    std::vector<PointerSample> samples_;  // BeginFrame's storage, kept between frames
};

}  // namespace engine
