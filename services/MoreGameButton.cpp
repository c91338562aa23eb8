#include "services/MoreGameButton.h"

#include "services/SDKManager.h"

ENGINE_REGISTER(MoreGameButton) {
    t.Field("currentQuelixFlag", &MoreGameButton::currentQuelixFlag);
    t.Field("quelixStateObject", &MoreGameButton::quelixStateObject);
    t.Field("unQuelixStateObject", &MoreGameButton::unQuelixStateObject);
    t.Field("analyticsKeyWord", &MoreGameButton::analyticsKeyWord);
    t.Field("showPublisherPage", &MoreGameButton::showPublisherPage);
    t.Field("dialogType", &MoreGameButton::dialogType);
    t.Method("OnPointerUp", &MoreGameButton::OnPointerUp);
}

void MoreGameButton::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Error("OpenMoreGames: there is no SDKManager");
        return;
    }
    facade->OpenMoreGames(publisherPageFlag, dialogType, keyWrod);
}

void MoreGameButton::OnPointerUp() { OpenMoreGames(showPublisherPage, dialogType, analyticsKeyWord); }
