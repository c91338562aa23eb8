/*
 * Maps a scroll position to a page and back, and moves the content to the current page. Init
 * records the starting position once, and nowValue reads and writes positions relative to it.
 * Update recounts the pages, then either follows a drag begun by OnDrag or glides towards the
 * current page's position. Page changes pass through SetAndClampNowPageIndex, which clamps, stores
 * and raises pageChangeEvent; the content follows in Update unless the caller asks for a jump.
 */
#include "promotion/ui/QuelixScrollListPageSelect.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "promotion/ui/QuelixScrollList.h"

using namespace engine;

ENGINE_REGISTER(QuelixScrollListPageSelect) {
    t.Field("pageChangeEvent", &QuelixScrollListPageSelect::pageChangeEvent);
    t.Field("scrollList", &QuelixScrollListPageSelect::scrollList);
    t.Field("_scrollRect", &QuelixScrollListPageSelect::_scrollRect);
    t.Field("pageElementCount", &QuelixScrollListPageSelect::pageElementCount);
    t.Field("_maxPage", &QuelixScrollListPageSelect::_maxPage);
    t.Field("pageOffset", &QuelixScrollListPageSelect::pageOffset);
    t.Field("dragging", &QuelixScrollListPageSelect::dragging);
    t.Field("forceLinerMoveTime", &QuelixScrollListPageSelect::forceLinerMoveTime);
    t.Field("smoothTime", &QuelixScrollListPageSelect::smoothTime);
    t.Field("quickPageStepDuration", &QuelixScrollListPageSelect::quickPageStepDuration);
    t.Field("quickPageStepMinOffset", &QuelixScrollListPageSelect::quickPageStepMinOffset);
    t.Method("PageStep", [](QuelixScrollListPageSelect& s, const Value& v) { s.PageStep(ArgFromValue<int>(v)); });
    t.Method("SetAndClampNowPageIndex",
             [](QuelixScrollListPageSelect& s, const Value& v) { s.SetAndClampNowPageIndex(ArgFromValue<int>(v)); });
    t.Method("SetMaxPage", [](QuelixScrollListPageSelect& s, const Value& v) { s.SetMaxPage(ArgFromValue<int>(v)); });
    t.Method("FixToPagePosition", &QuelixScrollListPageSelect::FixToPagePosition);
    t.Method("CheckAndSetMaxPage", &QuelixScrollListPageSelect::CheckAndSetMaxPage);
    t.Method("TriggerPageChangeEvent", &QuelixScrollListPageSelect::TriggerPageChangeEvent);
}

namespace {

// Nearest whole number, halves to even; a quotient that is no number (a page offset of 0) is 0.
int RoundHalfEven(float v) {
    // The checks come before the cast because converting NaN or a float outside the int range is
    // undefined. 2147483520 is the largest float below 2^31. In range, 2.5 gives 2 and 3.5 gives
    // 4.
    if (!std::isfinite(v)) return 0;
    const float r = std::nearbyint(v);
    if (r >= 2147483520.0f) return 2147483520;
    if (r <= -2147483520.0f) return -2147483520;
    return static_cast<int>(r);
}

}  // namespace

// ---- the scroll view ---------------------------------------------------------------------------

ScrollRect* QuelixScrollListPageSelect::scrollRect() {
    // A set list has the last word: its scroll view replaces _scrollRect whenever the two differ.
    if (scrollList && scrollList->scrollRect != _scrollRect) _scrollRect = scrollList->scrollRect;
    return _scrollRect.get();
}

float QuelixScrollListPageSelect::GetValue(Vector2 v, const ScrollRect* view) {
    if (!view) return 0;
    if (view->horizontal == view->vertical)
        Log::Error(view->gameObject().name + "->  Error Scroll Direction Config! ->" + Time::realtimeAsText(),
                   &view->gameObject());
    if (view->horizontal) return v.x;
    if (view->vertical) return v.y;
    return 0;
}

