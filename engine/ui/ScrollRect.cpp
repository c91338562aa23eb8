/*
 * Turns pointer input into a scrollbar value and into the anchored position of scrolled content.
 * Drag and wheel handlers move the content at once, while LateUpdate springs it back or lets it
 * coast, then refreshes the bars and reports the change. Content and view are compared as boxes in
 * the view's local space, so UpdateBounds has to run after a move and before the boxes are read.
 * The two classes feed each other: a bar's event moves the content and the content's position sets
 * the bar, with updatingScrollbars_ breaking the loop.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Serde.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// value_ and size_ are bound directly, so filling them through this table raises no event and
// moves no handle; OnEnable places the handle afterwards.
ENGINE_REGISTER(Scrollbar) {
    t.Field("handleRect", &Scrollbar::handleRect);
    t.Field("direction", &Scrollbar::direction);
    t.Field("value", &Scrollbar::value_);
    t.Field("size", &Scrollbar::size_);
    t.Field("numberOfSteps", &Scrollbar::numberOfSteps);
    t.Field("onValueChanged", &Scrollbar::onValueChanged);
}

ENGINE_REGISTER(ScrollRect) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

// ---- Scrollbar -------------------------------------------------------------------------------
void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// value_ keeps the unrounded number and rounding happens on each read. With 5 steps there are 4
// intervals, so 0.6 becomes round(2.4) / 4 = 0.5. One step or fewer means a continuous value,
// which also keeps the divisor above zero.
float Scrollbar::value() const {
    float v = value_;
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    const float before = value();
    value_ = Mathf::Clamp01(v);
    const float after = value();
    UpdateVisuals();
    if (notify && after != before) onValueChanged.Invoke(after);
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

// Places the handle through its anchors alone, as fractions of its parent. With size 0.2 and value
// 0.25, movement is 0.25 * 0.8 = 0.2, giving anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed. The
// other axis keeps the full 0 to 1 span.
void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
    // The clamp matters for a value_ that did not come through Set, such as one filled by the
    // field table.
    const float movement = Mathf::Clamp01(value()) * (1 - size_);
    const int a = axis();
    if (reverseValue()) {
        anchorMin[a] = 1 - movement - size_;
        anchorMax[a] = 1 - movement;
    } else {
        anchorMin[a] = movement;
        anchorMax[a] = movement + size_;
    }
    handleRect->SetAnchorMin(anchorMin);
    handleRect->SetAnchorMax(anchorMax);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    offset_ = Vector2::zero();
    if (!handleRect || !IsInteractable()) return;
    Vector2 local;
    // A press on the handle remembers where it was grabbed, so a later drag does not make its
    // centre jump to the pointer.
    if (RectangleContainsScreenPoint(*handleRect, e.position)) {
        if (ScreenPointToLocalPointInRectangle(*handleRect, e.position, local))
            offset_ = local - handleRect->rect().center();
        return;
    }
    // A press beside the handle pages one handle length towards the pointer.
    if (!ScreenPointToLocalPointInRectangle(*handleRect, e.position, local)) return;
    // Both points are in the handle's own space, so the comparison holds wherever the handle
    // stands on the track.
    const float side = local[axis()] < handleRect->rect().center()[axis()] ? -1.0f : 1.0f;
    // A stepped bar moves by one whole step, since a handle length could round back to the same
    // value. With 5 steps that is 0.25.
    const float step = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : size_;
    // In a reversed direction a larger value moves the handle towards lower coordinates, so the
    // sign flips. Set clamps the result at the ends.
    SetValue(value() + (reverseValue() ? -side : side) * step);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

// Measures the grab point again, because paging on the press may have moved the handle. If the
// pointer is not over the handle, the offset stays zero and the handle centres on the pointer.
void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable() || !handleRect) return;
    offset_ = Vector2::zero();
    Vector2 local;
    if (RectangleContainsScreenPoint(*handleRect, e.position) &&
        ScreenPointToLocalPointInRectangle(*handleRect, e.position, local))
        offset_ = local - handleRect->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

// Converts the pointer to a value in the space of the handle's parent, which acts as the track. On
// a 200 wide track with size 0.2 the handle spans 40 and can travel 160; a centre at 100 puts its
// corner at 80, so the value is 80 / 160 = 0.5. Positions past the ends are clamped by SetValue.
void Scrollbar::UpdateDrag(const PointerEventData& e) {
    if (!handleRect) return;
    RectTransform* container = handleRect->parentRect();
    if (!container) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*container, e.position, local)) return;
    const Rect c = container->rect();
    const Vector2 centreFromCorner = local - offset_ - c.position();
    // Rect size minus sizeDelta is the span of the anchors, the part that UpdateVisuals controls.
    // Half of it leads from the handle's centre to its lower corner.
    const Vector2 handleCorner = centreFromCorner - (handleRect->rect().size() - handleRect->sizeDelta()) * 0.5f;
    const float parentSize = axis() == 0 ? c.width : c.height;
    const float remaining = parentSize * (1 - size_);
    // A handle that fills the track has no travel, and dividing by it would give no usable value.
    if (remaining <= 0) return;
    switch (direction) {
        case ScrollbarDirection::LeftToRight:
            SetValue(handleCorner.x / remaining);
            break;
        case ScrollbarDirection::RightToLeft:
            SetValue(1 - handleCorner.x / remaining);
            break;
        case ScrollbarDirection::BottomToTop:
            SetValue(handleCorner.y / remaining);
            break;
        case ScrollbarDirection::TopToBottom:
            SetValue(1 - handleCorner.y / remaining);
            break;
    }
}

// ---- ScrollRect ------------------------------------------------------------------------------
RectTransform& ScrollRect::viewRect() const {
    if (viewport) return *viewport;
    auto own = gameObject().GetComponent<RectTransform>();
    if (!own) throw NullReferenceError("scroll view without a rectangle: " + gameObject().name);
    return *own;
}

// The listeners hold a Ref and test it before use, and they ignore changes that UpdateScrollbars
// makes itself. The returned ids are kept because OnDisable needs them to unsubscribe.
void ScrollRect::OnEnable() {
    Ref<ScrollRect> self(this);
    if (horizontalScrollbar)
        hListener_ = horizontalScrollbar->onValueChanged.AddListener([self](float v) {
            if (self && !self->updatingScrollbars_) self->SetNormalizedAxis(v, 0);
        });
    if (verticalScrollbar)
        vListener_ = verticalScrollbar->onValueChanged.AddListener([self](float v) {
            if (self && !self->updatingScrollbars_) self->SetNormalizedAxis(v, 1);
        });
}

// Clearing the drag and the velocity keeps a view that is enabled again from resuming an old
// movement.
void ScrollRect::OnDisable() {
    if (horizontalScrollbar) horizontalScrollbar->onValueChanged.RemoveListener(hListener_);
    if (verticalScrollbar) verticalScrollbar->onValueChanged.RemoveListener(vListener_);
    dragging_ = false;
    velocity_ = Vector2::zero();
}

// Rebuilds both boxes in the view's local space. The content goes through its world corners, so a
// scaled or rotated content still yields an upright box around it.
void ScrollRect::UpdateBounds() {
    RectTransform& view = viewRect();
    const Rect vr = view.rect();
    viewBounds_ = {vr.min(), vr.max()};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (auto& c : corners) {
        const Vector2 p = view.transform().InverseTransformPoint(c).xy();
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
    // A content smaller than the view is treated as the view's size, kept around its pivot.
    Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
    const Vector2 pivot = content->pivot();
    const Vector2 excess = viewBounds_.size() - size;
    for (int i = 0; i < 2; ++i)
        if (excess[i] > 0) {
            // Shifts the centre so that the pivot's side stays put while the box grows. A content
            // 100 high with pivot y 1 in a view 300 high has excess 200: the centre drops by 100
            // and the size becomes 300, leaving the top edge where it was.
            centre[i] -= excess[i] * (pivot[i] - 0.5f);
            size[i] = viewBounds_.size()[i];
        }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that would close a gap between content and view after the content moves
// by delta; zero means there is no gap. With a view from -100 to 100 and content from -90 to 210,
// minOffset is -10, so the content must go 10 left. Axes that are switched off get no correction,
// and gaps up to 0.001 are ignored as rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Softens an overshoot: the result grows ever more slowly and stays below viewSize. An overshoot
// of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The sign of the input is kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
    return (1 - 1 / (Mathf::Abs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// Holds the content still on axes that are switched off. After a real move the boxes are rebuilt,
// so code that runs next does not work with the old position. The caller must have checked
// content.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    const Vector2 current = content->anchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p.x != current.x || p.y != current.y) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    velocity_ = Vector2::zero();
}

// Records the pointer and the content position together; OnDrag adds the whole pointer travel to
// this start, so errors do not build up from event to event.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The boxes describe the content where it is now, so the correction is asked for the distance
    // from the current position, not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The full correction has already put the content on the edge; subtracting the softened amount
    // lets it hang over by that much. For an offset of -100 in a view of 200 it ends about 43 past
    // the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left alone, so LateUpdate can carry the content on after release.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // A positive wheel y has to lower the content, which brings what lies above into view.
    delta.y *= -1;
    // A view that scrolls on one axis takes the stronger of the two deltas, so a sideways wheel
    // also works on a vertical list: (3, 1) becomes (0, 3).
    if (vertical && !horizontal) {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is corrected here; in Elastic mode LateUpdate pulls an overshoot back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && (!(offset == Vector2::zero()) || !(velocity_ == Vector2::zero())) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // SmoothDamp updates speed as it goes, so the spring takes over the current
                // velocity without a jolt. Speeds under 1 are dropped to end the tail of the
                // movement.
                position[axis] = Mathf::SmoothDamp(content->anchoredPosition()[axis],
                                                   content->anchoredPosition()[axis] + offset[axis], speed, elasticity,
                                                   Mathf::Infinity, dt);
                if (Mathf::Abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, and the power makes
                // that independent of frame rate: at 0.135, a speed of 1000 falls to 135 in a
                // second.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (Mathf::Abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Estimates the speed from the distance moved since the last LateUpdate and blends it in
        // gradually. Holding the pointer still before release therefore lets the velocity fade.
        const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    const Vector2 now = content->anchoredPosition();
    UpdateScrollbars(offset);
    const Vector2 normalized = normalizedPosition();
    // The position is compared as well because the normalised value can stay at 0 or 1 while a
    // content that fits the view moves.
    if (normalized.x != prevNormalized_.x || normalized.y != prevNormalized_.y || now.x != prevPosition_.x ||
        now.y != prevPosition_.y) {
        onValueChanged.Invoke(normalized);
    }
    // Both values were read before the event, so a listener that moves the content causes another
    // report in the next frame.
    prevNormalized_ = normalized;
    prevPosition_ = now;
}

// The flag stops this view's own listeners from answering. Otherwise a bar clamped to 0 or 1 could
// snap stretched content to the edge and kill its velocity. The size is the visible share: view
// 200 and content 800 give 0.25, and an overshoot of 50 shrinks it to 0.1875.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    updatingScrollbars_ = true;
    if (horizontalScrollbar) {
        horizontalScrollbar->SetSize(
            contentBounds_.size().x > 0
                ? Mathf::Clamp01((viewBounds_.size().x - Mathf::Abs(offset.x)) / contentBounds_.size().x)
                : 1);
        horizontalScrollbar->SetValue(NormalizedAxis(0));
    }
    if (verticalScrollbar) {
        verticalScrollbar->SetSize(
            contentBounds_.size().y > 0
                ? Mathf::Clamp01((viewBounds_.size().y - Mathf::Abs(offset.y)) / contentBounds_.size().y)
                : 1);
        verticalScrollbar->SetValue(NormalizedAxis(1));
    }
    updatingScrollbars_ = false;
}

// Gives 0 when the lower or left edges meet and 1 when the upper or right edges do. A view from
// -100 to 100 over content from -400 to 400 gives 300 / 600 = 0.5. Overshoot yields values outside
// 0 to 1. Content that fits has no range to divide by, so the answer is just 0 or 1.
float ScrollRect::NormalizedAxis(int axis) {
    UpdateBounds();
    const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    if (contentSize <= viewSize) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

// The inverse of NormalizedAxis. For value 0.25 with view -100 to 100 and content -400 to 400, the
// content's minimum must be -100 - 150 = -250, a shift of 150. It writes the position directly, so
// it also moves an axis that is switched off for dragging, and it does not clamp value.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    const float shift = contentMin - contentBounds_.min[axis];
    Vector2 p = content->anchoredPosition();
    // Tiny shifts are skipped, which also leaves the velocity alone; a real jump stops movement on
    // this axis only.
    if (Mathf::Abs(shift) > 0.01f) {
        p[axis] += shift;
        content->SetAnchoredPosition(p);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }
float ScrollRect::horizontalNormalizedPosition() { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedAxis(1); }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedAxis(v.x, 0);
    SetNormalizedAxis(v.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

}  // namespace engine
