#pragma once
// The more-games button; its static OpenMoreGames is the system's one entry to the more-games
// screens and the publisher page.
#include <string>

#include "engine/core/Core.h"
#include "services/MoreGameDialogType.h"

class MoreGameButton : public engine::Component {
    ENGINE_COMPONENT(MoreGameButton, engine::Component)

public:
    bool currentQuelixFlag = false;                        // the facade's answer seen last
    engine::Ref<engine::SceneObject> quelixStateObject;    // shown while promoted games are available
    engine::Ref<engine::SceneObject> unQuelixStateObject;  // shown otherwise
    std::string analyticsKeyWord;
    bool showPublisherPage = false;
    MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

    // Counts keyWrod + " tap times {0}" when given, then the publisher page, the more-games window
    // or the more-games list (SDKManager::OpenMoreGames).
    static void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);

    void OnPointerUp();  // OpenMoreGames with this button's settings
};
