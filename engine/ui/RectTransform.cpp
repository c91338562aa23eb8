/*
 * Keeps a UI rectangle, described by anchors, pivot, size and offset, in step with the local
 * position of its transform. Push writes the position derived from the parent into the transform,
 * and PullFromTransform takes over a position that other code has put there since. lastWritten_
 * tells the two apart, so setters pull first, change their field and push again. A change of
 * anchors, pivot or size then runs down the children, whose own positions and sizes hang on this
 * rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <bit>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/ui/TypeCheck.h"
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
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
// Exact sameness, -0 and NaN payloads included: skipping a write must leave the very same value.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

void RectTransform::Awake() {
    // Makes the stored position win over whatever the transform holds at this moment: with
    // written_ false, nothing is pulled back.
    written_ = false;
    Push();
}

// Looks at the direct parent only. A plain transform in between ends the chain, and the rectangle
// then counts as having no parent.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    return fast::Get<RectTransform>(p->gameObject());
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
    const RectTransform* p = parentRect();
    if (!p) return Vector2::zero();
    return AnchorReference(p->rect().size(), p->pivot_);
}

// Finds the anchor point in the parent's local space, measured from its pivot. For a parent of 200
// by 100 with a central pivot, the lower left is (-100, -50), and anchors both at (1, 1) give
// (100, 50). Stretched anchors are blended by this rectangle's own pivot.
Vector2 RectTransform::AnchorReference(Vector2 size, Vector2 parentPivot) const {
    const Vector2 lowerLeft = -Mul(parentPivot, size);
    const Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return lowerLeft + Mul(a, size);
}

// Stretched anchors take their span of the parent and sizeDelta adds to it: a parent width of 200,
// anchors 0 to 1 and a delta of -20 give 180. With both anchors at one point, sizeDelta is the
// size.
Vector2 RectTransform::SizeUnder(const RectTransform* parent, Vector2 parentSize) const {
    if (parent) return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    if (const Canvas* c = Canvas::RootCanvasOn(gameObject())) return c->size();  // a root canvas covers the screen
    return sizeDelta_;
}

// Climbs to the topmost rectangle on each call. The origin is the pivot, so the lower-left corner
// is minus pivot times size.
Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    const Vector2 size = SizeUnder(p, p ? p->rect().size() : Vector2::zero());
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
    if (!parentRect() && Canvas::RootCanvasOn(gameObject())) return;  // the canvas places itself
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
    // Children measure against the first rectangle of this object, as parentRect() finds it.
    const RectTransform* self = fast::Get<RectTransform>(gameObject());
    if (!self) return;
    const Vector2 size = self->rect().size();
    for (Transform* c : transform().children())
        if (auto* r = fast::Get<RectTransform>(c->gameObject())) r->RefreshTree(self, size);
}

void RectTransform::RefreshTree() {
    const RectTransform* p = parentRect();
    RefreshTree(p, p ? p->rect().size() : Vector2::zero());
}

void RectTransform::RefreshTree(const RectTransform* parent, Vector2 parentSize) {
    // Pull and Push with the parent's size handed down: the same arithmetic as the single-object
    // forms, without walking up to the root for every rectangle.
    // The object and its transform looked up once for the node, not per use.
    const SceneObject& object = gameObject();
    Transform& t = object.transform();
    const Vector2 reference = parent ? AnchorReference(parentSize, parent->pivot_) : Vector2::zero();
    const Canvas* selfCanvas = parent ? nullptr : Canvas::RootCanvasOn(object);
    // An outside move has to be taken in before the write below, or that write would undo it. A
    // rectangle that was not moved keeps its anchored position and follows the new reference.
    if (written_) {
        const Vector2 lp = t.localPosition().xy();
        if (lp.x != lastWritten_.x || lp.y != lastWritten_.y) {
            anchoredPosition_ = lp - reference;
            lastWritten_ = lp;
        }
    }
    if (!selfCanvas) {
        Vector3 lp = t.localPosition();
        const Vector2 p = reference + anchoredPosition_;
        // Unchanged: no write, so a still UI raises no transform change marks every frame.
        if (!SameBits(lp.x, p.x) || !SameBits(lp.y, p.y)) {
            lp.x = p.x;
            lp.y = p.y;
            t.SetLocalPosition(lp);
        }
        lastWritten_ = p;
        written_ = true;
    }
    // SizeUnder's answer, with the root canvas already found above.
    const Vector2 size = parent ? Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_
                                : (selfCanvas ? selfCanvas->size() : sizeDelta_);
    for (Transform* c : t.children())
        if (auto* r = fast::Get<RectTransform>(c->gameObject())) r->RefreshTree(this, size);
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
    PullFromTransform();
    // Before the first write even an equal value has to reach the transform. Push is enough here:
    // children depend on this size and pivot, and move along with the transform.
    if (written_ && Same(anchoredPosition_, v)) return;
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
    if (Same(anchorMin_, v)) return;
    // Pulling comes before the new anchor is stored, since an outside move must be measured from
    // the old reference.
    PullFromTransform();
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(anchorMax_, v)) return;
    PullFromTransform();
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    if (Same(pivot_, v)) return;
    PullFromTransform();
    pivot_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(sizeDelta_, v)) return;
    PullFromTransform();
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

// Moves the lower-left corner and leaves the upper-right one in place. With sizeDelta 100, pivot
// 0.5 and position 0, going from -50 to -30 gives size 80 and position 10, so offsetMax stays 10 +
// 40 = 50.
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

// Solves sizeDelta for the wanted size: 150 in a parent of 200 with anchors 0 to 1 gives -50. An
// equal delta returns early and spares the children a refresh.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const float parent = ParentSize()[i];
    const float delta = size - parent * (anchorMax_[i] - anchorMin_[i]);
    if (sizeDelta_[i] == delta) return;
    PullFromTransform();
    sizeDelta_[i] = delta;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    // Pulled before the comparison, so a child moved by other code is noticed and put back in
    // place.
    PullFromTransform();
    const float anchor = end ? 1.0f : 0.0f;
    // Measured from the chosen edge to the pivot: inset 10, size 40 and pivot 0.5 give 30 from the
    // left, but -30 from the top, because y grows upwards.
    const float position = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    if (written_ && anchorMin_[axis] == anchor && anchorMax_[axis] == anchor && sizeDelta_[axis] == size &&
        anchoredPosition_[axis] == position)
        return;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = position;
    Changed();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    // Clockwise from the lower left, with the pivot as origin.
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
