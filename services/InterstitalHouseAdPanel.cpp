/*
 * Opens a house-ad panel, or sends the player to the more-games screens when no preloaded ad is
 * ready and the caller allows that. Show finds the registered panel and hands over to Open, which
 * stores the close action, picks the item group and makes the panel visible. The close button
 * hides it and then runs the stored action.
 */
#include "services/InterstitalHouseAdPanel.h"

#include "engine/core/Text.h"
#include "sdk/device/Device.h"
#include "services/MoreGameButton.h"
#include "services/SDKManager.h"
#include "services/ServiceText.h"
#include "services/WatchAdButtonWithTwoStates.h"

ENGINE_REGISTER(InterstitalHouseAdPanel) {
    t.Field("itemRoot", &InterstitalHouseAdPanel::itemRoot);
    t.Field("newGamePanelGameLink", &InterstitalHouseAdPanel::newGamePanelGameLink);
    t.Field("newGameReadyItems", &InterstitalHouseAdPanel::newGameReadyItems);
    t.Field("newGameNoReadyItems", &InterstitalHouseAdPanel::newGameNoReadyItems);
    t.Field("initHide", &InterstitalHouseAdPanel::initHide);
    t.Method("OnClickNewGame", &InterstitalHouseAdPanel::OnClickNewGame);
    t.Method("CloseNewGamesPanel", &InterstitalHouseAdPanel::CloseNewGamesPanel);
    t.Method("TogglePanel", &InterstitalHouseAdPanel::TogglePanel);
}

engine::Ref<InterstitalHouseAdPanel> InterstitalHouseAdPanel::instance;

void InterstitalHouseAdPanel::ToggleOjectActive(engine::SceneObject* obj, bool flag) {
    WatchAdButtonWithTwoStates::ToggleActive(obj, flag);
}

void InterstitalHouseAdPanel::ToggleOjectActive(const std::vector<engine::Ref<engine::SceneObject>>* list,
                                                bool flag) {
    // A null list is accepted and changes nothing.
    if (!list) return;
    for (auto& obj : *list) ToggleOjectActive(obj, flag);
}

// Each new panel overwrites the previous registration, so Show follows creation order.
void InterstitalHouseAdPanel::Awake() { instance = engine::Ref<InterstitalHouseAdPanel>(this); }

void InterstitalHouseAdPanel::Start() {
    if (initHide) ToggleOjectActive(itemRoot, false);
}

void InterstitalHouseAdPanel::TogglePanel(bool flag) {
    // A panel opened before its first frame would otherwise be hidden again when Start runs.
    initHide = false;
    ToggleOjectActive(itemRoot, flag);
}

void InterstitalHouseAdPanel::Show(const std::string& analyticsKeyWord, std::function<void()> actionAfterClose,
                                   bool showMoreGamesWhileNoReady, bool showPublisherPage) {
    if (!instance) {
        engine::Log::Error("Null InterstitalHouseAdPanel" + service_text::Float(engine::Time::time()));
        return;
    }
    // An empty keyword keeps the panel's earlier one, which then goes into the event names.
    if (!analyticsKeyWord.empty()) instance->analyticsKeyWord = analyticsKeyWord;
    instance->Open(std::move(actionAfterClose), showMoreGamesWhileNoReady, showPublisherPage);
}

void InterstitalHouseAdPanel::Open(std::function<void()> actionAfterClose, bool showMoreGamesWhileNoReady,
                                   bool showPublisherPage) {
    // Stored before the readiness test, so the new action replaces the old one even when the
    // more-games branch returns early and the panel stays closed.
    onCloseCallback = std::move(actionAfterClose);
    engine::Ref<engine::Object> sprite;
    std::string link;
    const bool ready = SDKManager::GetPreLoadInterstitialAdsInfo(sprite, link);
    if (!ready && showMoreGamesWhileNoReady) {
        MoreGameButton::OpenMoreGames(showPublisherPage, MoreGameDialogType::SplashMoreGameList, analyticsKeyWord);
        return;
    }
    // The two groups get opposite flags, so the ready items and the no-ready items are not
    // switched on together.
    ToggleOjectActive(&newGameReadyItems, ready);
    ToggleOjectActive(&newGameNoReadyItems, !ready);
    TogglePanel(true);
    const std::string keyword = analyticsKeyWord + "ready:" + engine::text::Bool(ready) + "GameLink:" +
                                newGamePanelGameLink;
    CheckLogEvent(sendAnalyticsEvnet, [&] { LogItemClickEvent(_houseAdNewsPanel, keyword); });
}

void InterstitalHouseAdPanel::OnClickNewGame() {
    // The event comes before the link test, so a press with an empty link reaches the logging step
    // too. With keyword "home" and link "x" the name ends up as "home_OnClickNewGame:x".
    CheckLogEvent(sendAnalyticsEvnet, [&] {
        LogItemClickEvent(_houseAdNewsPanel, analyticsKeyWord + "_OnClickNewGame:" + newGamePanelGameLink);
    });
    const std::string time = service_text::Float(engine::Time::time());
    if (newGamePanelGameLink.empty()) {
        engine::Log::Info("New Game Panel Game Link : is empty . Should not have this event --> Time " + time, this);
        return;
    }
    engine::Log::Info("New Game Panel Game Link :(" + newGamePanelGameLink + ") --> Time " + time, this);
    // Scene data: only the schemes the device's gate accepts open, anything else is refused there.
    sdk::Device::OpenURL(newGamePanelGameLink);
}

void InterstitalHouseAdPanel::CloseNewGamesPanel() {
    TogglePanel(false);
    // The test is needed because calling an empty std::function throws, and
    // InterstitalHouseAdPanelButton passes an empty one.
    if (onCloseCallback) onCloseCallback();
}
