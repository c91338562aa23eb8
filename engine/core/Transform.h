#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Euler angles are in degrees, applied Z, then X, then Y; y is up, z forward; read back in 0..360.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    ENGINE_COMPONENT(Transform, Component)

public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        MarkChanged();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkChanged();
    }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false. A parent in another scene moves
    // this object (and its descendants) into that scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'; includes inactive children.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();

    // Change marks, so a watcher (the physics world) reads only what moved: every change of the
    // local pose or of the parent raises the mark and tells the watcher once, until it lowers the
    // mark again. A change moves the whole subtree; the watcher walks it. Without a watcher no
    // mark is raised.
    using ChangeWatcher = void (*)(Transform&);
    static void SetChangeWatcher(ChangeWatcher watcher) { changeWatcher_ = watcher; }
    bool changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    std::vector<Transform*>& Siblings();
    void MarkChanged() {
        if (!changed_ && changeWatcher_) {
            changed_ = true;
            changeWatcher_(*this);
        }
    }

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool changed_ = false;
    static inline ChangeWatcher changeWatcher_ = nullptr;
};

}  // namespace engine