void QuelixScrollListPageSelect::SetValue(Vector2& v, const ScrollRect* view, float value) {
    if (!view) return;
    if (view->horizontal == view->vertical)
        Log::Error(view->gameObject().name + "->  Error Scroll Direction Config! ->" + Time::realtimeAsText(),
                   &view->gameObject());
    if (view->horizontal)
        v.x = value;
    else if (view->vertical)
        v.y = value;
}

// Reads the raw position without going through Init, which itself needs it to record initOffset.
float QuelixScrollListPageSelect::ContentValue() {
    ScrollRect* view = scrollRect();
    if (!view || !view->content) return 0;
    return GetValue(view->content->anchoredPosition(), view);
}

float QuelixScrollListPageSelect::nowValue() {
    Init();
    // With initOffset 20, content at 320 reads as 300, which is page 3 when pageOffset is 100.
    _nowValue = ContentValue() - initOffset;
    return _nowValue;
}

void QuelixScrollListPageSelect::nowValue(float value) {
    Init();
    _nowValue = value;
    ScrollRect* view = scrollRect();
    if (!view || !view->content) return;
    Vector2 p = view->content->anchoredPosition();
    SetValue(p, view, value + initOffset);
    view->content->SetAnchoredPosition3D({p.x, p.y, 0});
}

// ---- set-up ------------------------------------------------------------------------------------

void QuelixScrollListPageSelect::Init() {
    if (inited) return;
    // Set first, because the event and the count change below can run listeners that come back
    // here through FixToPagePosition.
    inited = true;
    if (ScrollRect* view = scrollRect()) {
        const std::string name = view->gameObject().name;
        if (view->inertia) {
            view->inertia = false;
            Log::Error(name + "->  ScrollRect.inertia should be false " + Time::realtimeAsText(), &view->gameObject());
        }
        if (view->movementType == MovementType::Elastic) {
            view->movementType = MovementType::Unrestricted;
            Log::Error(name + "->  ScrollRect.movementType can't be Elastic " + Time::realtimeAsText(),
                       &view->gameObject());
        }
    }
    // Taken before the event goes out, so that a listener moving the content already works from
    // the right origin.
    initOffset = ContentValue();
    _nowValue = 0;
    TriggerPageChangeEvent();
    CheckAndSetMaxPage();
}

// ---- pages -------------------------------------------------------------------------------------

void QuelixScrollListPageSelect::nowPage(int value) {
    _nowPage = value;
    // Raised even when the page is the same, so listeners must accept repeats. _nowPage already
    // has the new value when they run.
    pageChangeEvent.Invoke();
}

void QuelixScrollListPageSelect::maxPage(int value) {
    if (value == _maxPage) return;
    _maxPage = value < 2 ? 1 : value;
    // A smaller count can leave the current page past the end: on page 4 of 5, a count of 3 moves
    // it to page 2.
    SetAndClampNowPageIndex(_nowPage);
}

void QuelixScrollListPageSelect::SetAndClampNowPageIndex(int pageIndex, bool withoutTween) {
    // The engine's clamp order: a count below 1 cannot invert the bounds.
    nowPage(Mathf::Clamp(pageIndex, 0, _maxPage - 1));
    if (withoutTween) FixToPagePosition();
}

void QuelixScrollListPageSelect::PageStep(int step, bool withoutTween) {
    SetAndClampNowPageIndex(_nowPage + step, withoutTween);
}

void QuelixScrollListPageSelect::FixToPagePosition() {
    nowValue(NowPageValue());
}

void QuelixScrollListPageSelect::CheckAndSetMaxPage() {
    if (!scrollList && scrollRect()) return;  // a bare scroll view keeps its count
    // With neither list nor scroll view the total is 0, which ends up as one page.
    const int games = scrollList ? static_cast<int>(scrollList->infos.size()) : 0;
    maxPage(CountFor(games, perPage()));
}

