#include "engine/ui/CanvasUpdate.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasUpdate::Number(const SceneObject& o, int& next) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroying()) g->depth_ = next++;
    for (Transform* child : o.transform().children()) Number(child->gameObject(), next);
}

void CanvasUpdate::Run() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::vector<Canvas*> roots;
    std::vector<RectTransform*> rectRoots;
    std::vector<Graphic*> graphics;
    engine->ForEachComponent([&](Component& c) {
        if (c.IsDestroying()) return;
        if (auto* g = dynamic_cast<Graphic*>(&c)) graphics.push_back(g);
        if (!c.gameObject().activeInHierarchy()) return;
        if (auto* canvas = dynamic_cast<Canvas*>(&c); canvas && canvas->enabled() && canvas->isRootCanvas())
            roots.push_back(canvas);
        if (auto* r = dynamic_cast<RectTransform*>(&c); r && !r->parentRect()) rectRoots.push_back(r);
    });
    const Vector3 screenCentre(static_cast<float>(App::screenWidth()) / 2, static_cast<float>(App::screenHeight()) / 2, 0);
    for (Canvas* canvas : roots) {
        if (auto scaler = canvas->gameObject().GetComponent<CanvasScaler>()) scaler->Apply();
        Transform& t = canvas->transform();
        const float s = canvas->scaleFactor();
        t.SetPosition(screenCentre);
        t.SetRotation(Quaternion::identity());
        t.SetLocalScale(Vector3(s, s, s));
    }
    for (RectTransform* r : rectRoots) {
        r->RefreshTree();
        SolveLayout(*r);
    }
    for (Graphic* g : graphics) g->depth_ = -1;
    int next = 0;
    for (Canvas* canvas : roots) Number(canvas->gameObject(), next);
}

}  // namespace engine
