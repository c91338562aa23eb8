#pragma once
// Watches a scroll view: when its content has been dragged past the end that shows the last
// elements by more than a margin for long enough, raises requestMoreContensEvent once per
// over-scroll; fades out a scrollbar some seconds after its timer was reset; and carries the
// layout arithmetic other components use (a content's position range, the size a grid or a row
// needs). Axis values: horizontal = 0, vertical = 1; sizes in UI units.
#include "engine/core/Core.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollRectAdjust : public engine::Component {
    ENGINE_COMPONENT(ScrollRectAdjust, engine::Component)

public:
    using RectAxis = engine::RectAxis;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectRectTransform;
    engine::Ref<engine::RectTransform> contentRectTransform;
    engine::Event<> requestMoreContensEvent;
    bool inOutRangeState = false;       // over-scrolled now
    float minOutRangeDuration = 0.5f;   // s of over-scroll before the event
    float minOutRangeOffset = 10;       // UI units past the end
    float autoHideFadeTime = 1;         // s the fade lasts
    float autoHideScrollInterval = 5;   // s from a reset to the end of the fade
    engine::Ref<engine::CanvasGroup> autoHideScrollbarCanvasGroup;

    void InvokeRequestMoreContensEvent();
    void ResetAutoHideTimeLeft();
    bool CheckOutRange();
    float autoHideScrollIntervalTimeLeft() const { return _autoHideScrollIntervalTimeLeft; }
    engine::Vector2 contentHorizontalPositionRange() const { return _contentHorizontalPositionRange; }
    engine::Vector2 contentVerticalPositionRange() const { return _contentVerticalPositionRange; }

    // range = (-F/2 + A + P, F/2 + A + P) from view size V, content size C, the content's anchors
    // a and b and its pivot p: F = max(C - V, 0), A = V((0.5 - a)(1 - p) + (0.5 - b)p), P = (p - 0.5)C.
    static void GetPositionRange(engine::Vector2& range, float& freeMoveSizeOffset, float& anchorPositionOffset,
                                 float& pivotPositionOffset, float scrollRectSizeValue, float contentSizeValue,
                                 float contentAnchorMin, float contentAnchorMax, float contentPivot);
    static void GetPositionRange(engine::Vector2& range, const engine::RectTransform& scrollRect,
                                 const engine::RectTransform& scrollContent, RectAxis axis);
    // Whether the position is more than maxOffset below the minimum (checkMinRange) or above the maximum.
    static bool CheckAnchorPositionRange(engine::Vector2& range, float& freeMoveSizeOffset,
                                         float& anchorPositionOffset, float& pivotPositionOffset,
                                         float scrollRectSizeValue, float contentSizeValue, float contentAnchorMin,
                                         float contentAnchorMax, float contentPivot, float currentPosition,
                                         float maxOffset, bool checkMinRange);
    // The content size along the view's axis for that many elements; resizes the content to it.
    static float CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                    engine::LayoutElement* layoutElementPreset, engine::ScrollRect* scrollRect,
                                    float additionLayoutSize);
    static float CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                    engine::LayoutElement* layoutElementPreset, RectAxis axis,
                                    engine::RectTransform* contentRect, float additionLayoutSize,
                                    engine::RectTransform* limitShowAreaRect);
    static float GetMinLayoutSize(int elementCount, float elementSize, float elementSpace, float layoutPadding);
    // 0 when an element and its space take no room.
    static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding);
    static float GetPaddingValue(const engine::LayoutGroup& layoutGroup, RectAxis axis);
    static float GetVectorAxisValue(RectAxis axis, engine::Vector2 v) { return axis == RectAxis::Horizontal ? v.x : v.y; }
    static float GetElementSizeValue(RectAxis axis, const engine::LayoutElement* layoutElementPreset);
    static RectAxis GetScrollRectDirectionAxis(const engine::ScrollRect& scrollRect);
    // The normalised position (0..1) that shows an element's line; 0 for an empty list.
    static float CacualteNormalizedPosition(int elementIndex, int totalElementCount, int singleLineElementCount);

protected:
    void Update() override;   // the fade, then the over-scroll check, on unscaled time
    void OnReset() override;  // authoring: the scroll view on this object and its rectangles

private:
    bool hasSendEvent = false;
    float currentOutRangeRangeTime = 0;
    engine::Vector2 scrollRectSize, contentSize, contentSizeOffset;
    engine::Vector2 _contentHorizontalPositionRange, _contentVerticalPositionRange;
    engine::Vector2 currentContentPosition, anchorPositionOffset, pivotPositionOffset;
    float _autoHideScrollIntervalTimeLeft = 0;
};
