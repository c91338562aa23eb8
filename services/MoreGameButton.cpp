/*
 * Shows one of two looks according to a polled answer and turns a tap into a request to the
 * facade. The answer affects only the looks: a tap is passed on in either state.
 */
#include "services/MoreGameButton.h"

#include "services/SDKManager.h"
#include "services/WatchAdButtonWithTwoStates.h"

ENGINE_REGISTER(MoreGameButton) {
    t.Field("currentQuelixFlag", &MoreGameButton::currentQuelixFlag);
    t.Field("quelixStateObject", &MoreGameButton::quelixStateObject);
    t.Field("unQuelixStateObject", &MoreGameButton::unQuelixStateObject);
    t.Field("analyticsKeyWord", &MoreGameButton::analyticsKeyWord);
    t.Field("showPublisherPage", &MoreGameButton::showPublisherPage);
    t.Field("dialogType", &MoreGameButton::dialogType);
    // The cast picks the overload without arguments, since the name alone is ambiguous.
    t.Method("OnPointerUp", static_cast<void (MoreGameButton::*)()>(&MoreGameButton::OnPointerUp));
}

void MoreGameButton::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
    auto facade = SDKManager::Instance();
    // Without a facade the tap is dropped with a log line.
    if (!facade) {
        engine::Log::Error("OpenMoreGames: there is no SDKManager");
        return;
    }
    facade->OpenMoreGames(publisherPageFlag, dialogType, keyWrod);
}

void MoreGameButton::OnPointerUp() { OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord); }

void MoreGameButton::ToggleActive(engine::SceneObject* item, bool flag) {
    WatchAdButtonWithTwoStates::ToggleActive(item, flag);
}

void MoreGameButton::Start() { CheckState(); }
void MoreGameButton::Update() { CheckState(); }

void MoreGameButton::CheckState() {
    // The answer depends on dialogType, so two buttons with different types can show different
    // looks. Asking again every frame lets the look follow a list that loads later.
    currentQuelixFlag = SDKManager::CheckMoreGameHadLoadQuelix(dialogType);
    ToggleActive(quelixStateObject.get(), currentQuelixFlag);
    ToggleActive(unQuelixStateObject.get(), !currentQuelixFlag);
}
