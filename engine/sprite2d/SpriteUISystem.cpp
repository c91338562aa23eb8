#include "engine/sprite2d/SpriteUISystem.h"

#include <stdexcept>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TypeCheck.h"

namespace engine {

ENGINE_SYSTEM(SpriteUISystem, 40);

SpriteUISystem& SpriteUISystem::Get() { return RequireSystem<SpriteUISystem>("sprite UI system"); }

SpriteUISystem* SpriteUISystem::Current() { return CurrentSystem<SpriteUISystem>(); }

SpriteUISystem::Hit SpriteUISystem::HitTest(Vector2 p) const {
    Hit best;
    std::vector<UICollider*>& colliders = colliders_;  // no user code runs while it is filled and read
    colliders.clear();
    Engine::Get().ForEachComponentOf<UICollider>([&](Component&, UICollider& u) {
        if (!u.IsDestroying() && u.enabled() && u.gameObject().activeInHierarchy()) colliders.push_back(&u);
    });
    std::vector<Ref<SpriteCamera>>& cameras = cameras_;
    SpriteCamera::All(cameras);
    for (auto& cam : cameras) {
        const Vector3 origin = cam->ScreenToWorldPoint(p);
        const Vector3 dir = cam->forward();
        const float range = cam->farClipPlane - cam->nearClipPlane;
        for (UICollider* c : colliders) {
            if (!(cam->cullingMask & (1 << c->gameObject().layer))) continue;
            float d = 0;
            if (c->Raycast(origin, dir, range, d) && (!best || d < best.distance)) {
                best.collider = Ref<UICollider>(c);
                best.camera = cam;
                best.distance = d;
            }
        }
        if (best) return best;  // a nearer camera's hit hides the ones behind
    }
    return best;
}

void SpriteUISystem::BeginFrame() {
    // Kept storage, lent for the pass (a frame run from inside a listener makes its own).
    std::vector<PointerSample> samples = std::move(samples_);
    PointerSamples(false, samples);
    const EventSystem* canvases = EventSystem::Current();
    for (const PointerSample& s : samples) {
        // Canvases are drawn over the sprite kit: a press on one of their targets is theirs only.
        if (s.pressed && canvases && !canvases->RaycastAll(s.position).empty()) continue;
        const Hit hit = HitTest(s.position);
        Ref<UIItem> over;
        if (hit) {
            // By registered type, as GetComponent finds it, without a cast per component.
            UIItem* item = fast::Get<UIItem>(hit.collider->gameObject());
            if (item && item->isActiveAndEnabled()) over = Ref<UIItem>(item);
        }
        if (s.pressed) {
            if (over && !over->isTracked()) {
                tracked_[s.id] = over;
                over->PointerDown(s.id, s.position, hit.camera);
            }
            continue;
        }
        auto it = tracked_.find(s.id);
        if (it == tracked_.end()) continue;
        Ref<UIItem> item = it->second;
        if (!item || !item->isActiveAndEnabled() || item->fingerId() != s.id) {
            tracked_.erase(it);
            continue;
        }
        const bool isOver = over == item;
        if (s.released) {
            tracked_.erase(it);
            item->PointerLifted(isOver);
        } else {
            item->PointerHeld(s.position, isOver);
        }
    }
    // Pointers that vanished without a release let go of their items.
    std::erase_if(tracked_, [&](auto& kv) {
        for (const PointerSample& s : samples)
            if (s.id == kv.first) return false;
        if (kv.second && kv.second->fingerId() == kv.first) kv.second->PointerLifted(false);
        return true;
    });
    samples_ = std::move(samples);
}

}  // namespace engine