// CountFor rounds up: 7 games at 3 per page give 6 / 3 + 1 = 3 pages, and 6 games give 5 / 3 + 1 =
// 2. When a list is set, the next Update counts it again and replaces this total.
void QuelixScrollListPageSelect::SetMaxPage(int total) { maxPage(CountFor(total, perPage())); }

void QuelixScrollListPageSelect::SetMaxPage(int total, int perPageCount) {
    pageElementCount = perPageCount;
    SetMaxPage(total);
}

void QuelixScrollListPageSelect::TriggerPageChangeEvent() { pageChangeEvent.Invoke(); }

int QuelixScrollListPageSelect::GetPageOffset(float value) const {
    if (pageOffset == 0) return 0;
    return RoundHalfEven(value / pageOffset);
}

// ---- the frame ---------------------------------------------------------------------------------

void QuelixScrollListPageSelect::Update() {
    CheckAndSetMaxPage();
    const float dt = Time::unscaledDeltaTime();
    if (dragging) {
        nowPointDownTime += dt;
        moveOffset = ContentValue() - oldPagePosition;
        // The page is worked out from the drag's start, not added up frame by frame: from page 2
        // with pageOffset 100, a move of 140 gives page 3 and 160 gives page 4.
        SetAndClampNowPageIndex(oldPage + GetPageOffset(moveOffset) * moveOffsetPageDirection);
        nowValue(oldValue + moveOffset * static_cast<float>(moveOffsetValueDirection));
        _inSnapingPosition = true;
        return;
    }
    // Every page sits at 0 when pages have no distance: nothing to snap to.
    if (pageOffset == 0) return;
    const float target = GetNearstTargetValue(nowValue(), NowPageValue());
    tempTargetValue = target;
    // The nowValue() call above has just refreshed _nowValue from the content, so a move made
    // elsewhere is taken into account.
    const float current = _nowValue;
    if (current == target) {
        _inSnapingPosition = false;
        return;
    }
    // At constant speed, forceLinerMoveTime 0.5 and pageOffset 100 make 200 units a second, so a
    // frame of 0.02 s moves 4. When smoothed, the last 0.1 unit is jumped, since damping slows
    // near the target and would drag out the end.
    float next;
    if (forceLinerMoveTime > 0)
        next = Mathf::MoveTowards(current, target, Mathf::Abs(pageOffset) / forceLinerMoveTime * dt);
    else if (Mathf::Abs(current - target) > 0.1f)
        next = Mathf::SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, dt);
    else
        next = target;
    nowValue(next);
    _inSnapingPosition = true;
}

void QuelixScrollListPageSelect::OnDrag(PointerEventData& e) {
    if (dragging || !e.dragging) return;
    Init();
    // Two starts are kept: oldValue is relative to initOffset, oldPagePosition is raw. Both must
    // be taken before dragging is set, since Update uses them from then on.
    oldValue = nowValue();
    oldPage = _nowPage;
    nowPointDownTime = 0;
    oldPagePosition = ContentValue();
    dragging = true;
}

void QuelixScrollListPageSelect::OnEndDrag(PointerEventData&) {
    if (!dragging) return;
    dragging = false;
    moveOffset = ContentValue() - oldPagePosition;
    // A drag that has already turned a page gets no extra step. With pageOffset 100, 40 units in
    // 0.1 s round to 0 pages but pass both default limits, so the page steps by one.
    if (_nowPage == oldPage && nowPointDownTime < quickPageStepDuration &&
        Mathf::Abs(moveOffset) >= quickPageStepMinOffset) {
        // The product is positive when the drag goes the way pages increase: with pageOffset -100,
        // a move of -40 gives 4000 and leads to the next page.
        if (moveOffset * pageOffset * static_cast<float>(moveOffsetPageDirection) > 0)
            SetAndClampNowPageIndex(_nowPage + 1);
        else
            SetAndClampNowPageIndex(_nowPage - 1);
    }
    moveOffset = 0;
    oldValue = NowPageValue();
}
