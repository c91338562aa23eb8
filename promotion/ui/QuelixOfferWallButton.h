#pragma once
// The offer wall's entry button: visible while the wall may be offered or a reward waits for
// its claim, and switching between two sets of objects by whether a claim waits. Both tests run
// when the button is created and every frame, so a clicked game that is not installed is asked
// of the phone every frame; a hidden button takes no room in a layout group.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/LayoutElement.h"

class QuelixOfferWallButton : public engine::Component {
    ENGINE_COMPONENT(QuelixOfferWallButton, engine::Component)

public:
    bool offerWallFlag = false;                      // the button may show
    bool waitCliamStateFlag = true;                  // a reward waits to be claimed
    engine::Ref<engine::SceneObject> childRootItem;  // the visible part of the button
    engine::Ref<engine::LayoutElement> rootLayoutElement;
    std::vector<engine::Ref<engine::SceneObject>> waitCliamRewardStateItems;     // shown while a claim waits
    std::vector<engine::Ref<engine::SceneObject>> notWaitClaimRewardStateItems;  // shown while none waits

    void CheckButtonState();
    void CheckButtonState(bool ignorePreState);  // the argument changes nothing
    void SetButtonState();
    void ShowOfferWall();            // bound to a button in the scene
    void TryClaimOfferWallReward();  // bound to a button in the scene

protected:
    void Awake() override;   // the first state check
    void Update() override;  // the state check, every frame

private:
    static void SetIgnoreAutoLayout(engine::LayoutElement* element, bool flag);
};
