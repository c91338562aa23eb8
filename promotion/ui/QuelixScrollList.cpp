/*
 * Shows promoted games as cards in a scroll view and keeps the content size, the flag objects and
 * the scrollbar in step with them. Init fills cards for games already in infos; the two fetching
 * classes then ask QuelixSystemManagers for more, and the answer returns through a callback into
 * SetInfos or AddInfos. AddInfos filters and limits the page and appends it to infos, and
 * FillItems turns infos into cards. Init, LoadNextPage and AddInfos all run FreshState, which sets
 * the flags and recalculates the content size from infos.size().
 */
#include "promotion/ui/QuelixScrollList.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/tween/TypedTween.h"
#include "engine/ui/UITweens.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixOfferWallList.h"

// The strings repeat the member names and must be kept in step with them by hand. infos and
// request are run-time state and are not listed. LoadNextPage is virtual, so a call through this
// one entry also reaches the override in QuelixScrollList_UnQuelixGames.
ENGINE_REGISTER(QuelixScrollList) {
    t.Field("maxCountLimit", &QuelixScrollList::maxCountLimit);
    t.Field("showDebugLog", &QuelixScrollList::showDebugLog);
    t.Field("limitMinShowAreaSize", &QuelixScrollList::limitMinShowAreaSize);
    t.Field("isOfferWallRewardItem", &QuelixScrollList::isOfferWallRewardItem);
    t.Field("cullEmptyOfferWallReward", &QuelixScrollList::cullEmptyOfferWallReward);
    t.Field("resourceTypes", &QuelixScrollList::resourceTypes);
    t.Field("scrollRect", &QuelixScrollList::scrollRect);
    t.Field("scrollbarValueType", &QuelixScrollList::scrollbarValueType);
    t.Field("itemParent", &QuelixScrollList::itemParent);
    t.Field("layoutGroup", &QuelixScrollList::layoutGroup);
    t.Field("itemPrefab", &QuelixScrollList::itemPrefab);
    t.Field("layoutElementPreset", &QuelixScrollList::layoutElementPreset);
    t.Field("minAreaEmptySpaceItemPrefab", &QuelixScrollList::minAreaEmptySpaceItemPrefab);
    t.Field("items", &QuelixScrollList::items);
    t.Field("minAreaEmptySpaceItems", &QuelixScrollList::minAreaEmptySpaceItems);
    t.Field("emptyItemFlags", &QuelixScrollList::emptyItemFlags);
    t.Field("hasItemsFlags", &QuelixScrollList::hasItemsFlags);
    t.Field("loadingMoreContentFlags", &QuelixScrollList::loadingMoreContentFlags);
    t.Field("hasLoadAllContent", &QuelixScrollList::hasLoadAllContent);
    t.Field("dragToLoadMoreContentFlags", &QuelixScrollList::dragToLoadMoreContentFlags);
    t.Field("hasLoadAllContentFlags", &QuelixScrollList::hasLoadAllContentFlags);
    t.Field("additionElements", &QuelixScrollList::additionElements);
    t.Method("LoadNextPage", &QuelixScrollList::LoadNextPage);
    t.Method("CaculateScrollContentSize", &QuelixScrollList::CaculateScrollContentSize);
    t.Method("ScrollToStart", &QuelixScrollList::ScrollToStart);
    t.Method("ScrollToEnd", &QuelixScrollList::ScrollToEnd);
    t.Method("ScrollPageOffset", &QuelixScrollList::ScrollPageOffset);
}
ENGINE_REGISTER(QuelixScrollList_QuelixGames) {}    // the base's fields; only the source differs
ENGINE_REGISTER(QuelixScrollList_UnQuelixGames) {}  // the base's fields; only the source differs

namespace {

// Uses %g to keep the debug lines short: six significant digits without trailing zeros, so 340
// prints as 340 and not 340.000000.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Null entries are skipped, and SetActive is called only on a real change. An object placed in
// several flag lists ends up in the state of the list that is set last.
void SetFlags(const std::vector<engine::Ref<engine::SceneObject>>& flags, bool active) {
    for (const auto& f : flags)
        if (f && f->activeSelf() != active) f->SetActive(active);
}

}  // namespace

