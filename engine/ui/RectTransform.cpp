#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serde.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

namespace {
// Tweens of a UI rectangle and of its transform are one object's tweens.
[[maybe_unused]] const bool aliasRegistered = (AddTweenTargetAlias([](const Object& o) -> const Object* {
                                                   if (auto* r = dynamic_cast<const RectTransform*>(&o))
                                                       return &r->transform();
                                                   return nullptr;
                                               }),
                                               true);
Vector2 Mul(Vector2 a, Vector2 b) { return Vector2::Scale(a, b); }
}  // namespace

void RectTransform::Awake() {
    written_ = false;
    Push();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    return p->gameObject().GetComponent<RectTransform>().get();
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2::zero();
}

Vector2 RectTransform::ParentPivot() const {
    RectTransform* p = parentRect();
    return p ? p->pivot_ : Vector2(0.5f, 0.5f);
}

Vector2 RectTransform::AnchorReference() const {
    const Vector2 size = ParentSize();
    const Vector2 lowerLeft = -Mul(ParentPivot(), size);
    const Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return lowerLeft + Mul(a, size);
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (const Canvas* c = Canvas::RootCanvasOn(gameObject())) {
        size = c->size();
    } else {
        size = Mul(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    }
    return Rect(-Mul(pivot_, size), size);
}

void RectTransform::PullFromTransform() const {
    if (!written_) return;  // nothing written yet: the stored value is the truth
    const Vector2 lp = transform().localPosition().xy();
    if (lp.x == lastWritten_.x && lp.y == lastWritten_.y) return;
    anchoredPosition_ = lp - AnchorReference();
    lastWritten_ = lp;
}

void RectTransform::Push() {
    if (Canvas::RootCanvasOn(gameObject())) return;  // the canvas places itself
    Vector3 lp = transform().localPosition();
    const Vector2 p = AnchorReference() + anchoredPosition_;
    lp.x = p.x;
    lp.y = p.y;
    transform().SetLocalPosition(lp);
    lastWritten_ = p;
    written_ = true;
}

void RectTransform::Changed() {
    Push();
    for (Transform* c : transform().children())
        if (auto r = c->gameObject().GetComponent<RectTransform>()) r->RefreshTree();
}

void RectTransform::RefreshTree() {
    PullFromTransform();
    Push();
    for (Transform* c : transform().children())
        if (auto r = c->gameObject().GetComponent<RectTransform>()) r->RefreshTree();
}

Vector2 RectTransform::anchoredPosition() const {
    PullFromTransform();
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Push();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector3 lp = transform().localPosition();
    lp.z = v.z;
    transform().SetLocalPosition(lp);
    SetAnchoredPosition(v.xy());
}

void RectTransform::SetAnchorMin(Vector2 v) {
    PullFromTransform();
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    PullFromTransform();
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    PullFromTransform();
    pivot_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    PullFromTransform();
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    PullFromTransform();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    PullFromTransform();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    PullFromTransform();
    const float parent = ParentSize()[i];
    sizeDelta_[i] = size - parent * (anchorMax_[i] - anchorMin_[i]);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    PullFromTransform();
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    Changed();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(corners[i]);
}

}  // namespace engine
