#pragma once
// Turns a scroll view into a paged one: snaps the content to whole pages, follows the player's
// drag page by page, turns a short quick drag into one page step, and keeps the current page and
// the page count (from the list's game count when a list is set).
//
// The page value is the content's anchored position along the scroll axis less its position at
// initialisation; page p sits at pageOffset * p. The scroll view must not coast or stretch: its
// inertia and elastic movement are switched off at initialisation, with an error line each.
#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"
#include "ui/EmptyTouchAutoActionDeal.h"

class QuelixScrollList;

class QuelixScrollListPageSelect : public engine::Component,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler,
                                   public IAutoPageSelect {
    ENGINE_COMPONENT(QuelixScrollListPageSelect, engine::Component)

public:
    engine::Event<> pageChangeEvent;      // every page set, count change and drag frame
    engine::Ref<QuelixScrollList> scrollList;  // may be empty; gives the scroll view and the count
    engine::Ref<engine::ScrollRect> _scrollRect;  // the scroll view when no list is set
    int pageElementCount = 1;             // games per page; below 1 counts as 1
    int _maxPage = 5;
    float pageOffset = 100;               // UI units between pages, signed
    bool dragging = false;
    float forceLinerMoveTime = -1;        // s per page at constant speed; 0 or less: smoothed
    float smoothTime = 0.2f;              // s, the smoothed snap
    float quickPageStepDuration = 0.25f;  // s: a shorter drag may be a flick
    float quickPageStepMinOffset = 30;    // UI units a flick travels at least

    int nowPage() const override { return _nowPage; }
    int maxPage() const override { return _maxPage; }
    void maxPage(int value);  // a new count (at least 1) re-clamps the page with the snap
    bool inSnapingPosition() const { return _inSnapingPosition; }
    engine::ScrollRect* scrollRect();

    void SetAndClampNowPageIndex(int pageIndex, bool withoutTween = false) override;
    void PageStep(int step, bool withoutTween = false) override;
    void FixToPagePosition();
    void CheckAndSetMaxPage();
    void SetMaxPage(int total);
    void SetMaxPage(int total, int perPage);
    void Init();
    void TriggerPageChangeEvent();

    float NowPageValue() const { return pageOffset * static_cast<float>(_nowPage); }
    float PageValue(int page) const { return pageOffset * static_cast<float>(page); }
    int GetPageOffset(float value) const;  // value / pageOffset to the nearest page, halves to even
    static float GetNearstTargetValue(float current, float target) { return target; }
    int GetElementPageIndex(int elementIndex) const { return elementIndex / perPage(); }

    // The component of v along the view's scroll axis; a view scrolling both ways or neither is
    // logged on every call (both ways reads and writes x).
    static float GetValue(engine::Vector2 v, const engine::ScrollRect* scrollRect);
    static void SetValue(engine::Vector2& v, const engine::ScrollRect* scrollRect, float value);

    void OnDrag(engine::PointerEventData& e) override;     // the first one begins the drag
    void OnEndDrag(engine::PointerEventData& e) override;  // a quick flick steps one page

protected:
    void Start() override { Init(); }
    void Update() override;  // the count, then the drag or the snap, on unscaled time

private:
    int perPage() const { return pageElementCount < 1 ? 1 : pageElementCount; }
    void nowPage(int value);  // stores and raises the event
    float ContentValue();     // the content's position along the axis
    float nowValue();         // the page value, read
    void nowValue(float value);
    static int CountFor(int total, int perPage) { return (total - 1) / perPage + 1; }

    int _nowPage = 0;
    bool _inSnapingPosition = false;
    float velocity = 0;
    float moveOffset = 0;
    int moveOffsetPageDirection = 1;
    int moveOffsetValueDirection = 1;
    float oldPagePosition = 0;
    float nowPointDownTime = 0;
    int oldPage = 0;
    bool inited = false;
    float initOffset = 0;
    float oldValue = 0;
    float tempTargetValue = 0;
    float _nowValue = 0;
};
