/*
 * Fills a promotion card from a game record and keeps it current while its files load. FillInfo
 * binds a loader to each picture and video slot, collects the resource ids to report, then writes
 * the texts, rating bar, buttons and platform marks; Update polls the slots after that. An
 * impression is armed by SendDisplayedQuelixEvent and sent from Update once the screen checker has
 * seen the card, and the manager reads the card's game and ids through a hook installed here. The
 * static fill, activation and slot helpers also serve QuelixBroadcast.
 */
#include "promotion/ui/QuelixDetailFillItem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlatform.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixInScreenChecker.h"

ENGINE_REGISTER_RECORD(QuelixDetailFillItem::QuelixPlatformTypeFlags) {
    t.Field("platformType", &QuelixPlatformTypeFlags::platformType);
    t.Field("platformFlags", &QuelixPlatformTypeFlags::platformFlags);
}

ENGINE_REGISTER_RECORD(QuelixDetailFillItem::ImageInfo) {
    // Naming an inherited field through ImageInfo gives a pointer to a member of the base, so the
    // cast turns it into one of ImageInfo, the record being registered.
    t.Field("resourceType", static_cast<QuelixResourceType ImageInfo::*>(&ImageInfo::resourceType));
    t.Field("image", &ImageInfo::image);
}

ENGINE_REGISTER_RECORD(QuelixDetailFillItem::VideoInfo) {
    t.Field("resourceType", static_cast<QuelixResourceType VideoInfo::*>(&VideoInfo::resourceType));
    t.Field("preVideo", &VideoInfo::preVideo);
    t.Field("nowVideo", &VideoInfo::nowVideo);
    t.Field("stateChangeEvent", &VideoInfo::stateChangeEvent);
    t.Field("hasInited", &VideoInfo::hasInited);
}

ENGINE_REGISTER(QuelixDetailFillItem) {
    t.Field("isOfferWallRewardItem", &QuelixDetailFillItem::isOfferWallRewardItem);
    t.Field("inScreenChecker", &QuelixDetailFillItem::inScreenChecker);
    t.Field("onClickEvent", &QuelixDetailFillItem::onClickEvent);
    t.Field("platformFlags", &QuelixDetailFillItem::platformFlags);
    t.Field("randomShowItems", &QuelixDetailFillItem::randomShowItems);
    t.Field("imageInfos", &QuelixDetailFillItem::imageInfos);
    t.Field("videoInfos", &QuelixDetailFillItem::videoInfos);
    t.Field("rating_value", &QuelixDetailFillItem::rating_value);
    t.Field("gameName", &QuelixDetailFillItem::gameName);
    t.Field("rating_ValueText", &QuelixDetailFillItem::rating_ValueText);
    t.Field("rating_Count", &QuelixDetailFillItem::rating_Count);
    t.Field("install", &QuelixDetailFillItem::install);
    t.Field("price", &QuelixDetailFillItem::price);
    t.Field("offerWallReward", &QuelixDetailFillItem::offerWallReward);
    t.Field("offerWallDescription", &QuelixDetailFillItem::offerWallDescription);
    t.Field("payforDownLoadButtons", &QuelixDetailFillItem::payforDownLoadButtons);
    t.Field("freeFlags", &QuelixDetailFillItem::freeFlags);
    t.Field("freeDownLoadButtons", &QuelixDetailFillItem::freeDownLoadButtons);
    // A pointer to the method would lose its default argument, so the lambda makes the call
    // without one.
    t.Method("SendDisplayedQuelixEvent", [](QuelixDetailFillItem& c) { c.SendDisplayedQuelixEvent(); });
    t.Method("SendClickQuelixEvent", &QuelixDetailFillItem::SendClickQuelixEvent);
    t.Method("OpenQuelixItem", &QuelixDetailFillItem::OpenQuelixItem);
    t.Method("InvokeClickEvent", &QuelixDetailFillItem::InvokeClickEvent);
}

