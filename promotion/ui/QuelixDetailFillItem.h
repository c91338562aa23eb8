#pragma once
// The promotion card: the view of one promoted game. It fills its texts, rating bar, download
// buttons, platform flags and decorations from the record, binds its picture and video slots to
// the manager's media loaders, keeps the ids of the media it shows and turns the player's
// actions into the manager's click statistic, the store page and a click event bound in the
// scene. After each fill its impression waits for the gate (QuelixInScreenChecker) to open.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "promotion/core/QuelixResourceInfoLoader.h"
#include "promotion/core/QuelixResponseRecords.h"
#include "promotion/core/QuelixTypes.h"

class QuelixInScreenChecker;
class QuelixDetailFillItem;

using QuelixClickEvent = engine::Event<engine::Ref<QuelixDetailFillItem>>;
using VideoStateChangeEvent = engine::Event<std::string>;

class QuelixDetailFillItem : public engine::Component {
    ENGINE_COMPONENT(QuelixDetailFillItem, engine::Component)

public:
    using Game = std::shared_ptr<QuelixResponseGameInfoAndResource>;

    // Objects shown only on one platform.
    class QuelixPlatformTypeFlags {
        ENGINE_RECORD(QuelixPlatformTypeFlags)
    public:
        QuelixPlatformType platformType = QuelixPlatformType::Unknown;
        std::vector<engine::Ref<engine::SceneObject>> platformFlags;
    };

    // A media slot: which of the game's resources it shows, and that resource's loader.
    class DetailResourceInfo {
    public:
        QuelixResourceType resourceType = QuelixResourceType::Icon;
        QuelixResourceInfoLoader::Ptr infoLoader;
        virtual ~DetailResourceInfo() = default;
        // The slot refresh; the result is not used by the card.
        virtual bool CheckInfo() { return false; }
    };

    class ImageInfo : public DetailResourceInfo {
        ENGINE_RECORD(ImageInfo)
    public:
        engine::Ref<engine::Image> image;
        // A failed download is restarted; otherwise the view takes the loader's sprite (none
        // until downloaded). Without a view or loader nothing changes.
        bool CheckInfo() override;
    };

    class VideoInfo : public DetailResourceInfo {
        ENGINE_RECORD(VideoInfo)
    public:
        std::string preVideo;
        std::string nowVideo;
        VideoStateChangeEvent stateChangeEvent;  // the file path, "" while there is none
        bool hasInited = false;
        // Raises the event on the first refresh and on every change of the path.
        bool CheckInfo() override;
    };

    bool isOfferWallRewardItem = false;
    engine::Ref<QuelixInScreenChecker> inScreenChecker;  // may be absent: report next frame
    QuelixClickEvent onClickEvent;
    std::vector<QuelixPlatformTypeFlags> platformFlags;
    std::vector<engine::Ref<engine::SceneObject>> randomShowItems;  // exactly one shown per fill
    std::vector<ImageInfo> imageInfos;
    std::vector<VideoInfo> videoInfos;
    engine::Ref<engine::Image> rating_value;  // shown by its fill amount
    engine::Ref<engine::Text> gameName, rating_ValueText, rating_Count, install, price, offerWallReward,
        offerWallDescription;
    std::vector<engine::Ref<engine::SceneObject>> payforDownLoadButtons, freeFlags, freeDownLoadButtons;
    std::vector<std::string> resource_ids;  // ids of the media shown; the manager copies it
    Game gameInfo;                          // the game shown, or none

    void FillInfo(const Game& info);
    void ClearInfo();
    void ReFillInfo() { FillInfo(gameInfo); }
    void UpdateResourceIds();
    void SetDownLoadButtons(bool isFree);
    void SetRandomShowItems();
    void SendDisplayedQuelixEvent() { SendDisplayedQuelixEvent(false); }
    void SendDisplayedQuelixEvent(bool checkSendCondition);
    void CheckWaitForSendDisplayAction();
    // Click statistic and attribution; nothing for a card without a game.
    void SendClickQuelixEvent();
    // The game's store page through the store bridge and its URL gate; nothing without a game.
    void OpenQuelixItem();
    void InvokeClickEvent();
    engine::RectTransform* rectTransform();

    bool hasWaitingDisplayAction() const { return waitForSendDisplayAction.has_value(); }

    // Helpers shared by the library's screens; each skips an absent target.
    static void FillInfo(engine::Text* text, const std::string& value);
    static void FillInfo(engine::Image* image, float fillAmount);
    static void SetActive(engine::SceneObject* item, bool active);
    static void SetActive(const std::vector<engine::Ref<engine::SceneObject>>& items, bool active);
    template <class T>
    static void SetActive(const engine::Ref<T>& component, bool active) {
        if (component) SetActive(&component->gameObject(), active);
    }
    template <class T>
    static void SetEnable(const engine::Ref<T>& component, bool enable) {
        if (component && component->enabled() != enable) component->SetEnabled(enable);
    }
    template <class T>
    static void SetEnable(const std::vector<engine::Ref<T>>& components, bool enable) {
        for (const auto& c : components) SetEnable(c, enable);
    }
    static void SetPlatformType(const std::vector<QuelixPlatformTypeFlags>& flags, QuelixPlatformType platformType);
    template <class Slot>
    static void CheckDetailInfos(std::vector<Slot>& slots) {
        for (auto& slot : slots) slot.CheckInfo();
    }
    // Binds every slot to the loader of the record's first resource of its type (none without).
    template <class Slot>
    static void GetInfoLoaders(const Game& info, std::vector<Slot>& slots);
    // A uniform pick in [0, 100·n) taken modulo n; -1 for none.
    static int RandomIndex(size_t n);

protected:
    void Update() override;  // slot refresh, then the armed impression

private:
    struct DisplayAction {
        bool checkSendCondition = false;
    };
    void CheckAllSlots();
    static void AddResourceIds(std::vector<std::string>& ids, DetailResourceInfo& slot, bool& hasVideo);
    bool HasGame() const;

    std::optional<DisplayAction> waitForSendDisplayAction;
    engine::Ref<engine::RectTransform> _rectTransform;
};
