#pragma once
// The rectangle of a UI object, beside its Transform. Anchors and pivot are fractions of the
// parent rectangle; the object's size is the anchors' span plus sizeDelta, and its local
// position is the anchor reference point (between the anchors, by the pivot) plus
// anchoredPosition. The rectangle drives the transform's local x and y; a direct write to the
// transform's local position is read back as a new anchored position. A root canvas sizes its
// own rectangle to the screen (see Canvas).
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform, Component)

public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);  // keeps sizeDelta and anchoredPosition (the rectangle moves)
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // In the object's own space, around the pivot.
    Rect rect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;

    RectTransform* parentRect() const;
    // Re-applies the anchored position to the transform (after the parent's size changed) and
    // does the same below. The canvas pass calls it every frame.
    void RefreshTree();
    // The same with the parent's rectangle already known, as a walk down the tree has it: no
    // lookup of any ancestor. parent is the parent's RectTransform or null.
    void RefreshTree(const RectTransform* parent, Vector2 parentSize);

protected:
    void Awake() override;

private:
    friend class Canvas;
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    Vector2 AnchorReference() const;
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;
    Vector2 SizeUnder(const RectTransform* parent, Vector2 parentSize) const;
    void PullFromTransform() const;  // a direct transform write becomes the anchored position
    void Push();                     // anchored position -> transform
    void Changed();                  // own rectangle changed: re-place self and children

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 lastWritten_;
    mutable bool written_ = false;
};

}  // namespace engine

ENGINE_ENUM(engine::RectAxis, {"Horizontal", engine::RectAxis::Horizontal}, {"Vertical", engine::RectAxis::Vertical})