namespace {

// Every run: the manager reads a card's game and media ids through this hook.
class QuelixDetailFillItemRunState : public engine::System {
public:
    QuelixDetailFillItemRunState() {
        QuelixSystemManagers::readCard = [](engine::Component& item,
                                            std::shared_ptr<QuelixResponseGameInfoAndResource>& gameInfo,
                                            std::vector<std::string>& resource_ids) {
            auto* card = dynamic_cast<QuelixDetailFillItem*>(&item);
            // Any other component is refused, and both output arguments are left as they were.
            if (!card) return false;
            gameInfo = card->gameInfo;
            resource_ids = card->resource_ids;  // a copy, taken now
            return true;
        };
    }
};
ENGINE_SYSTEM(QuelixDetailFillItemRunState, 103);

QuelixSystemManagers* FillManager() { return QuelixSystemManagers::Instance().get(); }

// Acts only on a loader in the Failed state, so the slot checks can call it every frame without
// disturbing a load in progress. A null loader is ignored.
void RestartFailed(const QuelixResourceInfoLoader::Ptr& loader) {
    if (loader && loader->state == QuelixResourceInfoLoaderState::Failed)
        if (auto* m = FillManager()) m->StartReLoadFailResourceDatas(loader);
}

std::string InstallShowString(const std::string& install) {
    if (install.empty()) return "";
    // Keeps the lower bound of a range: "1000 - 5000" is cut at the dash to "1000 ", trimmed and
    // returned as "(1000)". Without a dash the whole text is kept.
    std::string head = install.substr(0, install.find('-'));
    const char* space = " \t\r\n";
    size_t b = head.find_first_not_of(space);
    size_t e = head.find_last_not_of(space);
    head = b == std::string::npos ? "" : head.substr(b, e - b + 1);
    return "(" + head + ")";
}

}  // namespace

// ---- slots --------------------------------------------------------------------------------------------

bool QuelixDetailFillItem::ImageInfo::CheckInfo() {
    // Without a target or a loader the picture is left untouched and the slot counts as not ready.
    if (!image || !infoLoader) return false;
    if (infoLoader->state == QuelixResourceInfoLoaderState::Failed) {
        RestartFailed(infoLoader);
        return false;
    }
    engine::Sprite sprite = infoLoader->GetSprite();
    // Assigned only on a change, because this runs every frame. A sprite that is not valid yet is
    // assigned too, so an earlier picture does not stay up while the new one loads.
    if (!(image->sprite == sprite)) image->sprite = sprite;
    return sprite.valid();
}

bool QuelixDetailFillItem::VideoInfo::CheckInfo() {
    bool ready = infoLoader && infoLoader->state == QuelixResourceInfoLoaderState::Success;
    RestartFailed(infoLoader);
    nowVideo = ready ? infoLoader->GetFilePath() : "";
    // Listeners hear about changes, not every poll. The first check always raises the event, even
    // with an empty path, so they start from a known state; a finished load then raises it once
    // with the file path.
    if (nowVideo != preVideo || !hasInited) {
        hasInited = true;
        // Stored before the event is raised, so an exception from it does not cause the same path
        // to be sent again on every frame.
        preVideo = nowVideo;
        try {
            stateChangeEvent.Invoke(nowVideo);  // the event logs and skips a failing listener
        } catch (const std::exception& e) {
            engine::Log::Error("Invoke VideoStateChageEvent :" + nowVideo + " -> exception :" + e.what());
        }
    }
    return ready;
}

// ---- fill and clear -------------------------------------------------------------------------------------

bool QuelixDetailFillItem::HasGame() const {
    // Either an id or a name is enough; a record with both empty counts as no game.
    return gameInfo && !(gameInfo->game_id.empty() && gameInfo->name.empty());
}

template <class Slot>
void QuelixDetailFillItem::GetInfoLoaders(const Game& info, std::vector<Slot>& slots) {
    auto* m = FillManager();
    for (auto& slot : slots) {
        // Cleared first, so a slot for which the new game has no resource does not keep the
        // previous game's loader.
        slot.infoLoader.reset();
        if (!info || !m) continue;
        if (auto resource = info->GetResource(slot.resourceType, false)) slot.infoLoader = m->GetResourceLoader(true, resource);
    }
}

