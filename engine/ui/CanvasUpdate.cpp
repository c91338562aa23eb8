#include "engine/ui/CanvasUpdate.h"

#include <algorithm>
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
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Graphic*>* CanvasUpdate::drawn_ = nullptr;
std::vector<Graphic*> CanvasUpdate::order_;
std::vector<Ref<Graphic>> CanvasUpdate::numbered_;
std::vector<Canvas*> CanvasUpdate::roots_;
std::vector<RectTransform*> CanvasUpdate::rectRoots_;
std::vector<const RectTransform*> CanvasUpdate::laidOut_;

namespace {
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Exactly(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Exactly(const Quaternion& a, const Quaternion& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}

// Lends a run the kept storage of a list (empty) and takes it back when the run ends, however it
// ends; a nested run finds the storage lent and starts a list of its own.
template <class T>
class Lent {
public:
    explicit Lent(std::vector<T>& store) : store_(store), list_(std::move(store)) { list_.clear(); }
    ~Lent() { store_ = std::move(list_); }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    std::vector<T>& operator*() { return list_; }

private:
    std::vector<T>& store_;
    std::vector<T> list_;
};
}  // namespace

void CanvasUpdate::Number(const SceneObject& o, int& next) {
    if (!o.activeInHierarchy()) return;
    const Component* own = &o.transform();  // never a graphic
    const TypeInfo* rect = &RectTransform::StaticType();  // nor is a rectangle
    const TypeInfo& graphic = Graphic::StaticType();
    for (auto& c : o.components()) {
        if (!c || c.get() == own) continue;
        const TypeInfo& type = c->GetType();
        if (&type == rect || !fast::IsA(type, graphic)) continue;
        if (auto* g = static_cast<Graphic*>(c.get()); g->enabled() && !g->IsDestroying()) {
            g->depth_ = next++;
            if (drawn_) drawn_->push_back(g);
        }
    }
    for (Transform* child : o.transform().children()) Number(child->gameObject(), next);
}

void CanvasUpdate::Run() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // From the engine's lists by type, each in creation order: the cost of the UI, not the world.
    Lent<Canvas*> rootsList(roots_);
    Lent<RectTransform*> rectRootsList(rectRoots_);
    Lent<const RectTransform*> laidOutList(laidOut_);
    std::vector<Canvas*>& roots = *rootsList;
    std::vector<RectTransform*>& rectRoots = *rectRootsList;
    std::vector<const RectTransform*>& laidOut = *laidOutList;
    engine->ForEachComponentOf<Canvas>([&](Component& c, Canvas& canvas) {
        if (!c.IsDestroying() && canvas.enabled() && canvas.gameObject().activeInHierarchy() && canvas.isRootCanvas())
            roots.push_back(&canvas);
    });
    engine->ForEachComponentOf<RectTransform>([&](Component& c, RectTransform& r) {
        if (c.IsDestroying()) return;
        const SceneObject& o = r.gameObject();
        if (!o.activeInHierarchy()) return;
        // parentRect(), with the object looked up once.
        const Transform* parent = o.transform().parent();
        if (!parent || !fast::Get<RectTransform>(parent->gameObject())) rectRoots.push_back(&r);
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
    // The trees the layout solve has work in: those holding an enabled group or fitter on an
    // active rectangle reached from the root through rectangles, as the solve's own walk finds
    // them. The solve of any other tree does nothing, so it is not walked at all.
    auto markTree = [&](Component& c) {
        if (c.IsDestroying() || !c.enabled()) return;
        const SceneObject& o = c.gameObject();
        if (!o.activeInHierarchy()) return;
        const RectTransform* top = fast::Get<RectTransform>(o);
        if (!top) return;
        for (const Transform* p = o.transform().parent(); p; p = p->parent()) {
            const RectTransform* above = fast::Get<RectTransform>(p->gameObject());
            if (!above) break;
            top = above;
        }
        if (std::find(laidOut.begin(), laidOut.end(), top) == laidOut.end()) laidOut.push_back(top);
    };
    engine->ForEachComponentOf<LayoutGroup>([&](Component& c, LayoutGroup&) { markTree(c); });
    engine->ForEachComponentOf<ContentSizeFitter>([&](Component& c, ContentSizeFitter&) { markTree(c); });
    for (RectTransform* r : rectRoots) {
        r->RefreshTree(nullptr, Vector2::zero());
        if (std::find(laidOut.begin(), laidOut.end(), r) != laidOut.end()) SolveLayout(*r);
    }
    // Only a pass numbers graphics, so those the last pass numbered are all that can hold a
    // place: they (not every graphic of the world) go back to "not drawn" first.
    for (const Ref<Graphic>& r : numbered_)
        if (Graphic* g = r.get(); g && !g->IsDestroying()) g->depth_ = -1;
    std::vector<Graphic*>& drawn = order_;
    drawn.clear();
    drawn_ = &drawn;
    int next = 0;
    for (Canvas* canvas : roots) Number(canvas->gameObject(), next);
    drawn_ = nullptr;
    // The same graphics in the same order as the last pass (each still the very one the last
    // pass saw, not a newcomer at a freed address): the event system holds that list already.
    bool same = drawn.size() == numbered_.size();
    for (size_t i = 0; same && i < drawn.size(); ++i) same = numbered_[i].get() == drawn[i];
    if (same) return;
    numbered_.assign(drawn.begin(), drawn.end());
    if (auto* events = engine->GetSystem<EventSystem>()) events->drawn_ = numbered_;
}

}  // namespace engine
