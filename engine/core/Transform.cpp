/*
 * Keeps each object's pose relative to its parent and derives world values on demand by recursing
 * up the parent chain; no world value is cached. World setters convert back into the parent's
 * space, store the local value and call MarkChanged, which tells the watcher. The hierarchy is
 * held twice, as a parent pointer and as an ordered list in the parent or, for roots, in the
 * scene, and SetParent has to keep both in step. It also moves subtrees between scenes and
 * switches activation when the new parent changes it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER(Transform) {}  // its pose is the asset files' own transform entry, not fields

namespace {
// An axis scaled to zero has no inverse; giving 0 keeps infinities and NaN from a zero divisor out
// of stored poses.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Multiplies the scales axis by axis up the chain; rotations play no part in it.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse must be applied from the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Scale, then rotation, then offset, and the result goes on to the parent. With local position
// (1,0,0), scale 2 and no rotation, the point (1,0,0) becomes (3,0,0).
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 r = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(r) : r;
}

// Undoes TransformPoint in reverse: the ancestors come first, from the root down, then this
// object's offset, rotation and scale. An axis with zero scale yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 l = parent_ ? parent_->InverseTransformPoint(p) : p;
    l = Quaternion::Inverse(localRotation_) * (l - localPosition_);
    return Vector3(SafeDiv(l.x, localScale_.x), SafeDiv(l.y, localScale_.y), SafeDiv(l.z, localScale_.z));
}

// Like TransformPoint without the offsets, so scale still changes the length.
Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 r = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 l = parent_ ? parent_->InverseTransformVector(v) : v;
    l = Quaternion::Inverse(localRotation_) * l;
    return Vector3(SafeDiv(l.x, localScale_.x), SafeDiv(l.y, localScale_.y), SafeDiv(l.z, localScale_.z));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is only rotated, not scaled, so the distance moved in world units is the length
    // of delta.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the pivot is turned first, then the object itself by the same rotation, so
    // it keeps its facing relative to the pivot.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<size_t>(index)];
}

// Descends one name at a time and takes the first match in sibling order, without going back to
// try a later sibling of the same name. An empty path gives this transform itself, and a trailing
// '/' is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// Counts a transform as its own child; SetParent relies on this to refuse parenting an object to
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Scene* s = gameObject().scene();
    if (!s) return 0;
    auto& roots = s->roots_;
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

namespace {
// The index is the place in the list after the item is taken out: moving A to 1 in A, B, C gives
// B, A, C. Clamping lets a huge index mean the end, as SetAsLastSibling uses it.
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Engine::Impl::MoveTree(SceneObject& root, Scene& from, Scene& to) {
    std::vector<SceneObject*> tree;
    root.VisitTree(true, [&](const SceneObject& o) {
        tree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    // Objects change scene only after the walk has finished collecting them, so no visit runs on a
    // half-moved tree.
    for (SceneObject* o : tree) to.Put(from.Take(*o));
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveWithin(parent_->children_, this, index);
    } else if (Scene* s = gameObject().scene()) {
        MoveWithin(s->roots_, &gameObject(), index);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent \"" + gameObject().name + "\" under its own descendant", &gameObject());
        return;
    }
    SceneObject& self = gameObject();
    bool wasActive = self.activeInHierarchy();
    // The world pose must be read before parent_ changes, since it is computed through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (parent_)
        std::erase(parent_->children_, this);
    else if (Scene* s = self.scene())
        std::erase(s->roots_, &self);
    parent_ = newParent;
    self.RefreshActiveInHierarchy();

    Scene* target = newParent ? newParent->gameObject().scene() : self.scene();
    // The scene move comes before the object is entered in its new list. Either way it becomes the
    // last sibling.
    if (target && self.scene() && target != self.scene()) Engine::Impl::MoveTree(self, *self.scene(), *target);
    if (newParent)
        newParent->children_.push_back(this);
    else if (Scene* s = self.scene())
        s->roots_.push_back(&self);
    // Needed even when the local pose is kept, because a new parent alone moves the object in the
    // world.
    MarkChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Divides out the parent's scale: world scale 2 under a parent of scale 4 is stored as
        // 0.5.
        localScale_ = Vector3(SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z));
    }

    bool nowActive = self.activeInHierarchy();
    // Runs last, once the links and pose are settled, and only in a running scene when the active
    // state really changed.
    if (wasActive != nowActive && self.scene() && self.scene()->running()) {
        auto& i = CurrentImpl();
        if (nowActive)
            i.Activate(self);
        else
            i.Deactivate(self);
    }
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop has to run over a copy.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