void QuelixDetailFillItem::FillInfo(const Game& info) {
    // Stored before the test, since HasGame looks at the member. After a rejected record the click
    // and open methods refuse as well, while the slots and texts keep their earlier contents.
    gameInfo = info;
    if (!HasGame()) {
        QuelixDebug::LogError("Null Game Info", this);
        return;
    }
    GetInfoLoaders(info, imageInfos);
    GetInfoLoaders(info, videoInfos);
    // Must follow the loader binding: the ids are read from the loaders' resources, whether or not
    // the files have arrived.
    UpdateResourceIds();
    CheckAllSlots();
    // Turns a rating out of 5 into a fill fraction, so 4.5 becomes 0.9.
    FillInfo(rating_value.get(), info->rating_value / 5.0f);
    FillInfo(rating_ValueText.get(), info->GetRatingValueShowString());
    FillInfo(gameName.get(), info->name);
    FillInfo(rating_Count.get(), info->GetRatingCountShowString());
    FillInfo(install.get(), InstallShowString(info->install));
    FillInfo(price.get(), info->price);
    FillInfo(offerWallReward.get(), info->gtoken);
    FillInfo(offerWallDescription.get(), info->gtoken_desc);
    // An empty price text is what marks a game as free; a text such as "0" would count as priced.
    SetDownLoadButtons(info->price.empty());
    if (auto* m = FillManager()) SetPlatformType(platformFlags, m->platform());
    SetRandomShowItems();
}

void QuelixDetailFillItem::ClearInfo() {
    gameInfo.reset();
    for (auto& s : imageInfos) s.infoLoader.reset();
    for (auto& s : videoInfos) s.infoLoader.reset();
    // Run at once so that video listeners receive the empty path now rather than on the next
    // Update.
    CheckAllSlots();
}

void QuelixDetailFillItem::CheckAllSlots() {
    CheckDetailInfos(imageInfos);
    CheckDetailInfos(videoInfos);
}

void QuelixDetailFillItem::AddResourceIds(std::vector<std::string>& ids, DetailResourceInfo& slot, bool& hasVideo) {
    if (!slot.infoLoader || !slot.infoLoader->resourceInfo) return;
    const auto& r = *slot.infoLoader->resourceInfo;
    if (r.resource_type == QuelixResourceType::ShortVideo) hasVideo = true;
    // Once a short video has been met, only icons and short videos are still added. A card with a
    // short video, an icon and one other picture reports the first two; without the short video it
    // reports all its bound resources.
    if (!hasVideo || r.resource_type == QuelixResourceType::Icon || r.resource_type == QuelixResourceType::ShortVideo)
        ids.push_back(r.resource_id);
}

void QuelixDetailFillItem::UpdateResourceIds() {
    resource_ids.clear();
    bool hasVideo = false;
    // Video slots go first because hasVideo carries over into the picture loop and decides which
    // pictures count.
    for (auto& s : videoInfos) AddResourceIds(resource_ids, s, hasVideo);
    for (auto& s : imageInfos) AddResourceIds(resource_ids, s, hasVideo);
}

// Returns -1 for an empty list, which callers must test before indexing. The remainder brings the
// draw into range: with 3 items a draw of 137 gives index 2.
int QuelixDetailFillItem::RandomIndex(size_t n) {
    if (n == 0) return -1;
    const int count = static_cast<int>(n);
    return engine::Random::Range(0, 100 * count) % count;
}

void QuelixDetailFillItem::SetDownLoadButtons(bool isFree) {
    SetActive(payforDownLoadButtons, false);
    if (isFree) {
        SetActive(freeFlags, true);
        if (int k = RandomIndex(freeDownLoadButtons.size()); k >= 0) SetActive(freeDownLoadButtons[k].get(), true);
    } else {
        SetActive(freeFlags, false);
        SetActive(freeDownLoadButtons, false);
        // Both button sets are off by now, so at most one pay button ends up active.
        if (int k = RandomIndex(payforDownLoadButtons.size()); k >= 0) SetActive(payforDownLoadButtons[k].get(), true);
    }
}

