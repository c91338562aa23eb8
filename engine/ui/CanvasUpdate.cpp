#include "engine/ui/CanvasUpdate.h"

#include <bit>
#include <cstdint>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TypeCheck.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Ref<Graphic>>* CanvasUpdate::drawn_ = nullptr;
std::vector<Ref<Graphic>> CanvasUpdate::numbered_;

namespace {
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Exactly(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Exactly(const Quaternion& a, const Quaternion& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}
}  // namespace

void CanvasUpdate::Number(const SceneObject& o, int& next) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = fast::As<Graphic>(c.get()); g && g->enabled() && !g->IsDestroying()) {
            g->depth_ = next++;
            if (drawn_) drawn_->emplace_back(g);
        }
    for (Transform* child : o.transform().children()) Number(child->gameObject(), next);
}

void CanvasUpdate::Run() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // From the engine's lists by type, each in creation order: the cost of the UI, not the world.
    std::vector<Canvas*> roots;
    std::vector<RectTransform*> rectRoots;
    engine->ForEachComponentOf<Canvas>([&](Component& c, Canvas& canvas) {
        if (!c.IsDestroying() && canvas.enabled() && canvas.gameObject().activeInHierarchy() && canvas.isRootCanvas())
            roots.push_back(&canvas);
    });
    engine->ForEachComponentOf<RectTransform>([&](Component& c, RectTransform& r) {
        if (!c.IsDestroying() && r.gameObject().activeInHierarchy() && !r.parentRect()) rectRoots.push_back(&r);
    });
    const Vector3 screenCentre(static_cast<float>(App::screenWidth()) / 2, static_cast<float>(App::screenHeight()) / 2,
                               0);
    for (Canvas* canvas : roots) {
        if (auto* scaler = fast::Get<CanvasScaler>(canvas->gameObject())) scaler->Apply();
        Transform& t = canvas->transform();
        const float s = canvas->scaleFactor();
        // Written only when different, so a still canvas raises no transform change marks.
        if (!Exactly(t.position(), screenCentre)) t.SetPosition(screenCentre);
        if (!Exactly(t.rotation(), Quaternion::identity())) t.SetRotation(Quaternion::identity());
        if (!Exactly(t.localScale(), Vector3(s, s, s))) t.SetLocalScale(Vector3(s, s, s));
    }
    for (RectTransform* r : rectRoots) {
        r->RefreshTree(nullptr, Vector2::zero());
        SolveLayout(*r);
    }
    // Only a pass numbers graphics, so those the last pass numbered are all that can hold a
    // place: they (not every graphic of the world) go back to "not drawn" first.
    for (const Ref<Graphic>& r : numbered_)
        if (Graphic* g = r.get(); g && !g->IsDestroying()) g->depth_ = -1;
    std::vector<Ref<Graphic>> drawn;
    drawn_ = &drawn;
    int next = 0;
    for (Canvas* canvas : roots) Number(canvas->gameObject(), next);
    drawn_ = nullptr;
    if (auto* events = engine->GetSystem<EventSystem>()) events->drawn_ = drawn;
    numbered_ = std::move(drawn);
}

}  // namespace engine