// Gives a new list a request object in state None, so currentRequest() returns a real object
// before the first fetch.
std::shared_ptr<GetGameInfoRequest> QuelixScrollList::IdleRequest() {
    auto idle = std::make_shared<GetGameInfoRequest>();
    idle->state = QuelixResourceInfoLoaderState::None;
    return idle;
}

void QuelixScrollList::DebugLog(const std::string& text) const {
    if (showDebugLog) engine::Log::Info(QuelixDebug::AppendInfo(text), this);
}

// ---- games ------------------------------------------------------------------------------------

void QuelixScrollList::Init() {
    FillItems(0, -1);
    FreshState();
}

void QuelixScrollList::LoadNextPage() { FreshState(); }

// The list passed in must not be infos itself, because infos is cleared before the list is read.
// With infos empty, AddInfos starts at index 0 and refills the cards from the first one.
void QuelixScrollList::SetInfos(const Games* list) {
    infos.clear();
    AddInfos(list);
}

bool QuelixScrollList::CheckAllowOfferWall(const QuelixResponseGameInfoAndResource& game) {
    return QuelixOfferWallList::CheckAllowOfferWall(game);
}

// Null entries are dropped as well. Walking from the back means an erase shifts only entries that
// were already checked, and the i-- > 0 test ends the unsigned loop without wrapping, also for an
// empty list.
void QuelixScrollList::CheckCullEmptyOfferWallReward(Games& list) const {
    for (size_t i = list.size(); i-- > 0;)
        if (!list[i] || !CheckAllowOfferWall(*list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void QuelixScrollList::CheckCullNotMatchResourceTypes(Games& list) const {
    for (size_t i = list.size(); i-- > 0;) {
        // The null test comes first because the game is dereferenced in the same condition; a null
        // entry is logged as "null" and erased like a game that does not match.
        if (list[i] && QuelixSystemManagers::ContainTargetResourceTypes(*list[i], resourceTypes)) continue;
        QuelixDebug::LogWarning((list[i] ? list[i]->ToString() : std::string("null")) +
                                    " didn't match require resource types:(" + std::to_string(resourceTypes.size()) +
                                    ")",
                                this);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void QuelixScrollList::AddInfos(const Games* list) {
    // Works on a copy of the page, so culling leaves the caller's list as it was. A null list
    // becomes an empty page.
    Games page = list ? *list : Games();
    if (cullEmptyOfferWallReward) CheckCullEmptyOfferWallReward(page);
    if (!resourceTypes.empty()) CheckCullNotMatchResourceTypes(page);
    // Tested after the culls, so a page whose games were all dropped ends loading just like an
    // empty one.
    if (page.empty()) {
        hasLoadAllContent = true;
    } else {
        const int start = static_cast<int>(infos.size());
        size_t take = page.size();
        // Culled games take no places, since the limit is applied after the culls. With
        // maxCountLimit 10, 8 games held and a page of 5, 8 + 5 exceeds 10, so take is 2 and
        // loading is marked as finished. The max with 0 covers a list that already holds more than
        // the limit.
        if (maxCountLimit > 0 && start + static_cast<int>(page.size()) > maxCountLimit) {
            take = static_cast<size_t>(std::max(maxCountLimit - start, 0));
            hasLoadAllContent = true;
        }
        infos.insert(infos.end(), page.begin(), page.begin() + static_cast<std::ptrdiff_t>(take));
        // Only the new cards are filled and report their display; the cards before start keep what
        // they show.
        FillItems(start, -1);
    }
    FreshState();
}

void QuelixScrollList::FillItems(int start, int end) {
    const int count = static_cast<int>(infos.size());
    // Runs before the fill so that cards exist for the new games. It sizes the pool by all of
    // infos, not by the range from start to end, and so also hides surplus cards.
    MakeItems(items, itemPrefab.get(), count, itemParent ? &itemParent->transform() : &transform());
    const int last = end < 0 ? count - 1 : std::min(end, count - 1);
    // Bounded by items as well as infos, because MakeItems returns fewer cards than asked for when
    // there is no template or a copy cannot be made.
    for (int i = std::max(start, 0); i <= last && i < static_cast<int>(items.size()); ++i) {
        items[static_cast<size_t>(i)]->isOfferWallRewardItem = isOfferWallRewardItem;
        items[static_cast<size_t>(i)]->FillInfo(infos[static_cast<size_t>(i)]);
    }
    // One send for the batch: only the last card asks the manager to send.
    for (int i = std::max(start, 0); i <= last && i < static_cast<int>(items.size()); ++i)
        items[static_cast<size_t>(i)]->SendDisplayedQuelixEvent(i == last);
}

void QuelixScrollList::FreshState() {
    const bool hasItems = !items.empty();
    SetFlags(emptyItemFlags, !hasItems);
    SetFlags(hasItemsFlags, hasItems);
    // The loading and drag flags are never on together: they differ only in whether a request is
    // running. Once hasLoadAllContent is set, both stay off.
    SetFlags(loadingMoreContentFlags, hasItems && RequestInProgress() && !hasLoadAllContent);
    SetFlags(dragToLoadMoreContentFlags, hasItems && !RequestInProgress() && !hasLoadAllContent);
    SetFlags(hasLoadAllContentFlags, hasLoadAllContent);
    CaculateScrollContentSize();
    // The size is calculated now and again half a second later, when the view and parent rects it
    // reads may have changed. The reference is tested in the callback because the list can be
    // destroyed in between.
    engine::Ref<QuelixScrollList> self(this);
    engine::tw::DelayedCall(
        0.5f,
        [self] {
            if (self) self->CaculateScrollContentSize();
        },
        true);
}

// ---- the two fetching kinds -------------------------------------------------------------------

void QuelixScrollList_QuelixGames::Init() {
    FillItems(0, -1);
    FreshState();
    // A second Init during a fetch only refreshes the cards and flags, so two requests from this
    // list do not overlap.
    if (RequestInProgress()) {
        DebugLog("In Requesting");
        return;
    }
    auto manager = QuelixSystemManagers::Instance();
    if (!manager) {
        engine::Log::Error("QuelixScrollList: no promotion manager to ask for the promoted games", this);
        return;
    }
    // The answer may arrive after the list is gone, so the callback holds a reference and tests it
    // instead of using this directly.
    engine::Ref<QuelixScrollList> self(this);
    request = manager->GetQuelixGameInfos(&gameObject(), [self](const Games* games) {
        if (self) self->SetInfos(games);
    });
}

void QuelixScrollList_UnQuelixGames::Init() {
    FillItems(0, -1);
    FreshState();
    if (RequestInProgress()) {
        DebugLog("In Requesting");
        return;
    }
    // Paging starts again from zero, so the games and the received count must be reset together.
    // The cards filled above are not touched by the clear and stay until the first page refills
    // them.
    infos.clear();
    receivedCount = 0;
    Ask(0);
}

void QuelixScrollList_UnQuelixGames::LoadNextPage() {
    if (!hasLoadAllContent) {
        if (RequestInProgress())
            DebugLog("In Requesting");
        else
            Ask(receivedCount);
    }
    FreshState();
}

void QuelixScrollList_UnQuelixGames::Ask(int startIndex) {
    auto manager = QuelixSystemManagers::Instance();
    if (!manager) {
        engine::Log::Error("QuelixScrollList: no promotion manager to ask for more games", this);
        return;
    }
    engine::Ref<QuelixScrollList_UnQuelixGames> self(this);
    request = manager->GetUnQuelixGameInfos(
        &gameObject(),
        [self](const Games* games) {
            if (!self) return;
            // Counts the raw page before AddInfos culls or limits it. A null list leaves the count
            // alone, and AddInfos then marks everything as loaded.
            if (games) self->receivedCount += static_cast<int>(games->size());
            self->AddInfos(games);
        },
        startIndex);
}

// ---- layout -----------------------------------------------------------------------------------

float QuelixScrollList::GetMinLayoutSize(int count, float elementSize, float space, float padding) {
    // Three elements of 100 with space 10 and padding 20 need 2 * 10 + 300 + 20 = 340. For count 0
    // the result is the padding less one space, so adding k whole steps later still gives the
    // exact size for k elements.
    return static_cast<float>(count - 1) * space + static_cast<float>(count) * elementSize + padding;
}

int QuelixScrollList::GetMaxElementCount(float layoutSize, float elementSize, float space, float padding, bool log) {
    const float step = elementSize + space;
    // The inverse of GetMinLayoutSize. One space is added because the last element has none after
    // it: (340 - 20 + 10) / 110 gives 3.
    const int count = step > 0 ? static_cast<int>(std::floor((layoutSize - padding + space) / step)) : 0;
    // At least 1, because the grid code divides the game count by this result.
    const int result = count < 2 ? 1 : count;
    if (log)
        engine::Log::Info(QuelixDebug::AppendInfo(
            "GetMaxElementCount. layoutSize:(" + Num(layoutSize) + "), elementSize:(" + Num(elementSize) +
            "), elementSpace:(" + Num(space) + ")\n    layoutPadding:(" + Num(padding) + "), countValue:(" +
            std::to_string(count) + "), elementCount:(" + std::to_string(result) + ")"));
    return result;
}

int QuelixScrollList::CaculateEmptySpaceElement(engine::Transform* prefab, int count, int lineCount, float& size,
                                                float showSize, float step) {
    // Without a filler template the content is simply stretched to the visible size and no cells
    // are needed.
    if (!prefab) {
        size = showSize;
        return 0;
    }
    if (step <= 0) return 0;  // cells without extent: no filler can cover anything
    // Rounds up to whole lines, so size may end beyond showSize: from 340 to 500 with step 110, k
    // is 2 and size becomes 560. The callers come here only when size is below showSize.
    const int k = static_cast<int>(std::ceil((showSize - size) / step));
    size += static_cast<float>(k) * step;
    if (lineCount < 2) return k;
    int fillers = lineCount * k;
    // Fills the gaps in the last line of cards too. With 7 games, 3 per line and k = 2, that is 6
    // + 2 = 8 fillers, which makes five full lines.
    if (count % lineCount != 0) fillers += lineCount - count % lineCount;
    return fillers;
}

float QuelixScrollList::CaculateAdditionLayoutSize(engine::RectAxis axis) const {
    float size = 0;
    for (size_t i = 0; i < additionElements.size(); ++i) {
        const auto& e = additionElements[i];
        if (!e) {
            engine::Log::Error(gameObject().name + " additionElements[" + std::to_string(i) + "] is null!", this);
            continue;
        }
        // Hidden elements add nothing, so the content shrinks when one is switched off and the
        // size is next calculated. Visible ones count with their current rect, not with the
        // minimum set in their layout element.
        if (!e->gameObject().activeInHierarchy()) continue;
        auto rect = e->gameObject().GetComponent<engine::RectTransform>();
        if (rect) size += axis == engine::RectAxis::Horizontal ? rect->rect().width : rect->rect().height;
    }
    return size;
}

void QuelixScrollList::SetSizeWithCurrentAnchors(engine::RectAxis axis, float size) {
    if (!scrollRect || !scrollRect->content) return;
    scrollRect->content->SetSizeWithCurrentAnchors(axis, size);
    // The anchors stretch the card parent over its own parent, so it follows the content size just
    // set. This is skipped when the card parent is the content itself, whose explicit size must
    // stand.
    if (itemParent && itemParent.get() != scrollRect->content.get()) {
        itemParent->SetAnchorMin(engine::Vector2(0, 0));
        itemParent->SetAnchorMax(engine::Vector2(1, 1));
        itemParent->SetPivot(engine::Vector2(0.5f, 0.5f));
        itemParent->SetOffsetMin(engine::Vector2(0, 0));
        itemParent->SetOffsetMax(engine::Vector2(1, 1));
    }
}

void QuelixScrollList::MakeFillers(int count) {
    if (!minAreaEmptySpaceItemPrefab) return;
    DebugLog("emptySpaceInfo  requireEmptyCount:" + std::to_string(count));
    engine::Transform* parent = itemParent ? &itemParent->transform() : &transform();
    // Also runs for count 0, which hides fillers left from an earlier calculation.
    MakeItems(minAreaEmptySpaceItems, minAreaEmptySpaceItemPrefab.get(), count, parent);
    if (count < 1) return;
    // Cards made since the last call are added behind the existing fillers, so the fillers are
    // moved to the end again to keep the empty cells after the games.
    for (const auto& filler : minAreaEmptySpaceItems) filler->SetAsLastSibling();
}

void QuelixScrollList::CaculateScrollContentSize() {
    // Unset references are looked up on the card template and the card parent and then kept, so
    // later calls skip the search.
    if (!layoutElementPreset && itemPrefab)
        layoutElementPreset = itemPrefab->gameObject().GetComponent<engine::LayoutElement>();
    if (!layoutGroup && itemParent) layoutGroup = itemParent->gameObject().GetComponent<engine::LayoutGroup>();
    if (!scrollRect || !layoutGroup || !layoutElementPreset) return;
    auto viewRect = scrollRect->gameObject().GetComponent<engine::RectTransform>();
    if (!viewRect) return;
    const engine::Vector2 show = viewRect->rect().size();
    int fillers = 0;
    const int n = static_cast<int>(infos.size());
    const float w = layoutElementPreset->minWidth, h = layoutElementPreset->minHeight;
    const engine::RectOffset& pad = layoutGroup->padding;
    const float left = static_cast<float>(pad.left), right = static_cast<float>(pad.right);
    const float top = static_cast<float>(pad.top), bottom = static_cast<float>(pad.bottom);
    auto line = [&](const char* kind, int lines, float target, float element, float spacing, float padding) {
        DebugLog(std::string(kind) + " count:(" + std::to_string(n) + "), show:(" + Num(show.x) + ", " +
                 Num(show.y) + "), lines:(" + std::to_string(lines) + "), size:(" + Num(target) + "), element:(" +
                 Num(element) + "), spacing:(" + Num(spacing) + "), padding:(" + Num(padding) + ")");
    };

    if (auto* h_or_v = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(layoutGroup.get())) {
        const bool horizontal = dynamic_cast<engine::HorizontalLayoutGroup*>(h_or_v) != nullptr;
        const bool vertical = dynamic_cast<engine::VerticalLayoutGroup*>(h_or_v) != nullptr;
        if (!horizontal && !vertical) return;
        const engine::RectAxis axis = horizontal ? engine::RectAxis::Horizontal : engine::RectAxis::Vertical;
        const float element = horizontal ? w : h;
        const float padding = horizontal ? left + right : top + bottom;
        const float showSize = horizontal ? show.x : show.y;
        // The size follows from the number of games, not from the pool, which may hold hidden
        // cards. Each game is one line here, hence lineCount 1 below.
        float size = GetMinLayoutSize(n, element, h_or_v->spacing, padding) + CaculateAdditionLayoutSize(axis);
        if (limitMinShowAreaSize && size < showSize)
            fillers = CaculateEmptySpaceElement(minAreaEmptySpaceItemPrefab.get(), n, 1, size, showSize,
                                                element + h_or_v->spacing);
        line(horizontal ? "Horizontal" : "Vertical", n, size, element, h_or_v->spacing, padding);
        SetSizeWithCurrentAnchors(axis, size);
    } else if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(layoutGroup.get())) {
        // A grid needs exactly one scroll direction. With both or neither set, the error is logged
        // and the calculation goes on, as horizontal if both are set and as vertical if neither
        // is.
        if (scrollRect->horizontal == scrollRect->vertical)
            engine::Log::Error(scrollRect->gameObject().name + "Error ScrollRect Dicretion Config. ", this);
        // The grid sizes its cells itself, so it is given the same card size that the calculation
        // below uses.
        grid->cellSize = engine::Vector2(w, h);
        const engine::Vector2 layout = itemParent ? itemParent->rect().size() : engine::Vector2();
        if (scrollRect->horizontal) {
            // The extent across the scroll direction decides how many cards share a line. A height
            // of 450 with cards of 100, spacing 10 and no padding holds 460 / 110, so 4 per
            // column.
            const int perColumn = GetMaxElementCount(layout.y, h, grid->spacing.y, top + bottom, showDebugLog);
            // Divides as floats because an integer division would lose the partly filled column: 9
            // games at 4 per column need 3 columns, not 2.
            const int columns = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perColumn)));
            float size = GetMinLayoutSize(columns, w, grid->spacing.x, left + right) +
                         CaculateAdditionLayoutSize(engine::RectAxis::Horizontal);
            if (limitMinShowAreaSize && size < show.x)
                fillers = CaculateEmptySpaceElement(minAreaEmptySpaceItemPrefab.get(), n, perColumn, size, show.x,
                                                    w + grid->spacing.x);
            line("Grid horizontal", columns, size, w, grid->spacing.x, left + right);
            SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size);
        } else {
            const int perRow = GetMaxElementCount(layout.x, w, grid->spacing.x, left + right, showDebugLog);
            const int rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perRow)));
            float size = GetMinLayoutSize(rows, h, grid->spacing.y, top + bottom) +
                         CaculateAdditionLayoutSize(engine::RectAxis::Vertical);
            if (limitMinShowAreaSize && size < show.y)
                fillers = CaculateEmptySpaceElement(minAreaEmptySpaceItemPrefab.get(), n, perRow, size, show.y,
                                                    h + grid->spacing.y);
            line("Grid vertical", rows, size, h, grid->spacing.y, top + bottom);
            SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size);
        }
    } else {
        return;  // another kind of group: its own size rules
    }
    MakeFillers(fillers);
}

