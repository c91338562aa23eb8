/*
 * Does two jobs: it watches one scroll view frame by frame, and it offers static layout arithmetic
 * that needs no instance. Update handles the scrollbar fade, then asks CheckOutRange, which
 * measures view and content afresh and compares the content's position with its range. Time spent
 * outside adds up until the request event goes out, and coming back inside rearms it. The range
 * formula lives in one GetPositionRange overload, to which the other range functions pass their
 * values. CaculateLayoutSize turns an element count into a content length and can apply it to the
 * content.
 */
#include "ui/ScrollRectAdjust.h"

#include <cmath>
#include <limits>

using namespace engine;

ENGINE_REGISTER(ScrollRectAdjust) {
    t.Field("scrollRect", &ScrollRectAdjust::scrollRect);
    t.Field("scrollRectRectTransform", &ScrollRectAdjust::scrollRectRectTransform);
    t.Field("contentRectTransform", &ScrollRectAdjust::contentRectTransform);
    t.Field("requestMoreContensEvent", &ScrollRectAdjust::requestMoreContensEvent);
    t.Field("inOutRangeState", &ScrollRectAdjust::inOutRangeState);
    t.Field("minOutRangeDuration", &ScrollRectAdjust::minOutRangeDuration);
    t.Field("minOutRangeOffset", &ScrollRectAdjust::minOutRangeOffset);
    t.Field("autoHideFadeTime", &ScrollRectAdjust::autoHideFadeTime);
    t.Field("autoHideScrollInterval", &ScrollRectAdjust::autoHideScrollInterval);
    t.Field("autoHideScrollbarCanvasGroup", &ScrollRectAdjust::autoHideScrollbarCanvasGroup);
    t.Method("InvokeRequestMoreContensEvent", &ScrollRectAdjust::InvokeRequestMoreContensEvent);
    t.Method("ResetAutoHideTimeLeft", &ScrollRectAdjust::ResetAutoHideTimeLeft);
}