void QuelixDetailFillItem::SetRandomShowItems() {
    int k = RandomIndex(randomShowItems.size());
    if (k < 0) return;
    // Visits the whole list, so the item chosen by an earlier fill is switched off when another is
    // picked.
    for (size_t i = 0; i < randomShowItems.size(); ++i) SetActive(randomShowItems[i].get(), static_cast<int>(i) == k);
}

// ---- impression and click -------------------------------------------------------------------------------

void QuelixDetailFillItem::SendDisplayedQuelixEvent(bool checkSendCondition) {
    // The checker is reset so that the card has to be seen anew for this request. Nothing is sent
    // here, and a second call before the send replaces the first, leaving one impression.
    QuelixInScreenChecker::ResetCheckInScreen(inScreenChecker.get());
    waitForSendDisplayAction = DisplayAction{checkSendCondition};
}

void QuelixDetailFillItem::CheckWaitForSendDisplayAction() {
    if (!waitForSendDisplayAction || !QuelixInScreenChecker::HasDisplayedInScreen(inScreenChecker.get())) return;
    auto* m = FillManager();
    // Without a manager the request stays armed and is tried again on the next Update.
    if (!m) return;
    bool condition = waitForSendDisplayAction->checkSendCondition;
    // The condition is copied out and the request cleared before the send, so one request is
    // reported once and a new one armed during the call is not wiped.
    waitForSendDisplayAction.reset();
    m->AddDisplayedEvent(*this, condition);
}

void QuelixDetailFillItem::Update() {
    // Slots are polled each frame: this is where a finished download reaches the card and a failed
    // one is restarted.
    CheckAllSlots();
    CheckWaitForSendDisplayAction();
}

void QuelixDetailFillItem::SendClickQuelixEvent() {
    if (!HasGame()) return;
    if (auto* m = FillManager()) m->AddClickEvent(*this);
}

// Only opens the store page; reporting the click is the separate call SendClickQuelixEvent.
void QuelixDetailFillItem::OpenQuelixItem() {
    if (!HasGame()) return;
    QuelixPlatform::OpenMarketPage(gameInfo->url);
}

void QuelixDetailFillItem::InvokeClickEvent() { onClickEvent.Invoke(engine::Ref<QuelixDetailFillItem>(this)); }

engine::RectTransform* QuelixDetailFillItem::rectTransform() {
    // Looked up on first use and kept; a lookup that finds nothing is repeated on the next call.
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    return _rectTransform.get();
}

// ---- shared helpers --------------------------------------------------------------------------------------

void QuelixDetailFillItem::FillInfo(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void QuelixDetailFillItem::FillInfo(engine::Image* image, float fillAmount) {
    if (!image) return;
    // A broken server rating must not break the bar: out of range clamps, not a number is empty.
    image->SetFillAmount(std::isnan(fillAmount) ? 0.0f : fillAmount);
}

void QuelixDetailFillItem::SetActive(engine::SceneObject* item, bool active) {
    // Skips objects already in the wanted state, which matters because panels call this every
    // frame. A null item is ignored.
    if (item && item->activeSelf() != active) item->SetActive(active);
}

void QuelixDetailFillItem::SetActive(const std::vector<engine::Ref<engine::SceneObject>>& items, bool active) {
    for (const auto& item : items) SetActive(item.get(), active);
}

void QuelixDetailFillItem::SetPlatformType(const std::vector<QuelixPlatformTypeFlags>& flags,
                                           QuelixPlatformType platformType) {
    // Entries are applied in order, so an object listed under two platforms ends in the state the
    // later entry gives it.
    for (const auto& f : flags) SetActive(f.platformFlags, f.platformType == platformType);
}
