/*
 * Keeps a scrollbar's value and the position of a cloned handle in step. Start hides the real
 * handle's image and makes the clones; from then on Update resizes the visible clone each frame
 * and converts either position to value or value to position, depending on drag. The pointer
 * handlers only move the clone and set drag, so the scrollbar itself is written in Update alone.
 * Positions are offsets from the middle, which is why 0.5 appears in both conversions.
 */
#include "ui/ScrollbarAdjust.h"

#include "engine/ui/Image.h"

using namespace engine;

ENGINE_REGISTER(ScrollbarAdjust) {
    t.Field("scrollbar", &ScrollbarAdjust::scrollbar);
    t.Field("scrollRect", &ScrollbarAdjust::scrollRect);
    t.Field("scrollBarRect", &ScrollbarAdjust::scrollBarRect);
    t.Field("handle", &ScrollbarAdjust::handle);
    t.Field("targetCloneHandle", &ScrollbarAdjust::targetCloneHandle);
    t.Field("targetAnchorPosition", &ScrollbarAdjust::targetAnchorPosition);
    t.Field("expandArea", &ScrollbarAdjust::expandArea);
    t.Field("expandScrollBarAreaValue", &ScrollbarAdjust::expandScrollBarAreaValue);
    t.Field("drag", &ScrollbarAdjust::drag);
}

