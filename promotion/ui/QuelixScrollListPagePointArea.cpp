/*
 * Slides a centred row of page dots through a window of displayCount dots and hides what falls
 * outside. Start derives the axis and the dot step, which FreshPointState uses each frame to find
 * the row positions that keep the current dot visible, clamp the row into them and set dots and
 * arrows. The dots belong to pagePoint, whose pool, page count and current page are read afresh on
 * each pass.
 */
#include "promotion/ui/QuelixScrollListPagePointArea.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "promotion/ui/QuelixScrollListPagePoint.h"

using namespace engine;

ENGINE_REGISTER(QuelixScrollListPagePointArea) {
    t.Field("displayCount", &QuelixScrollListPagePointArea::displayCount);
    t.Field("minArrowFlag", &QuelixScrollListPagePointArea::minArrowFlag);
    t.Field("minHidePoint", &QuelixScrollListPagePointArea::minHidePoint);
    t.Field("maxArrowFlag", &QuelixScrollListPagePointArea::maxArrowFlag);
    t.Field("maxHidePoint", &QuelixScrollListPagePointArea::maxHidePoint);
    t.Field("pagePoint", &QuelixScrollListPagePointArea::pagePoint);
}

namespace {

// The engine's clamp order: below the minimum gives the minimum, else above the maximum the maximum.
float ClampInOrder(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
int ClampInOrder(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }

}  // namespace

void QuelixScrollListPagePointArea::Start() {
    if (!pagePoint) return;
    // The offsets in FreshPointState assume a centred row, so another alignment is replaced and
    // laid out again.
    if (pagePoint->positionAlignment != TextAnchor::MiddleCenter) {
        pagePoint->positionAlignment = TextAnchor::MiddleCenter;
        pagePoint->FreshPositions();
        if (!pageRect) pageRect = pagePoint->gameObject().GetComponent<RectTransform>();
        if (pageRect) pageRect->SetPivot({0.5f, 0.5f});
    }
    const Vector2 step = pagePoint->pointOffset;
    // The larger step picks the axis, and equal steps give vertical. An offset of (50, 0) is
    // horizontal with a step of 50, and six dots make the window 300 wide.
    _axisDirection = step.y < step.x ? RectAxis::Horizontal : RectAxis::Vertical;
    pointOffset = _axisDirection == RectAxis::Horizontal ? step.x : step.y;
    if (auto own = GetComponent<RectTransform>())
        own->SetSizeWithCurrentAnchors(_axisDirection, pointOffset * static_cast<float>(displayCount));
}

void QuelixScrollListPagePointArea::FreshPointState() {
    if (!pagePoint) return;
    const int axis = _axisDirection == RectAxis::Horizontal ? 0 : 1;
    const int n = pagePoint->pageCount();
    countOffset = n - displayCount;
    // This row position shows the first displayCount dots: 10 dots, a window of 6 and a step of 50
    // give 50 * 4 * 0.5 = 100.
    maxOffset = pointOffset * static_cast<float>(n - displayCount) * 0.5f;
    if (!pageRect) pageRect = pagePoint->gameObject().GetComponent<RectTransform>();
    if (pageRect) localOffset = pageRect->anchoredPosition()[axis];
    if (countOffset <= 0) {
        minLocalPosition = maxLocalPosition = 0;
    } else if (pointOffset != 0 && pageRect) {
        // A window whose dot step is 0 has nothing to move by.
        const int p = pagePoint->nowPageIndex();
        // With those numbers and page 7, the row may stand from 100 - 50 * 4 = -100, where dots 4
        // to 9 show, to 100 - 50 * 2 = 0, where dots 2 to 7 show.
        minLocalPosition = maxOffset - pointOffset * static_cast<float>(ClampInOrder(p, 0, countOffset));
        maxLocalPosition =
            maxOffset - pointOffset * static_cast<float>(ClampInOrder(p - displayCount + 1, 0, countOffset));
        // Whole steps are counted from maxOffset to keep the row on the dot grid. A row at 100
        // counts 0 steps, and the clamp then brings it to 0, the nearest place that shows page 7.
        const float steps = std::trunc((localOffset - maxOffset) / pointOffset);
        localOffset = ClampInOrder(maxOffset + pointOffset * steps, minLocalPosition, maxLocalPosition);
        Vector2 at = pageRect->anchoredPosition();
        at[axis] = localOffset;
        pageRect->SetAnchoredPosition(at);
    }
    if (!minArrowFlag || !maxArrowFlag) return;
    if (!minHidePoint) minHidePoint = Ref<Transform>(&minArrowFlag->transform());
    if (!maxHidePoint) maxHidePoint = Ref<Transform>(&maxArrowFlag->transform());
    // World positions are compared because dots and hide points may have different parents.
    minPosition = minHidePoint->position();
    maxPosition = maxHidePoint->position();
    const float lo = minPosition[axis], hi = maxPosition[axis];
    bool anyBelow = false, anyAbove = false;
    const auto& dots = pagePoint->pointList;
    // The pool can hold more entries than pages; stopping at n keeps the spare ones from raising
    // an arrow.
    for (int i = 0; i < n && i < static_cast<int>(dots.size()); ++i) {
        if (!dots[static_cast<size_t>(i)]) continue;
        Image& dot = *dots[static_cast<size_t>(i)];
        const float v = dot.transform().position()[axis];
        const bool inside = lo <= v && v <= hi;
        // Only drawing is switched here, as the active state is what MakePoints uses to hide spare
        // entries.
        if (dot.enabled() != inside) dot.SetEnabled(inside);
        if (v < lo) anyBelow = true;
        if (v > hi) anyAbove = true;
    }
    if (minArrowFlag->activeSelf() != anyBelow) minArrowFlag->SetActive(anyBelow);
    if (maxArrowFlag->activeSelf() != anyAbove) maxArrowFlag->SetActive(anyAbove);
}
