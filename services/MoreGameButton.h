#pragma once
// The more-games button, with one look while promoted games are available and one while none
// are; its static OpenMoreGames is the system's one entry to the more-games screens and the
// publisher page.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/EventInterfaces.h"
#include "services/MoreGameDialogType.h"

class MoreGameButton : public engine::Component, public engine::IPointerUpHandler {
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
    void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
    void ToggleActive(engine::SceneObject* item, bool flag);

protected:
    void Start() override;   // the looks from the facade's answer
    void Update() override;  // the same, every frame

private:
    void CheckState();
};
