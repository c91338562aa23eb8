/*
 * Keeps a row of page dots in step with a page selector. FreshPointIndex first lets
 * CheckPointCount match the pool to the page count, through MakePoints and FreshPositions, and
 * then has SetPointState give each dot its on or off look. Start runs it forced, and Update
 * repeats it each frame only if alwayFreshPointState is set; otherwise a page change shows once
 * something calls it. prePointCount holds the last count, so the pool is left alone while that
 * stays the same.
 */
#include "promotion/ui/QuelixScrollListPagePoint.h"

#include "promotion/ui/QuelixScrollListPageSelect.h"

using namespace engine;

ENGINE_REGISTER(QuelixScrollListPagePoint) {
    t.Field("scrollPageSelect", &QuelixScrollListPagePoint::scrollPageSelect);
    t.Field("alwayFreshPointState", &QuelixScrollListPagePoint::alwayFreshPointState);
    t.Field("spriteChangeState", &QuelixScrollListPagePoint::spriteChangeState);
    t.Field("useNativeSize", &QuelixScrollListPagePoint::useNativeSize);
    t.Field("spriteOn", &QuelixScrollListPagePoint::spriteOn);
    t.Field("spriteOff", &QuelixScrollListPagePoint::spriteOff);
    t.Field("colorChangeState", &QuelixScrollListPagePoint::colorChangeState);
    t.Field("colorOn", &QuelixScrollListPagePoint::colorOn);
    t.Field("colorOff", &QuelixScrollListPagePoint::colorOff);
    t.Field("setPointPosiiton", &QuelixScrollListPagePoint::setPointPosiiton);
    t.Field("alwaySetPointPosition", &QuelixScrollListPagePoint::alwaySetPointPosition);
    t.Field("pointInitPosition", &QuelixScrollListPagePoint::pointInitPosition);
    t.Field("pointOffset", &QuelixScrollListPagePoint::pointOffset);
    t.Field("positionAlignment", &QuelixScrollListPagePoint::positionAlignment);
    t.Field("pointPrefab", &QuelixScrollListPagePoint::pointPrefab);
    t.Field("pointParent", &QuelixScrollListPagePoint::pointParent);
    t.Field("pointList", &QuelixScrollListPagePoint::pointList);
    // A member pointer would lose the default argument, so the lambda supplies it: a call by name
    // is an unforced refresh.
    t.Method("FreshPointIndex", [](QuelixScrollListPagePoint& p) { p.FreshPointIndex(); });
    t.Method("FreshPositions", &QuelixScrollListPagePoint::FreshPositions);
}

int QuelixScrollListPagePoint::nowPageIndex() const { return scrollPageSelect ? scrollPageSelect->nowPage() : 0; }
int QuelixScrollListPagePoint::pageCount() const { return scrollPageSelect ? scrollPageSelect->maxPage() : 0; }

void QuelixScrollListPagePoint::Start() {
    // With no template set, a dot is built from spriteOn, whose native size gives its dimensions.
    // If either option is off, no template is made and MakePoints returns without adding dots.
    if (!pointPrefab && spriteChangeState && useNativeSize) {
        auto o = SceneObject::Create("pointPrefab");
        auto image = o->AddComponent<Image>();
        image->sprite = spriteOn;
        image->SetNativeSize();
        pointPrefab = image;
    }
    if (!pointParent) pointParent = GetComponent<RectTransform>();
    FreshPointIndex(true);
}

void QuelixScrollListPagePoint::Update() {
    if (alwayFreshPointState) FreshPointIndex();
    if (alwaySetPointPosition) FreshPositions();
}

void QuelixScrollListPagePoint::CheckPointCount(bool ignorePreState) {
    // One page counts as 0 dots. prePointCount starts at -1, so the first call gets past the test
    // below even with 0 pages.
    const int count = pageCount() == 1 ? 0 : pageCount();
    if (!ignorePreState && count == prePointCount) return;
    prePointCount = count;
    // A page event may come before the first frame: the parent is the own rectangle from then on.
    if (!pointParent) pointParent = GetComponent<RectTransform>();
    MakePoints(pointList, pointPrefab.get(), pointParent ? &pointParent->transform() : nullptr, count);
    FreshPositions();
}

void QuelixScrollListPagePoint::FreshPointIndex(bool ignorePreState) {
    if (!scrollPageSelect) return;
    CheckPointCount(ignorePreState);
    const int now = nowPageIndex();
    bool lost = false;
    for (size_t i = 0; i < pointList.size(); ++i) {
        if (!pointList[i]) {
            lost = true;
            continue;
        }
        SetPointState(*pointList[i], static_cast<int>(i) == now, ignorePreState);
    }
    if (!lost) return;
    // A destroyed dot is made again, and the new pool takes its states afresh.
    CheckPointCount(true);
    // Pruning shifts the indices, so old looks no longer fit: with page 2 current and dot 1
    // destroyed, the lit dot moves to index 1 and has to go dark while index 2 lights up.
    for (size_t i = 0; i < pointList.size(); ++i)
        if (pointList[i]) SetPointState(*pointList[i], static_cast<int>(i) == now, true);
}

void QuelixScrollListPagePoint::FreshPositions() {
    if (!scrollPageSelect || !setPointPosiiton) return;
    // The span runs from the first dot to the last. Five pages with an offset of (50, 0) give 200;
    // column 1 starts the row at -100, and the dots land at -100, -50, 0, 50 and 100. Column 0
    // puts the first dot at 0, column 2 the last.
    const float m = static_cast<float>(pageCount() - 1);
    const Vector2 span = pointOffset * m;
    const int a = static_cast<int>(positionAlignment);
    const int column = a % 3, row = a / 3;
    const float x = column == 0 ? 0 : column == 1 ? -span.x / 2 : -span.x;
    const float y = row == 0 ? -span.y : row == 1 ? -span.y / 2 : 0;
    pointInitPosition = {x, y};
    for (size_t i = 0; i < pointList.size(); ++i) {
        if (!pointList[i]) continue;
        if (auto r = pointList[i]->gameObject().GetComponent<RectTransform>())
            r->SetAnchoredPosition(pointInitPosition + pointOffset * static_cast<float>(i));
    }
}

void QuelixScrollListPagePoint::SetPointState(Image& point, bool on, bool ignorePreState) {
    if (spriteChangeState) {
        const Sprite& s = on ? spriteOn : spriteOff;
        // Unforced, an unchanged sprite is not written again, and SetNativeSize runs only along
        // with a write.
        if (ignorePreState || !(point.sprite == s)) {
            point.sprite = s;
            if (useNativeSize) point.SetNativeSize();
        }
    }
    if (colorChangeState) {
        const Color& c = on ? colorOn : colorOff;
        if (ignorePreState || !(point.color == c)) point.color = c;
    }
}