namespace {

// With both anchors and the pivot in the middle, the anchored position is an offset from the
// parent's centre and the size delta is the size itself. The callers' sizes and the symmetric
// clamp in FollowPointer rely on this.
void Centre(RectTransform& r) {
    r.SetAnchorMin({0.5f, 0.5f});
    r.SetAnchorMax({0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    r.transform().SetLocalRotation(Quaternion::identity());
    r.transform().SetLocalScale(Vector3::one());
}

// A copy of the handle beside it, where the handle is.
Ref<RectTransform> CloneOf(RectTransform& handle) {
    auto copy = Instantiate(Ref<SceneObject>(&handle.gameObject()), handle.transform().parent(), false);
    if (!copy) return {};
    // Start switches the handle's image off before cloning, so the copy's image has to be switched
    // on again.
    if (auto image = copy->GetComponent<Image>()) image->SetEnabled(true);
    return copy->GetComponent<RectTransform>();
}

}  // namespace

float ScrollbarAdjust::barLength() const {
    if (!scrollBarRect) return 0;
    const Vector2 size = scrollBarRect->rect().size();
    return vertical() ? size.y : size.x;
}

float ScrollbarAdjust::OffsetPercent() const {
    return scrollbar ? (scrollbar->value() - 0.5f) * (1 - scrollbarSize()) : 0;
}

// The inverse of placing the clone: for an offset of 75 on a bar of 200 with size 0.25, 75 / 200 /
// 0.75 + 0.5 = 1.
float ScrollbarAdjust::OffsetValue(float offset, float length) const {
    const float travel = 1 - scrollbarSize();
    if (travel <= 0 || length == 0) return 0.5f;  // no travel: the middle
    return offset / length / travel + 0.5f;
}

float ScrollbarAdjust::MaxOffsetValue() const { return (1 - scrollbarSize()) * 0.5f; }

void ScrollbarAdjust::OnReset() {
    // Fills only empty references. The scrollbar comes first because the handle is taken from it.
    if (!scrollbar) scrollbar = GetComponent<Scrollbar>();
    if (scrollbar && !handle) handle = scrollbar->handleRect;
    if (!scrollBarRect) scrollBarRect = GetComponent<RectTransform>();
}

void ScrollbarAdjust::Start() {
    if (!handle) return;
    if (auto image = handle->gameObject().GetComponent<Image>()) image->SetEnabled(false);
    if (!expandArea) {
        expandArea = CloneOf(*handle);
        if (expandArea) {
            // Alpha 0 hides the area while its image stays enabled.
            if (auto image = expandArea->gameObject().GetComponent<Image>()) image->color = Color(1, 1, 1, 0);
            expandArea->gameObject().name = "ExpandScrollArea";
        }
    }
    if (expandArea && scrollBarRect) {
        Centre(*expandArea);
        expandArea->SetAnchoredPosition({0, 0});
        const Vector2 bar = scrollBarRect->rect().size();
        // Only the thickness is scaled; the length stays that of the bar. For a vertical bar of 20
        // by 200 and a factor of 3 the area is 60 by 200.
        expandArea->SetSizeDelta(vertical() ? Vector2(bar.x * expandScrollBarAreaValue, bar.y)
                                            : Vector2(bar.x, bar.y * expandScrollBarAreaValue));
    }
    SetAnchor();
}

// Creates the clone on the first call and afterwards only refreshes its layout, so it can be
// called every frame.
void ScrollbarAdjust::SetAnchor() {
    if (!handle) return;
    if (!targetCloneHandle) {
        targetCloneHandle = CloneOf(*handle);
        if (targetCloneHandle && scrollbar)
            scrollbar->targetGraphic = targetCloneHandle->gameObject().GetComponent<Image>();
    }
    if (!targetCloneHandle || !scrollBarRect) return;
    Centre(*targetCloneHandle);
    const Vector2 bar = scrollBarRect->rect().size();
    const float s = scrollbarSize();
    // The clone covers the scrollbar's size as a share of the bar: size 0.25 on a length of 200
    // gives 50.
    targetCloneHandle->SetSizeDelta(vertical() ? Vector2(bar.x, bar.y * s) : Vector2(bar.x * s, bar.y));
}

void ScrollbarAdjust::Update() {
    if (!targetCloneHandle || !scrollbar || !scrollBarRect) {
        // With a reference missing there is nothing to keep in step, so the component switches
        // itself off.
        SetEnabled(false);
        return;
    }
    // Repeated each frame because the scrollbar's size and the bar's rectangle may have changed.
    SetAnchor();
    const int axis = vertical() ? 1 : 0;
    const float length = barLength();
    const float travel = 1 - scrollbarSize();
    Vector2 p = targetCloneHandle->anchoredPosition();
    if (drag) {
        // A handle filling the bar, or a bar of no length, has nowhere to go.
        if (travel > 0 && length != 0) scrollbar->SetValue(sign() * p[axis] / length / travel + 0.5f);
    } else {
        // On a bar of 200 with size 0.25, value 1 gives 0.5 * 0.75 * 200 = 75 and value 0.5 gives
        // the middle. A reversed scrollbar flips the sign, as in the branch above.
        p[axis] = sign() * (scrollbar->value() - 0.5f) * travel * length;
        targetCloneHandle->SetAnchoredPosition(p);
    }
    targetAnchorPosition = targetCloneHandle->anchoredPosition();
}

void ScrollbarAdjust::FollowPointer(const PointerEventData& e) {
    if (!targetCloneHandle) return;
    // The pointer's position is written as a world position, then read back as an anchored
    // position, where it can be clamped along the bar.
    targetCloneHandle->transform().SetPosition({e.position.x, e.position.y, 0});
    const int axis = vertical() ? 1 : 0;
    // Half the travel to either side of the middle. Abs keeps the lower bound below the upper one
    // if the product is negative.
    const float limit = Mathf::Abs(barLength() * (1 - scrollbarSize()) / 2);
    Vector2 p = targetCloneHandle->anchoredPosition();
    p[axis] = Mathf::Clamp(p[axis], -limit, limit);
    // The other axis is held at the middle, so the clone cannot leave the bar sideways.
    p[1 - axis] = 0;
    targetCloneHandle->SetAnchoredPosition(p);
    targetAnchorPosition = p;
}

void ScrollbarAdjust::OnPointerDown(PointerEventData& e) {
    // From here Update reads the clone's position instead of overwriting it.
    drag = true;
    FollowPointer(e);
}

void ScrollbarAdjust::OnPointerUp(PointerEventData& e) {
    FollowPointer(e);
    drag = false;
}

void ScrollbarAdjust::OnDrag(PointerEventData& e) { FollowPointer(e); }
void ScrollbarAdjust::OnEndDrag(PointerEventData& e) { FollowPointer(e); }
