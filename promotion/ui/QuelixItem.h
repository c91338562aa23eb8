#pragma once
// House-ad widgets: a widget shows one promoted game on its cards and keeps it fresh on its own.
// It asks the promotion manager whether a game of its kind is ready and for one that differs
// from the game shown, fills its cards, and hides its content root while nothing is ready. The
// kinds differ only in the readiness test and the pick they ask for.
//
// The class also creates library screens from the resource template named after their class
// (kept across scene changes) and shows, hides and destroys them.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/CanvasScaler.h"
#include "promotion/core/QuelixBannerShowOptions.h"
#include "promotion/core/QuelixResourceReadyInfo.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixDetailFillItem.h"

class QuelixItem : public engine::Component {
    ENGINE_COMPONENT(QuelixItem, engine::Component)

public:
    using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;

    bool isOfferWallRewardItem = false;  // copied to the cards on the first frame
    engine::Ref<engine::SceneObject> itemRoot;  // active exactly while a game is ready
    float updateTimeInterval = 20;              // seconds, unscaled; 0 or less: no re-check
    float updateTimeLeft = 0;
    engine::Ref<QuelixDetailFillItem> detailItem;  // the main card; required
    std::vector<engine::Ref<QuelixDetailFillItem>> additionDetailItems;

    virtual bool IsQuelixInfoReady() { return false; }
    void SetOfferWallRewardItemFlag();

    bool waitingToShow() const { return waitToShow; }

    // Creates the widget once from the template named after T; autoShow activates it.
    template <class T>
    static engine::Ref<T> CheckAndCreate(engine::Ref<T>& item, bool autoShow);
    // CheckAndCreate with autoShow, then the content check at once.
    template <class T>
    static engine::Ref<T> Display(engine::Ref<T>& item);
    template <class T>
    static void Hide(const engine::Ref<T>& item) {
        if (item && item->gameObject().activeSelf()) item->gameObject().SetActive(false);
    }
    template <class T>
    static void Destroy(engine::Ref<T>& item) {
        if (!item) return;
        engine::Destroy(&item->gameObject());
        item.Reset();
    }

protected:
    virtual Game GetQuelixInfo(const Game& cullItem) { return nullptr; }
    void CheckInfoState();

    void OnDisable() override;  // the next check refills and reports even the same game
    void Start() override;      // the offer-wall flag to the cards
    void Update() override;     // the 30-frame poll while waiting, the interval while showing

    static QuelixSystemManagers* Manager() { return QuelixSystemManagers::Instance().get(); }

private:
    void DisplayOnCards(const Game& game);
    // The error line of a failed creation, and the copy of a template without the component
    // destroyed so that failed calls leave nothing behind.
    static void ReportCreateFailure(const std::string& name, bool templateFound);

    bool ignoreCheckSameInfo = true;
    bool waitToShow = true;
};

class QuelixBanner : public QuelixItem {
    ENGINE_COMPONENT(QuelixBanner, QuelixItem)

public:
    // One size of the banner; the width is a share of the canvas reference width.
    class QuelixBannerSizePreset {
        ENGINE_RECORD(QuelixBannerSizePreset)
    public:
        QuelixBannerType type = QuelixBannerType::Banner;
        float lengthRation = 0.6f;
        float heightPreset = 100;

        // The first preset of that type in list order, or none.
        static const QuelixBannerSizePreset* GetSizePreset(const std::vector<QuelixBannerSizePreset>& list,
                                                           QuelixBannerType type);
        // width: lengthRation × the canvas width truncated to a whole number; height: heightPreset.
        engine::Vector2 GetBannerSize(float canvasWidth) const;
    };

    std::vector<QuelixBannerSizePreset> bannerSizeLandscapePreset;
    std::vector<QuelixBannerSizePreset> bannerSizePortraitPreset;

    bool IsQuelixInfoReady() override;
    // Display, then the type and position stored and the layout applied.
    static engine::Ref<QuelixBanner> Load(engine::Ref<QuelixBanner>& item, QuelixBannerType type,
                                          QuelixBannerPosition position);
    void SetToTargetLayout(QuelixBannerType type, QuelixBannerPosition position);
    void FreshLayout();
    // The canvas scaler on this object or its nearest ancestor that has one.
    engine::CanvasScaler* canvasScaler();

    QuelixBannerType nowType = QuelixBannerType::Banner;
    QuelixBannerPosition nowPosition = QuelixBannerPosition::Top;

protected:
    Game GetQuelixInfo(const Game& cullItem) override;

private:
    const std::vector<QuelixBannerSizePreset>& bannerSizePreset() const;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
};

class QuelixInterstital : public QuelixItem {
    ENGINE_COMPONENT(QuelixInterstital, QuelixItem)

public:
    bool IsQuelixInfoReady() override;

protected:
    Game GetQuelixInfo(const Game& cullItem) override;
};

class QuelixFullScreenInterstital : public QuelixItem {
    ENGINE_COMPONENT(QuelixFullScreenInterstital, QuelixItem)

public:
    bool IsQuelixInfoReady() override;

protected:
    Game GetQuelixInfo(const Game& cullItem) override;
};

// A widget of games that have every media type of resourceTypes; sits in scenes and templates.
class QuelixItem_UnSpecialItem : public QuelixItem {
    ENGINE_COMPONENT(QuelixItem_UnSpecialItem, QuelixItem)

public:
    std::vector<QuelixResourceType> resourceTypes;

    bool IsQuelixInfoReady() override;

protected:
    Game GetQuelixInfo(const Game& cullItem) override;

private:
    std::shared_ptr<QuelixResourceReadyInfo> targetGroup;  // the manager finds or makes it
};

class QuelixVideo : public QuelixItem {
    ENGINE_COMPONENT(QuelixVideo, QuelixItem)

public:
    bool IsQuelixInfoReady() override;

protected:
    Game GetQuelixInfo(const Game& cullItem) override;
};

template <class T>
engine::Ref<T> QuelixItem::CheckAndCreate(engine::Ref<T>& item, bool autoShow) {
    if (!item) {
        const std::string name = T::StaticType().name;
        auto original = engine::Templates::Load(name);
        engine::Ref<engine::SceneObject> copy;
        if (original && original->template GetComponent<T>()) {
            copy = engine::Instantiate(original);
            if (copy) item = copy->template GetComponent<T>();
        }
        if (item) {
            copy->name = name;
            engine::Scenes::DontDestroyOnLoad(*copy);
        } else {
            ReportCreateFailure(name, static_cast<bool>(original));
        }
    }
    if (autoShow && item && !item->gameObject().activeSelf()) item->gameObject().SetActive(true);
    return item;
}

template <class T>
engine::Ref<T> QuelixItem::Display(engine::Ref<T>& item) {
    CheckAndCreate(item, true);
    if (item) static_cast<QuelixItem&>(*item).CheckInfoState();
    return item;
}
