/*
 * Declares a bar that holds a value and draws it by moving the anchors of its handle, and a view
 * that holds a velocity and two boxes and moves its content. Either bar is optional, and the view
 * subscribes to those it has while enabled. Pointer handlers start and steer a movement, and
 * LateUpdate finishes it, so velocity and drag state live across frames.
 */
#pragma once
// Scrolling: a Scrollbar (value 0..1 and handle size 0..1 along a direction), and a ScrollRect
// that moves its content inside its viewport by dragging, with inertia and elastic or clamped
// edges, late in every frame on unscaled time, and keeps its scrollbars in step.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Scrollbar, Selectable)

public:
    // The handle's parent serves as the track. Without a handle the value still works, but nothing
    // is drawn and drags do nothing.
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    // Values above 1 make the bar stepped: 5 allows 0, 0.25, 0.5, 0.75 and 1.
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    float value() const;
    void SetValue(float v);  // clamped (and stepped); raises onValueChanged on change
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);
    // The result indexes a Vector2: 0 is x, 1 is y.
    int axis() const {
        return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
    }
    // True where value 0 lies at the right or the top, against the direction of the coordinates.
    bool reverseValue() const {
        return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // Unrounded; value() applies the steps.
    float value_ = 0;
    float size_ = 0.2f;
    Vector2 offset_;  // pointer to handle centre at the press
};

// Unrestricted never corrects the position, Elastic lets content pass the edge and springs it back
// over several frames, and Clamped corrects it within the same move.
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect, Component)

public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Smoothing time handed to SmoothDamp: smaller values spring back faster.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the velocity kept after one second of coasting, so lower values stop sooner.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;  // raised with the normalised position when it changes

    Vector2 velocity() const { return velocity_; }
    // In units per second. It is used in the next LateUpdate without a drag; with inertia off it
    // is reset there unless an elastic spring is running on that axis.
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    // Not const, because reading the position first rebuilds the boxes. The result can leave 0 to
    // 1 while the content is stretched past an edge.
    Vector2 normalizedPosition();
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity_ = Vector2::zero(); }
    RectTransform& viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // An upright box in the view's local space.
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    float NormalizedAxis(int axis);
    void UpdateScrollbars(Vector2 offset);
    static float RubberDelta(float overStretching, float viewSize);

    // contentBounds_ is widened to at least the view's size, so it can be larger than the content
    // itself.
    Bounds viewBounds_, contentBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    // Pointer and content position at the start of the drag, the fixed base for each drag event.
    Vector2 pointerStartLocalCursor_, contentStartPosition_;
    // Content position at the end of the last LateUpdate, used for both the drag speed and change
    // detection.
    Vector2 prevPosition_;
    // Starts outside the normal range so that the first LateUpdate counts as a change.
    Vector2 prevNormalized_{-1, -1};
    bool updatingScrollbars_ = false;
    // Subscription ids from OnEnable, meaningful only for the bars that were set then.
    int hListener_ = 0, vListener_ = 0;
};

}  // namespace engine

ENGINE_ENUM(engine::ScrollbarDirection, {"LeftToRight", engine::ScrollbarDirection::LeftToRight},
            {"RightToLeft", engine::ScrollbarDirection::RightToLeft},
            {"BottomToTop", engine::ScrollbarDirection::BottomToTop},
            {"TopToBottom", engine::ScrollbarDirection::TopToBottom})
ENGINE_ENUM(engine::MovementType, {"Unrestricted", engine::MovementType::Unrestricted},
            {"Elastic", engine::MovementType::Elastic}, {"Clamped", engine::MovementType::Clamped})