namespace {

int AxisIndex(RectAxis axis) { return axis == RectAxis::Horizontal ? 0 : 1; }

// A whole number from a quotient that may be no number: 0 then, and saturated far out.
int SafeFloorToInt(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::floor(v);
    // The limits are tested before the cast, since casting a double outside the range of int is
    // undefined.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

// ---- the component -----------------------------------------------------------------------------

void ScrollRectAdjust::InvokeRequestMoreContensEvent() {
    // When the call comes from outside during an over-scroll, the flag also keeps Update from
    // raising the event again until the content has returned.
    hasSendEvent = true;
    requestMoreContensEvent.Invoke();
}

void ScrollRectAdjust::ResetAutoHideTimeLeft() { _autoHideScrollIntervalTimeLeft = autoHideScrollInterval; }

bool ScrollRectAdjust::CheckOutRange() {
    if (!scrollRect || !scrollRectRectTransform || !contentRectTransform) return false;
    scrollRectSize = scrollRectRectTransform->rect().size();
    contentSize = contentRectTransform->rect().size();
    // For a scrolled axis the call below replaces this plain difference with one that is at least
    // 0.
    contentSizeOffset = contentSize - scrollRectSize;
    currentContentPosition = contentRectTransform->anchoredPosition();
    const Vector2 aMin = contentRectTransform->anchorMin(), aMax = contentRectTransform->anchorMax();
    const Vector2 pivot = contentRectTransform->pivot();
    bool over = false;
    if (scrollRect->horizontal) {
        GetPositionRange(_contentHorizontalPositionRange, contentSizeOffset.x, anchorPositionOffset.x,
                         pivotPositionOffset.x, scrollRectSize.x, contentSize.x, aMin.x, aMax.x, pivot.x);
        // Horizontal content shows its last elements at the low end of its range, vertical content
        // at the high end, hence the mirrored comparisons. With a minimum of -300 and a margin of
        // 10, position -310 still counts as inside and -311 as over.
        over = over || _contentHorizontalPositionRange.x - currentContentPosition.x > minOutRangeOffset;
    }
    if (scrollRect->vertical) {
        GetPositionRange(_contentVerticalPositionRange, contentSizeOffset.y, anchorPositionOffset.y,
                         pivotPositionOffset.y, scrollRectSize.y, contentSize.y, aMin.y, aMax.y, pivot.y);
        over = over || currentContentPosition.y - _contentVerticalPositionRange.y > minOutRangeOffset;
    }
    return over;
}

void ScrollRectAdjust::Update() {
    const float dt = Time::unscaledDeltaTime();
    // With the defaults, alpha stays 1 for the first 4 s after a reset and falls to 0 during the
    // fifth; with 0.25 s left it is 0.25. Once the timer has run out, the group's alpha is no
    // longer written here.
    if (autoHideScrollbarCanvasGroup && _autoHideScrollIntervalTimeLeft > 0) {
        _autoHideScrollIntervalTimeLeft -= dt;
        float alpha;
        // The middle case keeps a fade time of 0 from becoming a divisor: the scrollbar then
        // vanishes in one step.
        if (_autoHideScrollIntervalTimeLeft > autoHideFadeTime)
            alpha = 1;
        else if (autoHideFadeTime <= 0)
            alpha = 0;
        else
            alpha = Mathf::Clamp01(_autoHideScrollIntervalTimeLeft / autoHideFadeTime);
        autoHideScrollbarCanvasGroup->alpha = alpha;
    }
    if (!scrollRect) return;
    inOutRangeState = CheckOutRange();
    if (inOutRangeState) {
        currentOutRangeRangeTime += dt;
        // The clock goes on running after the event, so hasSendEvent is what limits it to one per
        // over-scroll.
        if (!hasSendEvent && currentOutRangeRangeTime > minOutRangeDuration) InvokeRequestMoreContensEvent();
    } else {
        // Even a brief return inside clears both, so the next over-scroll has to last the full
        // minOutRangeDuration again.
        currentOutRangeRangeTime = 0;
        hasSendEvent = false;
    }
}

void ScrollRectAdjust::OnReset() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    // If either rectangle is missing both are replaced, so the pair comes from the same scroll
    // view.
    if ((!scrollRectRectTransform || !contentRectTransform) && scrollRect) {
        scrollRectRectTransform = scrollRect->gameObject().GetComponent<RectTransform>();
        contentRectTransform = scrollRect->content;
    }
}

// ---- layout arithmetic -------------------------------------------------------------------------

void ScrollRectAdjust::GetPositionRange(Vector2& range, float& freeMoveSizeOffset, float& anchorOffset,
                                        float& pivotOffset, float viewSize, float contentSizeValue, float a, float b,
                                        float p) {
    // Content no larger than the view has no free travel, and both ends of the range coincide.
    // Example: view 400, content 1000, anchors and pivot 0 give F = 600, A = 200, P = -500 and the
    // range (-600, 0). With anchors and pivot 1 it is (0, 600).
    freeMoveSizeOffset = Mathf::Max(contentSizeValue - viewSize, 0.0f);
    // The pivot blends the two anchors into one reference point, a(1 - p) + bp; this is the signed
    // distance from that point to the view's centre.
    anchorOffset = viewSize * ((0.5f - a) * (1 - p) + (0.5f - b) * p);
    pivotOffset = (p - 0.5f) * contentSizeValue;
    range = {-freeMoveSizeOffset / 2 + anchorOffset + pivotOffset, freeMoveSizeOffset / 2 + anchorOffset + pivotOffset};
}

void ScrollRectAdjust::GetPositionRange(Vector2& range, const RectTransform& view, const RectTransform& content,
                                        RectAxis axis) {
    const int i = AxisIndex(axis);
    float f, a, p;
    GetPositionRange(range, f, a, p, view.rect().size()[i], content.rect().size()[i], content.anchorMin()[i],
                     content.anchorMax()[i], content.pivot()[i]);
}

bool ScrollRectAdjust::CheckAnchorPositionRange(Vector2& range, float& freeMoveSizeOffset, float& anchorOffset,
                                                float& pivotOffset, float viewSize, float contentSizeValue, float a,
                                                float b, float p, float currentPosition, float maxOffset,
                                                bool checkMinRange) {
    GetPositionRange(range, freeMoveSizeOffset, anchorOffset, pivotOffset, viewSize, contentSizeValue, a, b, p);
    return checkMinRange ? range.x - currentPosition > maxOffset : currentPosition - range.y > maxOffset;
}

float ScrollRectAdjust::GetMinLayoutSize(int count, float size, float space, float padding) {
    // A row of n elements has n - 1 gaps: 3 elements of 100 with spaces of 10 and padding 20 need
    // 20 + 300 + 20 = 340.
    return static_cast<float>(count - 1) * space + static_cast<float>(count) * size + padding;
}

int ScrollRectAdjust::GetMaxElementCount(float layoutSize, float size, float space, float padding) {
    const float step = size + space;
    if (step == 0) return 0;
    // One space is added because the last element has none after it: a length of 340 with size
    // 100, space 10 and padding 20 gives (340 - 20 + 10) / 110 = 3.
    return SafeFloorToInt((static_cast<double>(layoutSize) - padding + space) / step);
}

float ScrollRectAdjust::GetPaddingValue(const LayoutGroup& group, RectAxis axis) {
    return static_cast<float>(axis == RectAxis::Horizontal ? group.padding.horizontal() : group.padding.vertical());
}

float ScrollRectAdjust::GetElementSizeValue(RectAxis axis, const LayoutElement* preset) {
    if (!preset) return 0;
    return axis == RectAxis::Horizontal ? preset->minWidth : preset->minHeight;
}

RectAxis ScrollRectAdjust::GetScrollRectDirectionAxis(const ScrollRect& view) {
    // The axis is clear only when exactly one flag is set. Otherwise the error is logged and a
    // value still comes back: Horizontal with both flags on, Vertical with both off.
    if (view.horizontal == view.vertical)
        Log::Error(view.gameObject().name + "-> Unknow scroll Direction " + Time::realtimeAsText(), &view.gameObject());
    return view.horizontal ? RectAxis::Horizontal : RectAxis::Vertical;
}

float ScrollRectAdjust::CaculateLayoutSize(int count, LayoutGroup* group, LayoutElement* preset, ScrollRect* view,
                                           float addition) {
    if (!view) return 0;
    const RectAxis axis = GetScrollRectDirectionAxis(*view);
    // The axis call above has already logged this case; returning here leaves the content's size
    // untouched.
    if (view->horizontal == view->vertical) return 0;
    return CaculateLayoutSize(count, group, preset, axis, view->content.get(),
                              addition, view->gameObject().GetComponent<RectTransform>().get());
}

float ScrollRectAdjust::CaculateLayoutSize(int count, LayoutGroup* group, LayoutElement* preset, RectAxis axis,
                                           RectTransform* contentRect, float addition, RectTransform* limitArea) {
    if (!group) {
        Log::Error("target layoutGroup is null.  " + Time::realtimeAsText());
        return 0;
    }
    const int i = AxisIndex(axis), cross = 1 - i;
    const RectAxis crossAxis = axis == RectAxis::Horizontal ? RectAxis::Vertical : RectAxis::Horizontal;
    float size;
    if (auto* grid = dynamic_cast<GridLayoutGroup*>(group)) {
        // The preset's minimum size is written into the grid itself, so the grid's cells match the
        // ones counted here.
        if (preset) grid->cellSize = {preset->minWidth, preset->minHeight};
        const Vector2 cell = grid->cellSize;
        const float crossSize = grid->gameObject().GetComponent<RectTransform>()
                                    ? grid->gameObject().GetComponent<RectTransform>()->rect().size()[cross]
                                    : 0;
        int perLine = GetMaxElementCount(crossSize, cell[cross], grid->spacing[cross], GetPaddingValue(*grid, crossAxis));
        // A grid narrower than one cell still holds every cell: one to a line.
        if (perLine < 1) perLine = 1;
        // Rounds up, so a partly filled line counts in full: 7 elements at 3 to a line give (7 +
        // 2) / 3 = 3 lines. With cells of 100, spacing 10 and padding 20 that makes 20 + 20 + 300
        // = 340.
        const int lines = count <= 0 ? 0 : (count + perLine - 1) / perLine;
        size = GetPaddingValue(*grid, axis) + addition + static_cast<float>(lines - 1) * grid->spacing[i] +
               static_cast<float>(lines) * cell[i];
    } else {
        // Only a grid can do without a preset, since it has a cell size of its own.
        if (!preset) {
            Log::Error("target layoutElementPreset is null.  " + Time::realtimeAsText());
            return 0;
        }
        const auto* row = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(group);
        // A group that is neither a grid nor a row or column is counted without gaps.
        const float spacing = row ? row->spacing : 0;
        size = GetPaddingValue(*group, axis) + addition + static_cast<float>(count - 1) * spacing +
               static_cast<float>(count) * GetElementSizeValue(axis, preset);
    }
    // Keeps the content at least as long as the limit area: 340 in a view of 400 becomes 400.
    // Without contentRect the size is returned but not applied.
    if (limitArea) size = Mathf::Max(size, limitArea->rect().size()[i]);
    if (contentRect) contentRect->SetSizeWithCurrentAnchors(axis, size);
    return size;
}

float ScrollRectAdjust::CacualteNormalizedPosition(int elementIndex, int total, int perLine) {
    if (total <= 0 || perLine <= 0) return 0;
    const double lines = std::ceil(static_cast<double>(total) / perLine);
    // Line number counted from 1: at 3 to a line, index 5 gives ceil(6 / 3) = 2 and index 6 gives
    // 3.
    const double line = std::ceil(static_cast<double>(elementIndex + 1) / perLine);
    const int half = static_cast<int>(lines) / 2;
    const double v = line < half ? (line - 1) / lines : line / lines;
    return Mathf::Clamp01(static_cast<float>(v));
}
