/*
 * Drives a broadcast panel from Update in two stages: CheckControlConfig reads the clock shared by
 * panels of matching kinds and decides whether anything may show, then CheckInfoState asks the
 * manager for a broadcast when a refresh or a retry is due. A new pick goes through DisplayInfo,
 * which binds loaders to the picture and video slots and reports the impression, and Update keeps
 * polling those slots while a broadcast is held. A close flips the shared clock; the panels hide
 * when they next read it.
 */
#include "promotion/ui/QuelixBroadcast.h"

#include <cmath>

#include "promotion/core/QuelixSystemManagers.h"
#include "sdk/device/Device.h"

ENGINE_REGISTER(QuelixBroadcast) {
    t.Field("requireTypes", &QuelixBroadcast::requireTypes);
    t.Field("closeWaitForShowDuration", &QuelixBroadcast::closeWaitForShowDuration);
    t.Field("firstCloseButtonDelay", &QuelixBroadcast::firstCloseButtonDelay);
    t.Field("normalCloseButtonDelay", &QuelixBroadcast::normalCloseButtonDelay);
    t.Field("closeButton", &QuelixBroadcast::closeButton);
    t.Field("closeDelayRoot", &QuelixBroadcast::closeDelayRoot);
    t.Field("m_txtCloseDelayLeft", &QuelixBroadcast::m_txtCloseDelayLeft);
    t.Field("itemRoot", &QuelixBroadcast::itemRoot);
    t.Field("textInfoRoot", &QuelixBroadcast::textInfoRoot);
    t.Field("m_textInfo", &QuelixBroadcast::m_textInfo);
    t.Field("showStateItems", &QuelixBroadcast::showStateItems);
    t.Field("hideStateItems", &QuelixBroadcast::hideStateItems);
    t.Field("imageInfos", &QuelixBroadcast::imageInfos);
    t.Field("videoInfos", &QuelixBroadcast::videoInfos);
    t.Field("updateTimeInterval", &QuelixBroadcast::updateTimeInterval);
    t.Field("updateTimeLeft", &QuelixBroadcast::updateTimeLeft);
    t.Field("allowShowNow", &QuelixBroadcast::allowShowNow);
    t.Method("OnClickBroadcast", &QuelixBroadcast::OnClickBroadcast);
    t.Method("OnCloseClick", &QuelixBroadcast::OnCloseClick);
}

namespace {
QuelixSystemManagers* Manager() { return QuelixSystemManagers::Instance().get(); }

template <class Slot>
void BindLoaders(std::vector<Slot>& slots, const std::shared_ptr<QuelixResponseResourceInfo>& resource) {
    auto* m = Manager();
    // A missing resource or manager clears the loader, so no slot stays tied to the previous
    // broadcast's resource.
    for (auto& slot : slots) slot.infoLoader = resource && m ? m->GetResourceLoader(true, resource) : nullptr;
}
}  // namespace

// The first matching clock in the shared list wins and config is pointed at it, so a close made
// through one panel is seen by the others that match. The kinds are stored before the new clock
// joins the list, ready for later lookups.
void QuelixBroadcast::GetConfig(BroadcastControlConfig::Ptr& config, const std::vector<QuelixBroadcastType>& requireTypes) {
    for (const auto& c : BroadcastControlConfig::configs())
        if (c && c->CheckIfMatchType(requireTypes)) {
            config = c;
            return;
        }
    config = std::make_shared<BroadcastControlConfig>();
    config->requireTypes = requireTypes;
    BroadcastControlConfig::configs().push_back(config);
    config->ChangeToState(true);
}

bool QuelixBroadcast::CheckControlConfig() {
    GetConfig(config, requireTypes);
    BroadcastControlConfig& c = *config;
    const float now = BroadcastControlConfig::nowTime();
    // The first countdown starts only once this panel has something to show.
    if (c.isFirstTimeShow && !broadcastInfo) c.lastShowTime = now;
    if (c.inShowState) {
        if (!c.hasShowCloseButton) {
            const float delay = c.isFirstTimeShow ? firstCloseButtonDelay : normalCloseButtonDelay;
            // With a delay of 100, a show time of 20 and a clock of 50, left is 70. Once it drops
            // below zero the flag is set on the shared clock, so other panels using it skip the
            // countdown too; at -0.3 the text is cut to 0, not -1.
            const float left = delay + c.lastShowTime - now;
            if (left < 0) c.hasShowCloseButton = true;
            if (m_txtCloseDelayLeft) m_txtCloseDelayLeft->text = std::to_string(static_cast<int>(std::trunc(left)));
        }
        QuelixDetailFillItem::SetActive(closeButton, c.hasShowCloseButton);
        QuelixDetailFillItem::SetActive(closeDelayRoot.get(), !c.hasShowCloseButton);
    } else if (now > c.lastCloseTime + closeWaitForShowDuration) {
        c.ChangeToState(true);
    }
    // The state is read again because the branch above may just have reopened the clock.
    if (!c.inShowState) {
        // Closed with the others: shown again, the same broadcast counts as newly displayed.
        if (!hiddenByClock_) ignoreCheckSameInfo = true;
        hiddenByClock_ = true;
        ToggleShowState(false);
    } else if (hiddenByClock_) {
        // Every panel the close hid asks again, not only the one that saw the clock reopen:
        // the others would stay hidden until their own refresh.
        hiddenByClock_ = false;
        CheckInfoState();
    }
    return c.inShowState;
}