void QuelixScrollList::GetItems() {
    // A scroll view that is already assigned is kept. The first child of its content is taken as
    // the card parent.
    if (!scrollRect) scrollRect = gameObject().GetComponentInChildren<engine::ScrollRect>();
    if (!scrollRect || !scrollRect->content) return;
    const auto& children = scrollRect->content->transform().children();
    if (children.empty()) return;
    itemParent = children.front()->gameObject().GetComponent<engine::RectTransform>();
    if (itemParent) layoutGroup = itemParent->gameObject().GetComponent<engine::LayoutGroup>();
}

// ---- scrolling --------------------------------------------------------------------------------

engine::Scrollbar* QuelixScrollList::scrollbar() const {
    if (!scrollRect) return nullptr;
    // A view that scrolls both ways is driven by its vertical bar. The result is null when that
    // bar is not assigned, so callers test it.
    return scrollRect->vertical ? scrollRect->verticalScrollbar.get() : scrollRect->horizontalScrollbar.get();
}

void QuelixScrollList::ScrollToPosition(float value) {
    engine::Scrollbar* bar = scrollbar();
    if (!bar) return;
    // Runs on unscaled time, so the scroll also finishes while the game's time scale is zero. The
    // value is passed on without clamping; callers keep it between 0 and 1.
    engine::tw::Value(*bar, value, 0.5f).SetUpdate(true);
}

// With OneToZero the start of the list is at scrollbar value 1 and the end at 0.
void QuelixScrollList::ScrollToStart() { ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 1 : 0); }

void QuelixScrollList::ScrollToEnd() { ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 0 : 1); }

void QuelixScrollList::ScrollPageOffset(int pageStep) {
    engine::Scrollbar* bar = scrollbar();
    if (!bar) return;
    const float s = bar->size();
    if (s >= 1) return;  // everything is visible: there is no page to move by
    const float d = scrollbarValueType == ScrollbarValueType::OneToZero ? -1.0f : 1.0f;
    // The bar's 0 to 1 range covers only the hidden part, 1 - s of the content, so one visible
    // length is s / (1 - s). With s = 0.25 a page is 0.333, and three steps cross all four pages.
    // The step counts from the bar's present value, so a call during a running scroll starts from
    // where the bar is at that moment.
    const float target = std::clamp(bar->value() + s / (1 - s) * static_cast<float>(pageStep) * d, 0.0f, 1.0f);
    ScrollToPosition(target);
}
