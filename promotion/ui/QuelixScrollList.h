#pragma once
// A scrolling list of promoted games shown as promotion cards. It keeps a pool of cards made
// from a card template (card i shows game i, surplus cards are hidden, none is ever destroyed),
// arms each card's impression, sizes the scroll content to fit the cards plus extra elements,
// adds empty filler cells so the content covers the visible area, drives its state flags and
// scrolls by 0.5 s tweens on unscaled time.
//
// The base shows whatever games are put into it; QuelixScrollList_QuelixGames takes the whole
// promoted list from the manager, QuelixScrollList_UnQuelixGames the other games page by page.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "promotion/core/GetGameInfoRequest.h"
#include "promotion/core/QuelixResponseRecords.h"
#include "promotion/core/QuelixTypes.h"
#include "promotion/ui/QuelixDetailFillItem.h"
#include "promotion/ui/ScrollbarValueType.h"

class QuelixScrollList : public engine::Component {
    ENGINE_COMPONENT(QuelixScrollList, engine::Component)

public:
    using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;
    using Games = QuelixResponseGameInfoAndResource::List;

    int maxCountLimit = -1;  // at most this many games; 0 or less: no limit
    bool showDebugLog = false;
    bool limitMinShowAreaSize = false;  // the content at least as large as the visible area
    bool isOfferWallRewardItem = false;  // copied into every card before it is filled
    bool cullEmptyOfferWallReward = false;
    std::vector<QuelixResourceType> resourceTypes;  // games lacking any of these are dropped
    engine::Ref<engine::ScrollRect> scrollRect;
    ScrollbarValueType scrollbarValueType = ScrollbarValueType::OneToZero;
    engine::Ref<engine::RectTransform> itemParent;  // parent of the cards, with the layout group
    engine::Ref<engine::LayoutGroup> layoutGroup;
    engine::Ref<QuelixDetailFillItem> itemPrefab;
    engine::Ref<engine::LayoutElement> layoutElementPreset;  // card size as its minimum width and height
    engine::Ref<engine::Transform> minAreaEmptySpaceItemPrefab;
    Games infos;
    std::vector<engine::Ref<QuelixDetailFillItem>> items;
    std::vector<engine::Ref<engine::Transform>> minAreaEmptySpaceItems;
    std::vector<engine::Ref<engine::SceneObject>> emptyItemFlags, hasItemsFlags, loadingMoreContentFlags;
    bool hasLoadAllContent = false;  // no more games will come; never goes back to false
    std::vector<engine::Ref<engine::SceneObject>> dragToLoadMoreContentFlags, hasLoadAllContentFlags;
    std::vector<engine::Ref<engine::LayoutElement>> additionElements;

    virtual void Init();          // the first frame: fills the cards
    virtual void LoadNextPage();  // asks for more games (the base only refreshes its state)

    void SetInfos(const Games* list);  // replaces the games; hasLoadAllContent stays
    void AddInfos(const Games* list);  // appends; none or an empty list marks all loaded
    void CheckCullEmptyOfferWallReward(Games& list) const;
    void CheckCullNotMatchResourceTypes(Games& list) const;
    void CaculateScrollContentSize();
    void ScrollToStart();
    void ScrollToEnd();
    void ScrollPageOffset(int pageStep);  // one step moves by one visible length
    void ScrollToPosition(float value);
    void SetSizeWithCurrentAnchors(engine::RectAxis axis, float size);
    float CaculateAdditionLayoutSize(engine::RectAxis axis) const;
    const std::shared_ptr<GetGameInfoRequest>& currentRequest() const { return request; }

    // (count - 1) * space + count * size + padding.
    static float GetMinLayoutSize(int count, float elementSize, float space, float padding);
    // Elements of one grid line; 1 when fewer than two fit (or the step is not positive).
    static int GetMaxElementCount(float layoutSize, float elementSize, float space, float padding, bool log);

    // Keeps exactly count entries shown from the pool, making missing ones from the template.
    template <class T>
    static std::vector<engine::Ref<T>>& MakeItems(std::vector<engine::Ref<T>>& list, T* prefab, int count,
                                                  engine::Transform* parent);

    // An offer-wall game: a reward description and a non-zero whole-number reward.
    static bool CheckAllowOfferWall(const QuelixResponseGameInfoAndResource& game);

protected:
    void Start() override { Init(); }
    void OnReset() override { GetItems(); }  // scene editor: find the scroll view and its parts

    void FillItems(int start, int end);  // end below 0: up to the last game
    void FreshState();
    void DebugLog(const std::string& text) const;
    bool RequestInProgress() const { return request && request->InRequesting(); }

    std::shared_ptr<GetGameInfoRequest> request = IdleRequest();

private:
    static std::shared_ptr<GetGameInfoRequest> IdleRequest();
    static int CaculateEmptySpaceElement(engine::Transform* prefab, int count, int lineCount, float& size,
                                         float showSize, float step);
    void GetItems();
    engine::Scrollbar* scrollbar() const;
    void MakeFillers(int count);
};

class QuelixScrollList_QuelixGames : public QuelixScrollList {
    ENGINE_COMPONENT(QuelixScrollList_QuelixGames, QuelixScrollList)

public:
    void Init() override;
};

class QuelixScrollList_UnQuelixGames : public QuelixScrollList {
    ENGINE_COMPONENT(QuelixScrollList_UnQuelixGames, QuelixScrollList)

public:
    void Init() override;
    void LoadNextPage() override;  // from the count of games received, not of those kept

    int receivedCount = 0;  // games the manager has handed over, culled ones included

private:
    void Ask(int startIndex);
};

template <class T>
std::vector<engine::Ref<T>>& QuelixScrollList::MakeItems(std::vector<engine::Ref<T>>& list, T* prefab, int count,
                                                         engine::Transform* parent) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
    if (!prefab) return list;
    engine::SceneObject& original = prefab->gameObject();
    if (static_cast<int>(list.size()) < count) {
        original.SetActive(true);
        while (static_cast<int>(list.size()) < count) {
            auto object = engine::Instantiate(engine::Ref<engine::SceneObject>(&original));
            engine::Ref<T> copy;
            if constexpr (std::is_same_v<T, engine::Transform>)
                copy = object ? engine::Ref<T>(&object->transform()) : engine::Ref<T>();
            else
                copy = object ? object->template GetComponent<T>() : engine::Ref<T>();
            if (!copy) break;
            list.push_back(copy);
        }
    }
    if (original.transform().parent() && original.activeSelf()) original.SetActive(false);
    for (size_t i = 0; i < list.size(); ++i) {
        engine::SceneObject& o = list[i]->gameObject();
        const bool active = static_cast<int>(i) < count;
        if (o.activeSelf() != active) o.SetActive(active);
        if (o.transform().parent() != parent) o.transform().SetParent(parent, true);
        o.transform().SetLocalScale(original.transform().localScale());
    }
    return list;
}