void QuelixBroadcast::Update() {
    allowShowNow = CheckControlConfig();
    if (!allowShowNow) return;
    // A panel without a broadcast retries on every 30th frame. The timer starts at 0, so with a
    // positive interval the first permitted Update asks at once; with 0 or less, only this retry
    // and a reopened clock ask.
    if (waitToShow && engine::Time::frameCount() % 30 == 0) {
        CheckInfoState();
    } else if (updateTimeLeft <= 0 && updateTimeInterval > 0) {
        CheckInfoState();
    } else if (updateTimeInterval > 0) {
        updateTimeLeft -= engine::Time::unscaledDeltaTime();
    }
    if (broadcastInfo) {
        QuelixDetailFillItem::CheckDetailInfos(imageInfos);
        QuelixDetailFillItem::CheckDetailInfos(videoInfos);
    }
}

void QuelixBroadcast::CheckInfoState() {
    auto* m = Manager();
    Info next = m ? m->GetQuelixBroadcastInfo(broadcastInfo, requireTypes) : nullptr;
    if (next) {
        const Info previous = broadcastInfo;
        broadcastInfo = next;
        // Compared by pointer: the object already held is not displayed or counted again unless
        // ignoreCheckSameInfo is set. An empty answer leaves that flag standing for the next pick.
        if (next != previous || ignoreCheckSameInfo) {
            DisplayInfo(next);
            ignoreCheckSameInfo = false;
        }
        waitToShow = false;
    } else {
        broadcastInfo.reset();
        waitToShow = true;
    }
    updateTimeLeft = updateTimeInterval;
    ToggleShowState(broadcastInfo != nullptr);
}

void QuelixBroadcast::DisplayInfo(const Info& info) {
    if (!info) return;
    QuelixDetailFillItem::FillInfo(m_textInfo.get(), info->content);
    QuelixDetailFillItem::SetActive(textInfoRoot.get(), !info->content.empty());
    BindLoaders(imageInfos, info->imageResourceInfo());
    BindLoaders(videoInfos, info->videoResourceInfo());
    // Checked at once so that a file already loaded can show in this frame instead of waiting for
    // the next Update.
    QuelixDetailFillItem::CheckDetailInfos(imageInfos);
    QuelixDetailFillItem::CheckDetailInfos(videoInfos);
    // Every call with a broadcast reports an impression, so callers must filter out repeats first,
    // as CheckInfoState does.
    if (auto* m = Manager()) m->SendBroadcastDisplayEvent(info);
}

void QuelixBroadcast::ToggleShowState(bool show) {
    QuelixDetailFillItem::SetActive(itemRoot.get(), show);
    QuelixDetailFillItem::SetActive(showStateItems, show);
    QuelixDetailFillItem::SetActive(hideStateItems, !show);
}

void QuelixBroadcast::OnClickBroadcast() {
    if (!broadcastInfo || broadcastInfo->link.empty()) return;
    // The server's link goes through the device's gate like every other URL; a refused one is
    // not followed, so no click is reported for it.
    if (!sdk::Device::OpenURL(broadcastInfo->link)) return;
    if (auto* m = Manager()) m->SendBroadcastClickEvent(broadcastInfo);
}

void QuelixBroadcast::OnCloseClick() {
    GetConfig(config, requireTypes);
    config->ChangeToState(false);
    // Lets the same broadcast be displayed and counted afresh when the panel returns.
    ignoreCheckSameInfo = true;
}

void QuelixBroadcast::OnDisable() { ignoreCheckSameInfo = true; }

void QuelixBroadcast::Start() {
    if (closeButton) {
        engine::Ref<QuelixBroadcast> self(this);
        closeButton->onClick.AddListener([self] {
            if (self) self->OnCloseClick();
        });
    }
    allowShowNow = CheckControlConfig();
    // Hidden last, whatever the clock says: the items appear only after CheckInfoState has found a
    // broadcast.
    ToggleShowState(false);
}
